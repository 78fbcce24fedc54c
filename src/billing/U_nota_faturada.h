#pragma once
// "Notas Faturadas": the outbound notes of the billing workspace's current
// loading list and every action on them (add, change, delete, cancel,
// release for a new print, volumes, observations, freight bills, undo of the
// billing), the printing of notes, duplicatas and bank slips, the agronomic
// prescriptions and delivery orders. The screen is also the print context of
// the customers' print layouts: they receive the address of F_Nota_Faturada
// and read its queries, text printers and public fields.
#include <string>
#include <vector>

#include "boundary/U_Impressao.h"  // ErroCarregandoDll
#include "foundation/C_EntryGrid2.h"
#include "rdprint/TextFile.h"
#include "vcl/DBGrids.h"
#include "rtl/Exception.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TBevel;
class TColumn;
class TDBGrid;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TPrintDialog;
class TShape;
class TSpeedButton;
}  // namespace vcl
namespace rdprint {
class TRDprint;
}
namespace misc {
class TExtenso;
}
namespace rpt {
class TppReport;
class TppBDEPipeline;
class TppImage;
class TppMemo;
}  // namespace rpt

class TF_Numero_Nota;

class TF_Nota_Faturada : public TF_EntryGrid2 {
    VCL_CLASS(TF_Nota_Faturada, TF_EntryGrid2)
public:
    explicit TF_Nota_Faturada(rtl::TComponent* AOwner);

    // ---- the list of notes ------------------------------------------------------
    db::TQuery* Q_Nota_Fiscal = nullptr;
    db::TDataSource* DS_Nota_Fiscal = nullptr;
    db::TUpdateSQL* Upd_Nota_Fiscal = nullptr;
    db::TQuery* Q_Total = nullptr;
    db::TQuery* Q_Peso_Romaneio = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_Romaneio = nullptr;
    db::TQuery* Q_VerificaFreteCTRC = nullptr;
    db::TQuery* Q_VerificaDovozeda = nullptr;
    db::TQuery* Q_VerificaDistribuicao = nullptr;
    db::TQuery* Q_Distribuido = nullptr;
    db::TQuery* Q_VerificaBExcluir = nullptr;
    db::TQuery* Q_ItemPedidoLote = nullptr;

    // ---- printing: notes, duplicatas, slips ---------------------------------------
    db::TQuery* Q_Imprime_Nota = nullptr;
    db::TQuery* Q_Item_Nota = nullptr;
    db::TQuery* Q_Item_Nota_MetodoC = nullptr;
    db::TQuery* Q_Item_Nota_Geral = nullptr;
    db::TQuery* Q_Item_Nota_Frig = nullptr;
    db::TQuery* Q_Item_Nota_Parvel = nullptr;
    db::TQuery* Q_Item_Nota_Krepa = nullptr;
    db::TQuery* Q_Item_Nota_Holvar = nullptr;
    db::TQuery* Q_Item_Pedido = nullptr;
    db::TQuery* Q_Fatura = nullptr;
    db::TQuery* Q_Fatura_Krepa = nullptr;
    db::TQuery* Q_TituloNota = nullptr;
    db::TQuery* Q_Observacao = nullptr;
    db::TQuery* Q_Observacao_MetodoC = nullptr;
    db::TQuery* Q_ObservacaoDovozeda = nullptr;
    db::TQuery* Q_Obs_Drovani = nullptr;
    db::TQuery* Q_Resumo = nullptr;
    db::TQuery* Q_Ipi = nullptr;
    db::TQuery* Q_Frete = nullptr;
    db::TQuery* Q_Nota_Farinha = nullptr;
    db::TQuery* Q_PesoFrigorifico = nullptr;
    db::TQuery* Q_TipoFrete = nullptr;
    db::TQuery* Q_PesoNota = nullptr;
    db::TQuery* Q_Impressao_Duplicata = nullptr;
    db::TQuery* Q_Impressao_Duplicata_MetodoC = nullptr;
    db::TQuery* Q_Duplicata_Dovozeda = nullptr;
    db::TQuery* Q_DuplicataSemTitulo = nullptr;
    db::TQuery* Q_Impressao_Duplicata_Brastel = nullptr;
    db::TQuery* Q_Impressao_Duplicatas_Notas = nullptr;
    db::TQuery* Q_Titulo_Observacao = nullptr;
    db::TQuery* Q_Exportacao_Frete_Osmira = nullptr;
    db::TQuery* Q_SomaPesoNotas = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TQuery* Q_PesquisaEmpresa = nullptr;
    db::TQuery* Q_ManifestoCarga = nullptr;
    db::TQuery* Q_VerificaPauta = nullptr;
    db::TQuery* Q_VerificaReducao = nullptr;
    db::TQuery* Q_Atualiza_Nota = nullptr;
    db::TQuery* Q_Atualiza_NotaC = nullptr;
    db::TQuery* Q_Atualiza_Titulo = nullptr;
    db::TQuery* Q_ConferePedido = nullptr;
    db::TQuery* Q_ConfereTitulo = nullptr;
    // The document without fiscal value and its report.
    db::TQuery* Q_Doc = nullptr;
    db::TQuery* Q_Tit = nullptr;
    db::TQuery* Q_Item = nullptr;
    db::TDataSource* DS_Doc = nullptr;
    db::TDataSource* DS_Tit = nullptr;
    db::TDataSource* DS_Item = nullptr;
    rpt::TppBDEPipeline* ppDB_Doc = nullptr;
    rpt::TppBDEPipeline* ppDB_Tit = nullptr;
    rpt::TppBDEPipeline* ppDB_Item = nullptr;
    rpt::TppReport* ppReport_Doc = nullptr;
    rpt::TppImage* ppImage_Doc = nullptr;          // the company's logo, loaded once (Tag 1)
    std::vector<rpt::TppMemo*> ppMemos_Tit;        // the note's titles, a column each
    std::vector<rpt::TppMemo*> ppMemos_Item;       // the note's items, a column each

