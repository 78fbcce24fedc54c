#pragma once
// The payable titles browse: the list of a company's titles with its search,
// and the one query through which every payable title of the module is
// created, changed and deleted, with the title's record rules (insert
// defaults, checks before saving, rules after saving and before deleting).
// The title's edit screen works on this screen's query.
#include <string>

#include "foundation/C_EntryGrid2.h"
#include "rtl/Variant.h"
#include "vcl/DBGrids.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace rpt {
class TppBDEPipeline;
class TppImage;
class TppLabel;
class TppReport;
}  // namespace rpt
namespace vcl {
class TCheckBox;
class TComboBox;
class TDBLookupComboBox;
class TEdit;
class TImageList;
class TLabel;
class TPanel;
class TRadioGroup;
}  // namespace vcl

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    VCL_CLASS(TF_Titulo_Pagar, TF_EntryGrid2)
public:
    explicit TF_Titulo_Pagar(rtl::TComponent* AOwner);

    // ---- public fields (set by the callers, read by the edit screen) --------
    bool titulo = false;             // the inbound invoice detail inserts a title
    int utiliza_devolucao = 0;       // 1: the returns wizard inserts a title
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;
    std::string v_origem = "O";      // "O": a working form of another screen
    bool v_atualiza_modalidade = false;
    double v_ValorContrato = 0;
    double v_valor_titulo = 0;
    std::string sql_titulo_pagar;    // the designed text every search starts from

    // ---- queries -------------------------------------------------------------
    db::TQuery* Q_TituloPagar = nullptr;
    db::TDataSource* DS_TituloPagar = nullptr;
    db::TUpdateSQL* UpdateSQL1 = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    db::TQuery* Q_BloqueiaAlteracaoTitulo = nullptr;
    db::TQuery* Q_Ocorrencias = nullptr;
    db::TQuery* Q_ValidaEmpresa = nullptr;

    // ---- the search bar --------------------------------------------------------
    vcl::TPanel* Panel1 = nullptr;
    vcl::TDBLookupComboBox* Combo_Empresa = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;  // "Abertos"
    vcl::TCheckBox* CheckBox2 = nullptr;  // "Liquidados"
    vcl::TCheckBox* CheckBox3 = nullptr;  // "Vencidos"
    vcl::TCheckBox* CheckBox4 = nullptr;  // "PagFor"
    vcl::TComboBox* ComboBox1 = nullptr;  // the field searched
    vcl::TComboBox* ComboBox2 = nullptr;  // the operator
    vcl::TEdit* Word_Search = nullptr;
    vcl::TRadioGroup* RadioGroup1 = nullptr;  // "&Maiúsculas", "Mi&núsculas", "&Idêntico"
    vcl::TSpeedButton* B_Pesquisa = nullptr;
    vcl::TSpeedButton* B_Recibo = nullptr;
    vcl::TSpeedButton* B_SolicitacaoCheque = nullptr;  // kept hidden by the form
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TImageList* ImageList1 = nullptr;  // the PagFor icons: 0 sent, 1 not sent

    // ---- the list report -------------------------------------------------------
    rpt::TppBDEPipeline* ppDBPipeline1 = nullptr;
    rpt::TppReport* ppRelatorio = nullptr;
    rpt::TppImage* ppImageLogo = nullptr;
    rpt::TppLabel* ppLabelEmpresa = nullptr;
    rpt::TppLabel* ppLabelUsuario = nullptr;
    rpt::TppLabel* ppCheckAbertos = nullptr;
    rpt::TppLabel* ppCheckLiquidados = nullptr;
    rpt::TppLabel* ppCheckVencidos = nullptr;
    rpt::TppLabel* ppCheckPagFor = nullptr;

    // The RETORNO_PAGFOR value of the last search; closing up the company
    // combo keeps it.
    int RetornoPagForPesquisa = 0;

    // Inserting a title of ORIGEM "D" whose company has an emission window
    // ('p$dias_emissao_titulo_avulso' above 0): the edit screen then lets the
    // emission date be typed.
    bool habilitarDataEmissao();
    // The window in days (0: none).
    int DiasEmissaoTituloAvulso();

    // ---- what other screens do with the browse (they never show it) ---------
    // The list on one title, with the three states and every company; empty
    // when the user may not see it.
    void AbreTitulo(double Chave);
    // The payable title of a return of goods: inserted in return mode in the
    // edit screen, shown modally; its key when it was saved, else 0.
    double InsereTituloDevolucao(double Empresa, double Cliente, double Valor);

    // ---- handlers ----------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_NovoClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);
    void B_PesquisaClick(rtl::TObject* Sender);
    void B_SolicitacaoChequeClick(rtl::TObject* Sender);
    // "&Recibo": the payment receipts of the selected titles.
    void B_ReciboClick(rtl::TObject* Sender);
    void Combo_EmpresaCloseUp(rtl::TObject* Sender);
    void ComboBox1Change(rtl::TObject* Sender);
    void CheckBox2Click(rtl::TObject* Sender);
    void CheckBox4Click(rtl::TObject* Sender);
    void DBGrid1DblClick(rtl::TObject* Sender);
    void DBGrid1DrawColumnCell(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
    void DBGrid1MouseUp(rtl::TObject* Sender);
    void ppRelatorioBeforePrint(rtl::TObject* Sender);

    void Q_TituloPagarBeforeOpen(db::TDataSet& DataSet);
    void Q_TituloPagarAfterOpen(db::TDataSet& DataSet);
    void Q_TituloPagarAfterInsert(db::TDataSet& DataSet);
    void Q_TituloPagarBeforeEdit(db::TDataSet& DataSet);
    void Q_TituloPagarAfterEdit(db::TDataSet& DataSet);
    void Q_TituloPagarBeforePost(db::TDataSet& DataSet);
    void Q_TituloPagarAfterPost(db::TDataSet& DataSet);
    void Q_TituloPagarBeforeDelete(db::TDataSet& DataSet);
    void Q_TituloPagarAfterScroll(db::TDataSet& DataSet);

private:
    // The list reopened from the designed text with the status boxes and the
    // company chosen; `pagFor` the RETORNO_PAGFOR value to use.
    void Pesquisa(int pagFor);
    // Closes the list and sets the parameters every caller's opening sets.
    void PreparaAbertura(double Empresa, double Chave);
    // The detail's origin choices after an edit began or a save ended.
    void LimitaOrigens();
    void MontaRelatorio();

    // Set while ticking "PagFor" unticks "Liquidados".
    bool desmarcandoLiquidados_ = false;
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

namespace U_Titulo_Pagar {
// The browse as the host's menu opens it: created, shown modally, released.
void Abre();
// The taxes withheld at source from an inbound note that its supplier's
// titles leave out: those that make no tax title, and those whose tax title
// counts in the note's financial value. 0 when there is none.
double ImpostosRetidosNota(const rtl::Variant& nota);
}  // namespace U_Titulo_Pagar
