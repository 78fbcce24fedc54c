#pragma once
// "Conhecimento de Transportes Rodoviário de Cargas": the company's road
// freight bills of one issue period, filtered by situation, and their life
// cycle: printing (which first generates the bill's invoice and titles),
// return to pending, cancellation, release for CT-e issue and back for
// change, deletion of pending bills, the cargo manifest of a printed bill and
// the text prints of the bill and of its manifests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/C_EntryGrid2.h"
#include "rtl/DateTime.h"
#include "vcl/DBGrids.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCheckBox;
class TColumn;
class TDateTimePicker;
class TDBGrid;
class TDBLookupComboBox;
class TLabel;
class TPanel;
class TSpeedButton;
struct TRect;
}  // namespace vcl
namespace rdprint {
class TRDprint;
}

class TF_Fretes_CTRC : public TF_EntryGrid2 {
    VCL_CLASS(TF_Fretes_CTRC, TF_EntryGrid2)
public:
    explicit TF_Fretes_CTRC(rtl::TComponent* AOwner);

    // ---- the list ---------------------------------------------------------------
    db::TQuery* Q_Fretes = nullptr;  // MainTable, cached updates through upd_Fretes
    db::TDataSource* DS_Fretes = nullptr;
    db::TUpdateSQL* upd_Fretes = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_LiberaCTRC = nullptr;
    db::TQuery* Q_Verifica_Coligada = nullptr;
    db::TQuery* Q_Terceiros = nullptr;
    // ---- the prints ---------------------------------------------------------------
    db::TQuery* Q_PropriedadeRural = nullptr;
    db::TQuery* Q_Relatorio = nullptr;
    db::TQuery* Q_Imprime = nullptr;
    rdprint::TRDprint* RDprint1 = nullptr;  // the freight bill form
    rdprint::TRDprint* RDprint = nullptr;   // the manifest list

    vcl::TPanel* Panel_Filtro = nullptr;
    vcl::TLabel* Label_Empresa = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // the company
    vcl::TLabel* Label_Periodo = nullptr;
    vcl::TDateTimePicker* DedureDateTimeEdit1 = nullptr;  // start of the issue period
    vcl::TLabel* Label_A = nullptr;
    vcl::TDateTimePicker* DedureDateTimeEdit2 = nullptr;  // its end
    vcl::TCheckBox* cbPendentes = nullptr;
    vcl::TCheckBox* cbImpressos = nullptr;
    vcl::TCheckBox* cbCancelados = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;

    vcl::TSpeedButton* B_Visualiza = nullptr;
    vcl::TSpeedButton* B_Cancela = nullptr;           // "&Cancelar"
    vcl::TSpeedButton* B_Libera = nullptr;            // "&Liberar", back to pending
    vcl::TSpeedButton* b_liberar_emissao = nullptr;   // release for CT-e issue or for change
    vcl::TSpeedButton* SpeedButton1 = nullptr;        // "&Manifesto"
    vcl::TSpeedButton* SpeedButton2 = nullptr;        // "&Imprime Manifesto"

    // ---- set by callers and by the title dialog -----------------------------------
    // A caller that prepares company, period and filter itself sets it.
    bool editar_frete = false;
    // True while "&Imprime" runs, false for "&Visualiza".
    bool Imprimir = false;
    std::string objeto_custo;
    std::string observacao;
    rtl::TDateTime vencimento_pagar;
    std::string empenho_pagar;
    std::string objeto_custo_receber;
    std::string especie_cobranca_receber;
    rtl::TDateTime vencimento_receber;
    std::string observacao_receber;
    std::string empenho_receber;

    // ---- handlers -------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FiltrarTipo();
    void cbPendentesClick(rtl::TObject* Sender);
    void cbImpressosClick(rtl::TObject* Sender);
    void cbCanceladosClick(rtl::TObject* Sender);
    void DBLookupComboBox1CloseUp(rtl::TObject* Sender);
    void DedureDateTimeEdit2Exit(rtl::TObject* Sender);
    void DBLookupComboBox1Exit(rtl::TObject* Sender);
    void Q_FretesAfterOpen(db::TDataSet& DataSet);
    void Q_FretesAfterScroll(db::TDataSet& DataSet);
    // The new bill's defaults and the checks of its save
    // (U_Fretes_CTRC_Grava.cpp).
    void Q_FretesAfterInsert(db::TDataSet& DataSet);
    void Q_FretesBeforePost(db::TDataSet& DataSet);
    void DBGrid1DrawColumnCell(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
    void DBGrid1DblClick(rtl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    // "&Novo", "&Altera" and "&Exclui".
    void B_NovoClick(rtl::TObject* Sender);
    void ExcluirFretes();
    void B_CancelaClick(rtl::TObject* Sender);
    void B_LiberaClick(rtl::TObject* Sender);
    void b_liberar_emissaoClick(rtl::TObject* Sender);
    // "&Imprime" and "&Visualiza".
    void B_PrintClick(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    static std::string RemoveChar(const std::string& Line);

    // The selected bills' invoices and titles from the title data; printed
    // ("I") unless ParaEmissao, released for CT-e issue when it is. False
    // when it stopped before the last selected bill.
    bool GeraNotaFretes(bool ParaEmissao);

    // ---- for the dialogs and the prints ---------------------------------------------
    // The company of the company box (0 without one).
    double Empresa() const;
    std::string CidadeEmpresa();
    // The built-in freight bill layout, one page per selected bill.
    void ImprimeFretes();

private:
    // The title decision of the current row: whether the title dialog was
    // needed and, when it was, whether it was confirmed and complete.
    enum class TDecisao { SemDialogo, Confirmada, Parada };
    TDecisao DecideTitulos();
    // The title data emptied and both due dates on the server's date, as the
    // title dialog expects to find them.
    void ReiniciaDadosTitulos();
    void ReabreParametros();
    void AtualizaBotoes();
    void ExecutaBloco(const char* chamada, double id);
    bool SemSelecao(const char* mensagem);
    // The selected bills by key, or nothing when `recusa` refuses one: it
    // says why from the bill's stored situation and whether its invoice and
    // titles were generated (nullptr: the bill may take the action). The
    // first refused is named in "Não é possível <acao> o CTRC ..." and the
    // whole action is dropped.
    std::optional<std::vector<double>> ConfereSelecionados(
        const char* acao, const char* feito, const std::function<const char*(const std::string&, bool)>& recusa);
    // The pages of the selected bills, placed in the open RDprint1 job.
    void ImprimeFormularios();
    bool coligada_ = false;  // intra-group freight (current row of the decision)
    bool terceiros_ = false; // freight paid by an outside party
};

extern TF_Fretes_CTRC* F_Fretes_CTRC;

namespace U_Fretes_CTRC {
// The browse as the host's menu opens it: created, shown modally, released.
void Abre();
// The browse in freight-editing mode on the bills of one loading list: the
// company, the issue period and all three situations set before the show.
void AbreRomaneio(double SequencialRomaneio, double CodigoEmpresa, rtl::TDateTime Inicio, rtl::TDateTime Fim);
}  // namespace U_Fretes_CTRC