    // ---- prescriptions and delivery orders -------------------------------------------
    db::TQuery* Q_Receituario = nullptr;
    db::TQuery* Q_Ordem_Carregamento = nullptr;
    db::TDataSource* DS_Ordem_Carregamento = nullptr;
    rpt::TppBDEPipeline* ppDB_Ordem_Carregamento = nullptr;
    rpt::TppReport* RP_Ordem_Carregamento = nullptr;
    rdprint::TRDprint* RDReceituario = nullptr;

    // ---- text printers, print dialog, amount in words ---------------------------------
    rdprint::TRDprint* RDprint = nullptr;
    rdprint::TRDprint* RDprint1 = nullptr;
    rdprint::TRDprint* RDprint2 = nullptr;
    rdprint::TRDprint* RDprint3 = nullptr;
    rdprint::TRDprint* RDprint4 = nullptr;
    rdprint::TRDprint* RDPrintDup = nullptr;
    vcl::TPrintDialog* PrintDialog1 = nullptr;
    misc::TExtenso* Extenso1 = nullptr;
    misc::TExtenso* Extenso2 = nullptr;

    // ---- controls ------------------------------------------------------------------
    vcl::TDBGrid* DBGrid1 = nullptr;  // several rows may be selected
    // Toolbar.
    vcl::TSpeedButton* B_Desfazer = nullptr;            // "&Desfazer"
    vcl::TSpeedButton* b_imprime_nota = nullptr;        // "&Nota Fiscal"
    vcl::TSpeedButton* b_imprime_boleto = nullptr;      // "&Boleto"
    vcl::TSpeedButton* b_imprime_duplicata = nullptr;   // "&Duplicata"
    vcl::TSpeedButton* b_seleciona_todos = nullptr;     // "Selecionar &Todos"
    vcl::TSpeedButton* b_volumes = nullptr;             // "&Alterar Volumes"
    vcl::TSpeedButton* b_Exportacao_Frete = nullptr;    // "Gerar CTRC" / "CTRC"
    vcl::TSpeedButton* SpeedButton2 = nullptr;          // "Alterar Obs"
    vcl::TSpeedButton* SpeedButton1 = nullptr;          // "Liberar Notas"
    vcl::TSpeedButton* b_ordem_entrega = nullptr;       // "&Ordem Entrega"
    // Side panel.
    vcl::TPanel* Panel_Botoes = nullptr;
    vcl::TSpeedButton* b_adiciona = nullptr;    // "&Adiciona"
    vcl::TSpeedButton* b_modifica = nullptr;    // "&Modifica"
    vcl::TSpeedButton* b_excluir = nullptr;      // "&Exclui"
    vcl::TSpeedButton* b_cancela = nullptr;     // "&Cancela"
    vcl::TSpeedButton* b_receituario = nullptr; // "&Receituário"
    // The grid's pop-up menu.
    vcl::TPopupMenu* PopupMenu2 = nullptr;
    vcl::TMenuItem* Adiciona1 = nullptr;
    vcl::TMenuItem* Modifica1 = nullptr;
    vcl::TMenuItem* Exclui2 = nullptr;
    vcl::TMenuItem* Cancela1 = nullptr;
    vcl::TMenuItem* NotaFiscal1 = nullptr;
    vcl::TMenuItem* Boleto1 = nullptr;
    vcl::TMenuItem* SelecionarTodos1 = nullptr;
    vcl::TMenuItem* Duplicata1 = nullptr;
    vcl::TMenuItem* Legenda1 = nullptr;
    // Bottom: counts, totals and the legend.
    vcl::TPanel* Panel_Rodape = nullptr;
    vcl::TLabel* Label1 = nullptr;  // "Quantidade"
    vcl::TLabel* Label3 = nullptr;  // LINHA
    vcl::TLabel* Label2 = nullptr;  // "Valor Total"
    vcl::TLabel* Label4 = nullptr;  // Q_Total
    vcl::TLabel* Label5 = nullptr;  // "Peso Total"
    vcl::TLabel* Label6 = nullptr;  // Q_Peso_Romaneio
    vcl::TShape* Shape_Gerada = nullptr;
    vcl::TLabel* Label_Gerada = nullptr;
    vcl::TShape* Shape_Impressa = nullptr;
    vcl::TLabel* Label_Impressa = nullptr;
    vcl::TShape* Shape_Cancelada = nullptr;
    vcl::TLabel* Label_Cancelada = nullptr;
    vcl::TShape* Shape_Denegada = nullptr;
    vcl::TLabel* Label_Denegada = nullptr;

