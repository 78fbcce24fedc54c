#pragma once
// "Títulos a Receber": the browse of receivable titles and the holder of the
// one query through which a title is read, inserted, changed and deleted
// anywhere in the module. Screens that edit a title create this form hidden,
// open Q_Titulo_Receber on their title and show the detail form, whose data
// controls are bound to DS_Titulo_Receber; the title's posting rules are the
// query's dataset handlers (U_Titulo_Receber_Novo_Regras.cpp).
#include <string>
#include <vector>

#include "foundation/C_EntryGrid2.h"
#include "rtl/DateTime.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCanvas;
class TCheckBox;
class TComboBox;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TRadioButton;
class TSpeedButton;
class TcxCustomGridRecord;
class TcxCustomGridTableView;
class TcxCustomEditProperties;
class TcxDateEdit;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBBandedColumn;
class TcxGridLevel;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    VCL_CLASS(TF_Titulo_Receber_Novo, TF_EntryGrid2)
public:
    explicit TF_Titulo_Receber_Novo(rtl::TComponent* AOwner);

    // ---- the title query and the company list -----------------------------------------
    db::TQuery* Q_Titulo_Receber = nullptr;
    db::TDataSource* DS_Titulo_Receber = nullptr;
    db::TUpdateSQL* Upd_Titulo_Receber = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    // The one-page report of a manual title and its query.
    db::TQuery* Q_RelatorioTituloReceber = nullptr;

    // ---- search panel -----------------------------------------------------------------------
    vcl::TPanel* Panel_Pesquisa = nullptr;
    vcl::TLabel* Label_Empresa = nullptr;          // "Em&presa"
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    vcl::TLabel* Label_Campo = nullptr;            // "&Campo"
    vcl::TComboBox* ComboBox1 = nullptr;           // the search fields
    vcl::TLabel* Label_Operador = nullptr;         // "&Operador"
    vcl::TComboBox* ComboBox2 = nullptr;           // the operators
    vcl::TLabel* Label_Conteudo = nullptr;         // "Con&teúdo"
    vcl::TEdit* Word_Search = nullptr;
    vcl::TPanel* Panel_Periodo = nullptr;          // the period field's two dates
    vcl::TcxDateEdit* DataInicial = nullptr;
    vcl::TLabel* Label_E = nullptr;                // "e"
    vcl::TcxDateEdit* DataFinal = nullptr;
    vcl::TRadioButton* RB_Maiusculas = nullptr;    // "&Maiúsculas"
    vcl::TRadioButton* RB_Minusculas = nullptr;    // "Minúsc&ulas"
    vcl::TRadioButton* RB_Identico = nullptr;      // "I&dêntico"
    vcl::TCheckBox* CB_Abertos = nullptr;          // "Abertos"
    vcl::TCheckBox* CB_Liquidados = nullptr;       // "Liquidados"
    vcl::TCheckBox* CB_Vencidos = nullptr;         // "Vencidos"
    vcl::TSpeedButton* B_Pesquisa = nullptr;       // "&Pesquisar" (F9)
    vcl::TCheckBox* CB_OpcoesFiltragem = nullptr;  // "Opções de filtragem"

    // ---- toolbar, menu and selection buttons ----------------------------------------------
    vcl::TSpeedButton* b_exportar = nullptr;       // "E&xportar"
    vcl::TSpeedButton* b_Boleto = nullptr;         // "&Boleto"
    vcl::TMenuItem* Exportar1 = nullptr;           // "Exportar"
    vcl::TPanel* Panel_Selecao = nullptr;
    vcl::TSpeedButton* btnSelecionarTodos = nullptr;
    vcl::TSpeedButton* btnDesmarcarTodos = nullptr;
    vcl::TSpeedButton* btnInverterSelecao = nullptr;

    // ---- the grid -----------------------------------------------------------------------------
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TcxGridDBBandedTableView* view_TituloReceber = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCODIGO_EMPRESA = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCHAVE = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCODIGO_ESPECIE = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberNUMERO_TITULO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCODIGO_CLIENTE = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberDESCRICAO_TITULO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCIDADE_CLIENTE = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberDATA_VENCIMENTO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCIFRA = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberVALOR = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCHECK = nullptr;   // "Gerar"
    vcl::TcxGridDBBandedColumn* view_TituloReceberGERADO = nullptr;  // "Gerado"
    vcl::TcxGridDBBandedColumn* view_TituloReceberDESCRICAO_ESPECIE_COBRANCA = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberVALOR_CANCELADO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberVALOR_RECEBIDO_GRID = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberVALOR_ATUALIZADO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberDATA_EMISSAO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCODIGO_TIPO_BAIXA = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberCODIGO_EMPENHO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberLIQUIDACAO = nullptr;  // DATA_BAIXA, "Liquidacao"
    vcl::TcxGridDBBandedColumn* view_TituloReceberSEQUENCIAL_BORDERO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberNUMERO_ORDEM_VENDA = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberNUMERO_REFERENCIA_FRIGORIFICO = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberNUMERO_REFERENCIA_CLIENTE = nullptr;
    // Hidden columns the screen reads per row.
    vcl::TcxGridDBBandedColumn* view_TituloReceberDATA_BAIXA = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberTIPO_COBRANCA = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberQTDE_INCONSISTENCIAS = nullptr;
    vcl::TcxGridDBBandedColumn* view_TituloReceberQTDE_BOLETOS = nullptr;

    // ---- state kept by the screen ---------------------------------------------------------------
    bool vSelecao = false;              // the selection column is being changed
    rtl::Variant marcaInicioEdicao;     // the selection column as the row's edit or insert began
    std::string sql_anterior;           // the designed SQL of Q_Titulo_Receber
    std::string OrdenacaoCxGrid;        // the column list of the last grid sorting
    bool avulsa = false;                // False unless a caller sets it
    double id_adiantamento_fornecedor = 0;
    // Slip runs.
    int BoletosNovos = 0;
    std::string ImprimeVisualiza;       // "V" preview, "I" print
    rtl::TDateTime ImpressaoBoletoDataBase = 0;
    std::string ImpressaoBoletoJustificativa;
    double ImpressaoBoletoValorDocumento = 0;

    // ---- creation, show, destruction --------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

    // ---- record buttons ------------------------------------------------------------------------------
    void B_NovoClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void view_TituloReceberDblClick(rtl::TObject* Sender);

    // ---- search ------------------------------------------------------------------------------------
    void B_PesquisaClick(rtl::TObject* Sender);
    void DBLookupComboBox1Click(rtl::TObject* Sender);
    void ComboBox1Change(rtl::TObject* Sender);
    void Word_SearchExit(rtl::TObject* Sender);
    void CB_StatusClick(rtl::TObject* Sender);
    void CB_OpcoesFiltragemClick(rtl::TObject* Sender);
    // Step by step before every open of Q_Titulo_Receber, whoever opens it.
    void Q_Titulo_ReceberBeforeOpen(db::TDataSet& DataSet);
    void Q_Titulo_ReceberAfterOpen(db::TDataSet& DataSet);
    // Every "==" of the lines that hold Tag becomes "LIKE" for the text
    // operators, else the operator itself (the combo's current item when
    // Operador is empty).
    void AplicaOperadorCriterio(const std::string& Tag, const std::string& Operador = "");
    // The session user has no KORVA_RH.FUNCIONARIO row granting
    // VISUALIZAR_TITULO_RECEBER (none, or the right empty or 0).
    bool VisualizaSomenteProprios();
    // The company chosen in the company box (0 for "<Todas>").
    double EmpresaSelecionada() const;

    // ---- grid: sorting, colours, selection, inconsistencies --------------------------------------------
    void view_TituloReceberSortingChanged(rtl::TObject* Sender);
    void view_TituloReceberCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                          vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void view_TituloReceberCHECKPropertiesChange(rtl::TObject* Sender);
    void view_TituloReceberGERADOGetProperties(vcl::TcxGridColumn* Sender, vcl::TcxCustomGridRecord* ARecord,
                                               vcl::TcxCustomEditProperties*& AProperties);
    void view_TituloReceberGERADOPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    bool MostraInconsistencias(vcl::TcxCustomGridRecord* ARecord) const;
    void btnSelecionarTodosClick(rtl::TObject* Sender);
    void btnDesmarcarTodosClick(rtl::TObject* Sender);
    void btnInverterSelecaoClick(rtl::TObject* Sender);
    // A ticked title of the grid: its key and whether it had a slip.
    struct TituloMarcado {
        double Chave = 0;
        bool TemBoleto = false;
    };
    // The ticked titles the grid shows, in its order; one its filter hides
    // is not taken. A slip run counts, asks about and works these alone.
    std::vector<TituloMarcado> TitulosMarcados();
    // How many of them there are, and how many have no slip yet.
    int QuantidadeSelecionados();
    int QuantidadeBoletosNovos();

    // Records one message of a title's slip run; commits nothing.
    void InsereInconsistencia(const std::string& msg, double sequencial_titulo_receber);

    // ---- export, printed list, title report and slip run ------------------------------------------------
    void b_exportarClick(rtl::TObject* Sender);
    void Exportar1Click(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);
    void b_BoletoClick(rtl::TObject* Sender);
    void GeraRelatorio(int GeraArquivo, double Data, double Chave);
    void MostraDivergenciaHomologacao();
    // A slip run's first steps for a title: its earlier inconsistencies
    // deleted, then false (recorded against it) for a title not of bank
    // collection or already settled.
    bool IniciaTituloBoleto(db::TDataSet& Titulo, double Chave);
    // Binds the export and slip-run buttons (U_Titulo_Receber_Novo_Boleto.cpp).
    void LigaExportacaoBoletos();

    // ---- the title's posting rules (U_Titulo_Receber_Novo_Regras.cpp) ------------------------------------
    void Q_Titulo_ReceberAfterInsert(db::TDataSet& DataSet);
    void Q_Titulo_ReceberAfterEdit(db::TDataSet& DataSet);
    void Q_Titulo_ReceberBeforePost(db::TDataSet& DataSet);
    void Q_Titulo_ReceberAfterPost(db::TDataSet& DataSet);
    // True for a new manual title whose issue date may lie in the past.
    bool habilitarDataEmissao(db::TDataSet* dataSet);
    // The issue-date window of a new manual title; shows its warning.
    bool ValidaDataEmissao(db::TDataSet* dataSet);
    // Valor rounded to Casas decimals, halves to the even neighbour.
    static double ArredondaValor(int Casas, double Valor);
    // VALOR_N of 'p$dias_emissao_titulo_avulso'; 0 without a row.
    int DiasEmissaoTituloAvulso();

private:
    // The operator the search block of the statement holds since the last
    // search ("" until a reopen finds it already substituted).
    std::string operadorPesquisa_;
    void CriaConsultas();
    void CriaPesquisa();
    void CriaGrade();
    // Sets the Gerar value of every row the grid shows: 0, 1, or 2 inverts.
    void MarcaTitulos(int Modo);
    void ValidaAdiantamento(db::TDataSet& DataSet);
    void ValidaEntidades(db::TDataSet& DataSet);
    void ValidaContaContabil(db::TDataSet& DataSet);
    void GravaRelacionamentoNota(db::TDataSet& DataSet);
    void ProrrogaVencimento(db::TDataSet& DataSet);
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;

namespace U_Titulo_Receber_Novo {

// The browse shown as a screen of its own (the screen export), released
// when it closes.
void TitulosReceber();

}  // namespace U_Titulo_Receber_Novo