    // ---- state kept between actions (the print routines read several) ---------------
    bool Permite_Cancelar = false;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    int novo_registro = 0;
    double controla_formulario = 0;
    std::string forma_faturamento;
    double numero_nota = 0;
    std::string ramo_atividade;  // line of business of the first note's company, at show

    // Read and written by the print routines and the layouts.
    std::string clausula_in;
    std::string sql_impressao;
    std::string sql_impressao_duplicata;
    std::string SQL_Exportacao;
    std::string SQL_Somas;
    double numero_nota_inicial = 0;
    double v_numero_aux = 0;
    std::string v_aux;
    bool VerificouCondEspeciais = false;
    std::string CondEspeciais;
    std::string extenso;
    std::string texto1;
    std::string texto2;
    std::string texto3;
    std::string sql_generico;
    int num = 0;
    rdprint::TextFile F;  // the text file of the text-file layouts

    // ---- operations ----------------------------------------------------------------
    void Ativa_Query(double Romaneio);
    void CalculaPeso();

    // ---- handlers ------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void b_adicionaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluirClick(rtl::TObject* Sender);
    void b_cancelaClick(rtl::TObject* Sender);
    void B_DesfazerClick(rtl::TObject* Sender);
    void b_seleciona_todosClick(rtl::TObject* Sender);
    void b_volumesClick(rtl::TObject* Sender);
    void b_Exportacao_FreteClick(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void Adiciona1Click(rtl::TObject* Sender);
    void Modifica1Click(rtl::TObject* Sender);
    void Exclui2Click(rtl::TObject* Sender);
    void Cancela1Click(rtl::TObject* Sender);
    void NotaFiscal1Click(rtl::TObject* Sender);
    void Boleto1Click(rtl::TObject* Sender);
    void SelecionarTodos1Click(rtl::TObject* Sender);
    void Duplicata1Click(rtl::TObject* Sender);
    void Legenda1Click(rtl::TObject* Sender);
    void DBGrid1DblClick(rtl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    void DBGrid1DrawColumnCell(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
    void Q_Nota_FiscalAfterOpen(db::TDataSet& DataSet);
    void Q_Nota_FiscalAfterScroll(db::TDataSet& DataSet);
    void Q_Nota_FiscalNewRecord(db::TDataSet& DataSet);
    void Q_Nota_FiscalBeforeInsert(db::TDataSet& DataSet);
    void Q_Nota_FiscalBeforePost(db::TDataSet& DataSet);
    void Q_Nota_FiscalAfterPost(db::TDataSet& DataSet);
    void Q_Nota_FiscalBeforeDelete(db::TDataSet& DataSet);

    // ---- printing (notes, duplicatas, bank slips, document report) -------------------
    void b_imprime_notaClick(rtl::TObject* Sender);
    void b_imprime_duplicataClick(rtl::TObject* Sender);
    void b_imprime_boletoClick(rtl::TObject* Sender);
    void RDprintCancel(rtl::TObject* Sender);
    void ppReport_DocBeforePrint(rtl::TObject* Sender);
    void ppReport_DocHeaderBeforePrint(rtl::TObject* Sender);
    void ppReport_DocPrintingComplete(rtl::TObject* Sender);
    // Calls the module's outbound-invoice export named `Rotina` with
    // &F_Nota_Faturada; ErroCarregandoDll when there is none of that name
    // taking the screen's variable.
    void ExecutaRotinaImpressao(const std::string& Rotina);
    // The design SQL of the print queries, the document report and the
    // print buttons' bindings (at creation, before sql_impressao is kept).
    void ConfiguraImpressao();
    // The order's first note against its titles; false when the user does
    // not go on with the print.
    bool ConfereValorTitulos();
    // The first form number typed for the print; false stops the print.
    bool PerguntaNumeroInicial(TF_Numero_Nota& Dialogo);

    // Text helpers of the layouts.
    std::string RetRec(const std::string& Rec, int QUANT);
    std::string RetZero(const std::string& ZEROS, int QUANT);
    std::string RetSpace(const std::string& Space, int QUANT);
    void pula_linha(rtl::TObject* Sender);

    // ---- prescriptions and delivery orders -------------------------------------------
    void b_receituarioClick(rtl::TObject* Sender);
    void b_ordem_entregaClick(rtl::TObject* Sender);
    void Imprime_Receituario();
    void RP_Ordem_CarregamentoBeforePrint(rtl::TObject* Sender);

    // The workspace's current loading list and its company.
    double RomaneioAtual() const;
    double EmpresaAtual() const;
    // "Gerar Frete" on the selected notes (in the grid's selection list),
    // the current note's company and the workspace's loading list.
    void AbreGerarFrete();
    bool LinhaFrigorifico() const;  // lines "FRIG" and "SOAP"
    // The workspace's list is a meat-trader list or marked for distribution.
    bool ListaDovozedaOuDistribuicao() const;

private:
    bool exibindo_ = false;  // show is building the state: row moves wait for it
    // The number "&Adiciona" proposed for the note being inserted (0: none).
    double nota_proposta_ = 0;
    // At the save of a new note still carrying the proposed number: under
    // the numbering lock, a number another workstation stored meanwhile is
    // drawn again.
    void ConfirmaNumeroProposto(db::TDataSet& DataSet);
    // The row rules of the current note (buttons, grid, seal column).
    void AplicaRegrasLinha();
    // Caption of the freight-bill button from the list's notes without one.
    void AtualizaCaptionCTRC();
    void AtualizaRodape();
    void RegistraAuditoria(const std::string& Texto, const std::string& Acao);
    bool SelecaoValida();  // rows selected and the current one among them
    void AplicaReceituario();
    void LimpaNotaExcluida(double SequencialNota);
    // The note detail's commit hook while "&Exclui" runs.
    static void LimpaAoExcluir(bool Exclusao);

    // ---- agronomic prescriptions and delivery order ----------------------------------
public:
    rpt::TppImage* ppImage_Ordem = nullptr;  // the delivery order's logo, loaded once (Tag 1)
    // The prescription query, the delivery-order report and the two buttons.
    void CriaReceituario();
};

extern TF_Nota_Faturada* F_Nota_Faturada;

// An invoiced-notes screen of a caller's own beside the workspace's (the
// host's print call): while it lives it and the screens it makes are the
// ones their globals name, as its code and the layouts reach them there;
// freeing it puts back the screens the globals named before, so a workspace
// left open keeps reaching its own.
class TNotaFaturadaPropria {
public:
    TNotaFaturadaPropria();
    ~TNotaFaturadaPropria();
    TNotaFaturadaPropria(const TNotaFaturadaPropria&) = delete;
    TNotaFaturadaPropria& operator=(const TNotaFaturadaPropria&) = delete;
    TF_Nota_Faturada& operator*() const { return *tela_; }
    TF_Nota_Faturada* operator->() const { return tela_; }

private:
    struct Globais;
    Globais* antes_;
    TF_Nota_Faturada* tela_ = nullptr;
};

namespace U_nota_faturada {
// Raised once the manual generation screen has been opened in this run of
// the module: a distributed meat-trader list may then have notes deleted.
extern bool GeracaoManualAberta;
}  // namespace U_nota_faturada
