// The managers' shared frame: its controls and datasets, the interface's
// setters, the progress log, the active query, the company parameters and
// the EPEC alert's button.
#include "fiscal/U_eDoc_Base.h"

#include <algorithm>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDocContingenciaEPEC.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/GridCommon.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

// One grid column as Grade reads it: the field it binds to, its caption, a starting width that is
// also its lower limit, and two optional parts. A component name can only be given after an
// explicit {} for the sample texts, as in {"ID_CTE", "CTe", 60, {}, "idCTe"}; under the view
// cxGridDBTCTeAvulso that entry becomes the component cxGridDBTCTeAvulsoidCTe.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    std::vector<std::string> maiores{};  // the longest texts its cells show
    const char* nome = nullptr;          // its component's name after the view's; none: the field
};

// Creates a query on Data_Base and, when a function is passed, lets it prepare the query. Without
// one, no statement is set here, which is why AbreAba and selecionarCTe count the SQL lines before
// they open a query.
db::TQuery* Consulta(rtl::TComponent* owner, const char* nome, void (*sql)(db::TQuery&) = nullptr) {
    db::TQuery* q = Make<db::TQuery>(owner, nome).Get();
    q->SetDatabaseName("Data_Base");
    if (sql) sql(*q);
    return q;
}

// A grid of a tab over its source: the selection check column first. A
// view given its own name calls its check column by it plus "Sel".
vcl::TcxGridDBTableView* Grade(rtl::TComponent* owner, vcl::TWinControl* aba, const std::string& nome,
                               db::TDataSource* ds, const char* chave, std::initializer_list<Coluna> colunas,
                               const std::string& visao = {}) {
    using namespace vcl;
    auto* grid = Make<TcxGrid>(owner, aba, "cxGrid" + nome).Align(alClient).Get();
    // Without a name of its own the view takes the grid's: "NFe" gives the grid cxGridNFe and the
    // view cxGridNFeDBTableView1.
    auto* view =
        Make<TcxGridDBTableView>(owner, grid, visao.empty() ? "cxGrid" + nome + "DBTableView1" : visao).Get();
    view->DataController.SetDataSource(ds);
    view->DataController.KeyFieldNames = chave;
    // The component's name is the view's name followed by nome or, failing that, by the field. The
    // check column is therefore cxGridNFeDBTableView1SEL on a default view but DBTVRomaneioSel on
    // a named one.
    auto coluna = [&](const Coluna& c) {
        auto* col = Make<TcxGridDBColumn>(owner, view, view->Name() + (c.nome ? c.nome : c.campo))
                        .Set(&TcxGridColumn::Caption, std::string(c.titulo))
                        .Set(&TcxGridColumn::Width, c.largura)
                        .Get();
        col->DataBinding.FieldName = c.campo;
        return col;
    };
    auto& marca =
        coluna({"SEL", "", 24, {}, visao.empty() ? nullptr : "Sel"})->SetPropertiesClass<TcxCheckBoxProperties>();
    // The check box stands for the numbers 1 and 0 in the SEL field, so code that reads the marks
    // has to compare with these values.
    marca.ValueChecked = 1;
    marca.ValueUnchecked = 0;
    // A document's column is never narrower than the caption its header
    // shows, nor than its longest texts: a cut text is drawn condensed. A
    // column given no caption keeps an empty header.
    for (const Coluna& c : colunas) {
        TcxGridDBColumn* col = coluna(c);
        col->NoCaption = !*c.titulo;
        // The given width is a floor, not a fixed size: for a column of 110, a measured 130 yields
        // 130 and a measured 80 leaves 110. The SEL column does not pass through this loop and
        // keeps its 24.
        col->Width = std::max(c.largura, GridBestFitWidth(grid, col->DisplayCaption(), c.maiores));
    }
    auto* nivel = Make<TcxGridLevel>(owner, grid, "cxGrid" + nome + "Level1").Get();
    // A cxGrid shows a view only through a level, so without this link the grid would stay blank.
    nivel->SetGridView(view);
    return view;
}

}  // namespace

// Builds the frame in order of dependence: queries, then the data sources over them, then panels
// and tabs, then the grids that take both a tab and a source. The Cria methods follow, and the
// event handlers are bound last. The statements written out in this body open no query; a tab's
// query is opened through AbreAba.
TF_eDoc_Base::TF_eDoc_Base(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetCaption("Gerenciador e-Doc");
    ClientWidth = 997;
    ClientHeight = 607;

    Q_NFe = Consulta(this, "Q_NFe", U_eDoc_Comum::SqlNFe);
    Q_Romaneio = Consulta(this, "Q_Romaneio", U_eDoc_Comum::SqlRomaneio);
    Q_OrdemCompra = Consulta(this, "Q_OrdemCompra", U_eDoc_Comum::SqlOrdemCompra);
    // This query, like the others created here without a second argument, gets no statement on
    // this line. If it still has none when AbreAba is called, it is left closed and the user gets
    // the "nothing found" warning passed in, instead of an error from opening an empty statement.
    Q_Cte = Consulta(this, "Q_Cte");
    Q_Viagem = Consulta(this, "Q_Viagem");
    Q_NFSe = Consulta(this, "Q_NFSe");
    Q_MDFe = Consulta(this, "Q_MDFe");
    Q_NotasDestinadas = Consulta(this, "Q_NotasDestinadas", U_eDoc_Comum::SqlNotasDestinadas);
    Q_Parametros = Consulta(this, "Q_Parametros", U_eDoc_Comum::SqlParametros);
    Q_ParametrosVendas = Consulta(this, "Q_ParametrosVendas", U_eDoc_Comum::SqlParametrosVendas);
    Q_NFeSelecionada = Consulta(this, "Q_NFeSelecionada", U_eDoc_Comum::SqlNFeSelecionada);
    Q_CTeSelecionado = Consulta(this, "Q_CTeSelecionado");
    Q_ParametrosPlugBoleto = Consulta(this, "Q_ParametrosPlugBoleto");
    // The marks of the grids stay on screen; they are never written back.
    for (db::TQuery* q : {Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_Cte, Q_Viagem, Q_NFSe, Q_MDFe, Q_NotasDestinadas})
        q->SetCachedUpdates(true);
    // Ties one data source to one query. The grids receive only the source, so closing and
    // reopening the query refreshes them with no further wiring.
    auto fonte = [this](db::TQuery* q, const char* nome) {
        auto* ds = Make<db::TDataSource>(this, nome).Get();
        ds->SetDataSet(q);
        return ds;
    };
    DS_NFe = fonte(Q_NFe, "DS_NFe");
    DS_Romaneio = fonte(Q_Romaneio, "DS_Romaneio");
    DS_OrdemCompra = fonte(Q_OrdemCompra, "DS_OrdemCompra");
    DS_Cte = fonte(Q_Cte, "DS_Cte");
    DS_Viagem = fonte(Q_Viagem, "DS_Viagem");
    DS_NFSe = fonte(Q_NFSe, "DS_NFSe");
    DS_MDFe = fonte(Q_MDFe, "DS_MDFe");
    DS_NotasDestinadas = fonte(Q_NotasDestinadas, "DS_NotasDestinadas");

    // ---- operations, status and mode ---------------------------------------------------
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(160).Set(&TPanel::BevelOuter, bvNone);
    GroupBoxEdoc = Make<TGroupBox>(this, Panel1, "GroupBoxEdoc").Caption("Gerenciador e-Doc").Bounds(4, 2, 700, 110);
    Make<TLabel>(this, GroupBoxEdoc, "Label15").Caption("Operações").Pos(8, 16);
    Make<TLabel>(this, GroupBoxEdoc, "Label17").Caption("Extras").Pos(8, 62);
    // Buttons start at 84 by 25, and those with another width are adjusted right after. Neighbours
    // within a group stand 2 pixels apart, so each left edge follows from the one before: 8 + 84 +
    // 2 = 94, and in the lower row 8 + 96 + 2 = 106. Changing a caption's width therefore means
    // moving the buttons to its right.
    auto botao = [this](const char* nome, const char* titulo, int esquerda, int topo) {
        return Make<TcxButton>(this, GroupBoxEdoc, nome).Caption(titulo).Bounds(esquerda, topo, 84, 25).Get();
    };
    // The print group (label, "Imprime", "Preview") follows the sending
    // buttons, as the tabs place it from 273; the manifest tab's group
    // reaches 505, over the voiding button only, which that tab hides.
    btnEnvia = botao("btnEnvia", "Envia", 8, 32);
    btnResolve = botao("btnResolve", "Resolve", 94, 32);
    btnCancela = botao("btnCancela", "Cancela", 180, 32);
    btnImprime = botao("btnImprime", "Imprime", 274, 32);
    btnImprime->Width = 75;
    btnPreview = botao("btnPreview", "Preview", 351, 32);
    btnPreview->Width = 75;
    btnInutiliza = botao("btnInutiliza", "Inutiliza", 432, 32);
    btnReenvia = botao("btnReenvia", "Reenvia Email", 518, 32);
    btnExporta = botao("btnExporta", "Exporta XML", 604, 32);
    btnComprovante = botao("btnComprovante", "Comprovantes", 8, 78);
    btnComprovante->Width = 96;
    btnDocumentos = botao("btnDocumentos", "Documentos", 106, 78);
    BtnCertificados = botao("BtnCertificados", "Certificados", 192, 78);
    btnTermoCompromisso = botao("btnTermoCompromisso", "Termo Compromisso", 278, 78);
    btnTermoCompromisso->Width = 124;
    btnExportaRomaneioExcel = botao("btnExportaRomaneioExcel", "Exporta Excel", 404, 78);
    btnExportaRomaneioExcel->Width = 96;
    LblDanfeDacte = Make<TLabel>(this, GroupBoxEdoc, "LblDanfeDacte").Caption("DANFE").Pos(273, 16);
    // The status lines run to the window's edge: "Serviço de contingência
    // em Operação" must read whole there.
    btnAtualizaStatus = Make<TcxButton>(this, Panel1, "btnAtualizaStatus").Caption("Atualiza").Bounds(708, 8, 68, 25);
    lblAmbiente = Make<TLabel>(this, Panel1, "lblAmbiente").Caption("").Pos(780, 8);
    lblSefaz = Make<TLabel>(this, Panel1, "lblSefaz").Caption("").Pos(780, 26);
    lblScan = Make<TLabel>(this, Panel1, "lblScan").Caption("").Pos(780, 44);
    comboModo = Make<TComboBox>(this, Panel1, "comboModo").Bounds(708, 72, 124, 21);
    comboModo->Style = csDropDownList;
    // At 838 with a width of 155 the box ends at 993, 4 pixels short of the 997 client width, and
    // its bottom at 110 lies just above the cancellation group at 112. ajustaCaixaMotivos records
    // these bounds on its first call and treats them as the normal layout, so they must be final
    // before it runs.
    GroupBoxMotivoContingencia =
        Make<TGroupBox>(this, Panel1, "GroupBoxMotivoContingencia")
            .Caption("Motivo Contingência")
            .Visible(false)
            .Bounds(838, 60, 155, 50);
    ComboBoxMotivoContingencia =
        Make<TComboBox>(this, GroupBoxMotivoContingencia, "ComboBoxMotivoContingencia").Bounds(6, 20, 143, 21);
    GroupCancelamento =
        Make<TGroupBox>(this, Panel1, "GroupCancelamento").Caption("Cancelamento").Visible(false).Bounds(420, 112, 570, 44);
    pnlVerificaCertificado = Make<TPanel>(this, this, "pnlVerificaCertificado").Align(alTop).Height(24);
    lblDataCertificado = Make<TLabel>(this, pnlVerificaCertificado, "lblDataCertificado").Caption("Data Certificado").Pos(8, 5);
    lblInfoDataCertificado = Make<TLabel>(this, pnlVerificaCertificado, "lblInfoDataCertificado").Caption("").Pos(100, 5);
    lblInfoCertificado = Make<TLabel>(this, pnlVerificaCertificado, "lblInfoCertificado").Caption("").Pos(190, 5);
    // The banner over the operations when the certificate expired or the
    // server cannot be reached.
    pnlStatusComunicacaoManager =
        Make<TPanel>(this, Panel1, "pnlStatusComunicacaoManager").Align(alClient).Visible(false).Get();
    pnlStatusComunicacaoManager->Font.Color = clRed;
    pnlStatusComunicacaoManager->Font.Style = {fsBold};
    MemoMensagemFalhaComunicacao =
        Make<TMemo>(this, pnlStatusComunicacaoManager, "MemoMensagemFalhaComunicacao").Align(alClient).ReadOnly(true).Get();
    MemoMensagemFalhaComunicacao->Font.Color = clRed;
    pnlAlerta = Make<TPanel>(this, this, "pnlAlerta").Align(alTop).Height(24).Visible(false).Enabled(false);
    // The caption still contains the raw %s mark at this point, and its panel starts hidden and
    // disabled. TrataIndicadoresContingencia hands the label and the panel on together.
    lblTextoDocumentosPendentes = Make<TLabel>(this, pnlAlerta, "lblTextoDocumentosPendentes")
                                      .Caption("Documentos em Contingência não Autorizados: %s (Transmitir)")
                                      .Pos(8, 4)
                                      .Color(clRed)
                                      .FontColor(clWhite);
    Pnl_Impressao = Make<TPanel>(this, this, "Pnl_Impressao").Align(alTop).Height(40).Visible(false);
    btnImprimeNota = Make<TcxButton>(this, Pnl_Impressao, "btnImprimeNota").Caption("Imprime").Bounds(8, 8, 75, 25);
    BtnCancelaFormulario =
        Make<TcxButton>(this, Pnl_Impressao, "BtnCancelaFormulario").Caption("Formulário").Bounds(86, 8, 75, 25);
    Panel4 = Make<TPanel>(this, this, "Panel4").Align(alTop).Height(28).Visible(false);

    // ---- tabs -----------------------------------------------------------------------------------
    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    // The eight sheets are created for every manager built on this frame; MostraAba then leaves
    // the header of just one of them visible.
    auto aba = [this](const char* nome, const char* titulo) {
        return Make<TTabSheet>(this, PageControl1, nome).Caption(titulo).Get();
    };
    TabSheetNFe = aba("TabSheetNFe", "NFe");
    TabSheetRomaneio = aba("TabSheetRomaneio", "Romaneio");
    TabSheetOrdemCompra = aba("TabSheetOrdemCompra", "Ordem de Compra");
    TabSheetCTe = aba("TabSheetCTe", "CTe");
    TabSheetViagem = aba("TabSheetViagem", "Viagem");
    TabSheetNFSe = aba("TabSheetNFSe", "NFSe");
    TabSheetMDFe = aba("TabSheetMDFe", "MDFe");
    TabSheetDFe = aba("TabSheetDFe", " DFe ");
    cxGridNFeDBTableView1 = Grade(this, TabSheetNFe, "NFe", DS_NFe, "ID_NOTA_FISCAL",
                                  {{"NUMERO_DOCUMENTO", "Número", 70}, {"SERIE", "Série", 40}, {"TIPO", "Tipo", 60},
                                   {"SITUACAO_NOTA", "Situação", 110}, {"MODO", "Modo", 110},
                                   {"NOME_DEST", "Destinatário", 200}, {"VALOR_TOTAL", "Valor", 90},
                                   {"CHAVE_ACESSO", "Chave de Acesso", 330}, {"PROTOCOLO", "Protocolo", 200},
                                   {"PROTOCOLO_CANCELAMENTO", "Protocolo Cancelamento", 200},
                                   {"LINHA_DIGITAVEL", "Linha Digitável", 300}});
    DBTVRomaneio = Grade(
        this, TabSheetRomaneio, "Romaneio", DS_Romaneio, "ID_NOTA_FISCAL",
        {{"NUMERO_DOCUMENTO", "Número", 70}, {"SERIE", "Série", 40}, {"MODELO", "Modelo", 45},
         {"SITUACAO_NOTA", "Situação", 110}, {"MODO", "Modo", 110}, {"NOME_DEST", "Destinatário", 200},
         {"NOME_TRANSP", "Transportadora", 160}, {"VALOR_TOTAL", "Valor", 90}, {"DUPLICATA", "Duplicata", 55},
         {"QUANTIDADE_BOLETOS_PENDENTES", "Boletos Pendentes", 90, {}, "BoletosPendentes"},
         {"REENTREGA", "Reentrega", 60}, {"SEQUENCIAL_ROMANEIO", "Romaneio", 70},
         {"CHAVE_ACESSO", "Chave de Acesso", 330}, {"ID_NOTA_FISCAL", "Id", 60, {}, "IdNotaFiscal"}},
        "DBTVRomaneio");
    // The selection reads the note's id from its column; the clerk never sees it.
    DBTVRomaneio->GetColumnByFieldName("ID_NOTA_FISCAL")->Visible = false;
    DBTVOrdemCompra = Grade(this, TabSheetOrdemCompra, "OrdemCompra", DS_OrdemCompra, "ID_NOTA_FISCAL",
                            {{"TIPO", "Tipo", 40}, {"ID_NOTA_FISCAL", "Id", 60, {}, "IdNotaFiscal"},
                             {"NUMERO_DOCUMENTO", "Número", 70}, {"SITUACAO_NOTA", "Situação", 110},
                             {"MODO", "Modo", 110}, {"NOME_DEST", "Destinatário", 200}, {"VALOR_TOTAL", "Valor", 90},
                             {"CHAVE_ACESSO", "Chave de Acesso", 330}},
                            "DBTVOrdemCompra");
    // The CT-e and trip grids keep the document number fifth, where the selections read it.
    cxGridDBTCTeAvulso = Grade(this, TabSheetCTe, "CTe", DS_Cte, "ID_CTE",
                               {{"MODELO", "Mod", 35}, {"ESPECIE", "Esp", 40}, {"SERIE", "Série", 40},
                                {"NUMERO_DOCUMENTO", "Documento", 70}, {"ID_CTE", "CTe", 60, {}, "idCTe"},
                                {"SITUACAO_NOTA", "Situação", 110}, {"MODO", "Modo", 100},
                                {"EMITENTE_RAZAO_SOCIAL", "Emitente", 180}, {"NOME_TOMADOR", "Tomador", 180},
                                {"VALOR_TOTAL", "Valor Total", 90}, {"CHAVE_ACESSO", "Chave Acesso", 330}},
                               "cxGridDBTCTeAvulso");
    // This column and the id column are looked up by field name, so reordering the list above does
    // not disturb these two pointers.
    cxGridDBTCTeAvulsoSel = cxGridDBTCTeAvulso->GetColumnByFieldName("SEL");
    cxGridDBTCTeAvulsoidCTe = cxGridDBTCTeAvulso->GetColumnByFieldName("ID_CTE");
    // Grade puts SEL ahead of this list, so MODELO, ESPECIE and SERIE come second to fourth and
    // NUMERO_DOCUMENTO fifth, at index 4. A column inserted before it would shift that position;
    // new ones belong after it.
    cxGridDBTViagem = Grade(this, TabSheetViagem, "Viagem", DS_Viagem, "ID_CTE",
                            {{"MODELO", "Mod", 35}, {"ESPECIE", "Esp", 40}, {"SERIE", "Série", 40},
                             {"NUMERO_DOCUMENTO", "Documento", 70}, {"ID_CTE", "CTe", 60, {}, "idCTe"},
                             {"VIAGEM", "Viagem", 60}, {"SITUACAO_NOTA", "Situação", 110},
                             {"MODO", "Modo", 100}, {"NOME_TOMADOR", "Tomador", 180},
                             {"NUMERO_AVERBACAO", "Averbação", 110}, {"SITUACAO_AVERBACAO", "Sit. Averb.", 60},
                             {"CHAVE_ACESSO", "Chave Acesso", 330}},
                            "cxGridDBTViagem");
    cxGridDBTViagemSel = cxGridDBTViagem->GetColumnByFieldName("SEL");
    cxGridDBTViagemidCTe = cxGridDBTViagem->GetColumnByFieldName("ID_CTE");
    cxGridNFSeDBTableView1 = Grade(this, TabSheetNFSe, "NFSe", DS_NFSe, "ID_NOTA_FISCAL",
                                   {{"MODELO", "Mod", 35}, {"ESPECIE", "Esp", 40}, {"SERIE", "Série", 40},
                                    {"NUMERO_DOCUMENTO", "Documento", 70}, {"SITUACAO_NOTA", "Situação", 110},
                                    {"MODO", "Modo", 100}, {"CODIGO_ENTIDADE_DEST", "Destinatário", 70},
                                    {"NOME_DEST", "Razão Social", 180}, {"DATA_EMISSAO", "Emissão", 80},
                                    {"VALOR_TOTAL", "Valor Total", 90}, {"CRIACAO", "Usuário Criação", 140},
                                    {"ID_NOTA_FISCAL", "ID", 60}, {"CHAVE_ACESSO", "Chave Acesso", 330}});
    // A manifest's dates keep their time of day.
    const std::string dataHora = rtl::FormatDateTime("c", rtl::EncodeDateTime(2000, 12, 30, 23, 59, 59, 0));
    // The texts in inner braces are samples that GridBestFitWidth measures along with the caption.
    // dataHora is a date with two-digit day, month and hour, and its time is not midnight because
    // the "c" format leaves a midnight time out, which would make the sample too short. The empty
    // title of EMITENTE_ID_ENTIDADE is deliberate input: it turns on NoCaption.
    cxGridDBTVMDFe =
        Grade(this, TabSheetMDFe, "MDFe", DS_MDFe, "ID_MDFE",
              {{"MODELO_CODIGO_DOCUMENTO", "Mod", 35}, {"ESPECIE", "Esp", 40}, {"SERIE", "Série", 40},
               {"NUMERO_MDFE", "Documento", 70, {"999999999"}}, {"ID_MDFE", "MDFe", 60},
               {"DESCRICAO_SITUACAO", "Situação", 110}, {"MODO", "Modo", 100},
               {"DESCRICAO_TIPO_EMITENTE", "Tipo MDFe", 160,
                {"PRESTADOR DE SERVIÇO DE TRANSPORTE", "TRANSPORTADOR DE CARGA PRÓPRIA",
                 "PRESTADOR DE SERVIÇO DE TRANSPORTE CT-E GLOBALIZADO"}},
               {"EMITENTE_ID_ENTIDADE", "", 60}, {"EMITENTE_RAZAO_SOCIAL", "Emitente", 180},
               {"VEICULO1_PLACA", "Placa", 70}, {"DATA_EMISSAO", "Emissão", 80, {dataHora}},
               {"TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Carga", 90, {"9.999.999,99"}},
               {"USUARIO_CRIACAO", "Usuário Criação", 100}, {"TOTAL_QUANTIDADE_DOC", "Qtd Doc.", 60},
               {"USUARIO_CANCELAMENTO", "Usuário Cancelamento", 100},
               {"DATA_CANCELAMENTO", "Data Cancelamento", 90, {dataHora}},
               {"CHAVE_ACESSO", "Chave Acesso", 330}},
              "cxGridDBTVMDFe");
    // This grid differs from the other document grids in its key, SEQUENCIAL_NOTA_ENTRADA, and in
    // its source, the received documents. Its tab is hidden again by FormCreateBase and comes back
    // only when MostraAba is called with it.
    cxGridDFeDBTableView1 = Grade(this, TabSheetDFe, "DFe", DS_NotasDestinadas, "SEQUENCIAL_NOTA_ENTRADA",
                                  {{"NOTA_ENTRADA", "Número", 70}, {"ESPECIE", "Espécie", 50},
                                   {"SITUACAO", "Situação", 110}, {"CHAVE_ACESSO_NFE", "Chave de Acesso", 330}});
    // Speed buttons take no focus: their letters are the keyboard's way to them.
    b_SelecionarTodos = Make<TSpeedButton>(this, Panel4, "b_SelecionarTodos").Caption("&Todos").Hint("Selecionar Todos").Bounds(2, 2, 60, 22);
    b_DesmarcarTodos = Make<TSpeedButton>(this, Panel4, "b_DesmarcarTodos").Caption("&Nenhum").Hint("Desmarcar Todos").Bounds(64, 2, 60, 22);
    b_InverterSelecao =
        Make<TSpeedButton>(this, Panel4, "b_InverterSelecao").Caption("&Inverter").Hint("Inverter Seleção").Bounds(126, 2, 60, 22);
    // One stands on each of the two tabs; the screen binds them.
    btnObservacoesRomaneio =
        Make<TcxButton>(this, Panel4, "btnObservacoesRomaneio").Caption("Observações").Bounds(190, 2, 84, 25);
    btnObservacoesCompraGado =
        Make<TcxButton>(this, Panel4, "btnObservacoesCompraGado").Caption("Observações").Bounds(190, 2, 84, 25);

    GroupBoxProgresso = Make<TGroupBox>(this, this, "GroupBoxProgresso").Caption("Progresso").Align(alBottom).Height(130);
    RichProgresso = Make<TRichEdit>(this, GroupBoxProgresso, "RichProgresso").Align(alClient).ReadOnly(true);

    TimerAtualizaStatus = Make<TTimer>(this, "TimerAtualizaStatus").Get();
    TimerAtualizaStatus->SetEnabled(false);
    // The interval is in milliseconds, so 180000 is three minutes. The timer works once per start,
    // since TimerAtualizaStatusTimer switches it off again.
    TimerAtualizaStatus->SetInterval(180000);
    TimerStandBy = Make<TTimer>(this, "TimerStandBy").Get();
    TimerStandBy->SetEnabled(false);

    // The Cria methods run once the shared queries, panels, tabs and grids exist, so they can use
    // those members. Moving one further up would let it meet pointers that are not yet set.
    CriaConsultasAbas();
    CriaConsultasBoletos();
    CriaConsultasServicos();
    CriaConsultasCupom();
    CriaConsultasNFCeTX2();
    CriaConsultasCTe();
    CriaComponentesAverbacao();
    CriaConsultasNFSe();
    CriaConsultasMDFeTX2();
    CriaConsultasNFCeOperacoes();
    CriaComponentesMDFe();
    CriaComponentesBanco();
    CriaRelatorios();
    CriaRelatoriosViagem();
    CriaComponentesImpressaoLayout();
    CriaComprovantes();
    CriaBotaoDocumentos();
    CriaComponentesExportacao();
    CriaLogotiposChaveAcesso();
    CriaMarcacoesCTe();
    CriaPreferenciasUsuario();
    CriaConsultasExpedicao();
    CriaConsultasTransportadora();
    CriaConsultasIntegracoes();
    CriaConsultasSupplierPay();
    Q_NFe->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_NFeAfterOpen);
    Q_Cte->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_CteAfterOpen);
    // Purchase orders share the invoices' handler. That works because it looks fields up with
    // FindField and skips those the dataset does not have.
    Q_OrdemCompra->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_NFeAfterOpen);
    Q_Romaneio->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_RomaneioAfterOpen);
    b_SelecionarTodos->OnClick = rtl::Bind(this, &TF_eDoc_Base::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &TF_eDoc_Base::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = rtl::Bind(this, &TF_eDoc_Base::b_InverterSelecaoClick);
    TimerAtualizaStatus->OnTimer = rtl::Bind(this, &TF_eDoc_Base::TimerAtualizaStatusTimer);
    // The mode box works through several events: OnDropDown remembers the mode in force, OnChange
    // turns back a barred item, and OnCloseUp asks for confirmation and, on a refusal, restores
    // what OnDropDown remembered.
    comboModo->OnChange = rtl::Bind(this, &TF_eDoc_Base::comboModoChange);
    comboModo->OnCloseUp = rtl::Bind(this, &TF_eDoc_Base::comboModoCloseUp);
    comboModo->OnDropDown = rtl::Bind(this, &TF_eDoc_Base::comboModoDropDown);
    comboModo->OnDrawItem = rtl::Bind(this, &TF_eDoc_Base::comboModoDrawItem);
    // The mode changes through its list only, where the change is asked and
    // applied: a key that would pick another mode with the list shut (a
    // letter, an arrow) would show a mode the documents are not sent in.
    comboModo->OnKeyDown = [this](rtl::TObject*, vcl::Word& Key, vcl::TShiftState Shift) {
        // With the list open the keys only move within it, and its closing asks for confirmation,
        // so they pass. Keys with Alt pass too, because Alt+Down is how the keyboard opens the
        // list. A Key set to 0 is dropped before the box acts on it.
        if (comboModo->DroppedDown() || Shift.Contains(vcl::ssAlt)) return;
        if (Key == vcl::VK_UP || Key == vcl::VK_DOWN || Key == vcl::VK_HOME || Key == vcl::VK_END ||
            Key == vcl::VK_PRIOR || Key == vcl::VK_NEXT)
            Key = 0;
    };
    // Letters need a filter of their own: the box picks an item by its first letter from the typed
    // character, which arrives here and not as one of the key codes tested above.
    comboModo->OnKeyPress = [this](rtl::TObject*, char32_t& Key) {
        if (!comboModo->DroppedDown()) Key = 0;
    };
}

// Builds a query owned by the screen from a statement given line by line, each entry becoming one
// line of its SQL. It is returned closed; parameters and opening are left to the caller.
db::TQuery* TF_eDoc_Base::ConsultaDaTela(const char* nome, std::initializer_list<const char*> linhas) {
    db::TQuery* q = Make<db::TQuery>(this, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// The coupon connection is freed with the screen.
TF_eDoc_Base::~TF_eDoc_Base() = default;

void TF_eDoc_Base::FormCreateBase() {
    // Copies the statement as it stands at this moment, so this method has to run after the
    // statement was filled in and before anything rewrites it.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL().Text();
    FSemControle = false;
    // The billing date settings go back to nothing here. parametroControleDataFaturamento
    // therefore has to be called after this method, or the values it stored are lost; the company
    // code it also stores is not reset.
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    TabSheetDFe->SetTabVisible(false);
}

void TF_eDoc_Base::MostraBotoesDaAba(vcl::TcxButton* monitoramento) {
    // The button depends on the current invoice row, with both ORIGEM and SITUACAO equal to "A".
    // Active and IsEmpty are tested first so that no field is read from a closed or empty query.
    // The answer holds for the row at the time of the call; another row needs another call.
    BtnCertificados->SetVisible(TabSheetNFe->TabVisible() && Q_NFe->Active() && !Q_NFe->IsEmpty() &&
                                Q_NFe->FieldByName("ORIGEM").AsString() == "A" &&
                                Q_NFe->FieldByName("SITUACAO").AsString() == "A");
    btnDocumentos->SetVisible(TabSheetNFe->TabVisible() || TabSheetRomaneio->TabVisible() ||
                              TabSheetViagem->TabVisible() || TabSheetCTe->TabVisible() || TabSheetNFSe->TabVisible());
    btnTermoCompromisso->SetVisible(TabSheetRomaneio->TabVisible());
    btnImprimeNota->SetEnabled(true);
    // Screens without a monitoring button pass null. The flag is set by LeParametrosEmpresa, so
    // that method has to run first for the button to follow the company's setting.
    if (monitoramento) monitoramento->SetVisible(utilizaSistemaMonitoramento);
}

void TF_eDoc_Base::parametroControleDataFaturamento(int pParametroDataFaturamento,
                                                    const std::string& pDataFaturamento, int pCodigoEmpresa) {
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

// The identifier decides whether queryAtiva may answer with the received documents; with any value
// other than kIdentificadorEntrada they are passed over.
void TF_eDoc_Base::fncSetIdentificador(const std::string& pIdentificador) { vIdentificador = pIdentificador; }

void TF_eDoc_Base::parametroControleCTe(double vEmitente_CTe) { FEmitente_CTe = vEmitente_CTe; }

void TF_eDoc_Base::exibirLog(const std::string& texto, vcl::TColor cor) {
    U_eDoc_Comum::ExibeLog(RichProgresso, texto, cor);
}

// The delimiter is the one LeParametrosEmpresa last read from the company's parameters, so that
// method should have run before a reply is checked here.
void TF_eDoc_Base::validaException(const std::string& retorno) { U_eDoc_Comum::ValidaException(retorno, delimitador); }

// Takes no delimiter, so unlike its two neighbours it does not depend on the company's parameters,
// and it gives the caller a result to test.
bool TF_eDoc_Base::validaExceptionSemRetornarExcecao(const std::string& retorno) {
    return U_eDoc_Comum::ValidaExceptionSemRetornarExcecao(retorno);
}

void TF_eDoc_Base::validaExceptionDocumento(const std::string& xml) {
    U_eDoc_Comum::ValidaExceptionDocumento(xml, delimitador);
}

// Returns the first query of the list that is open and has rows, whatever page is in front. With
// rows in both Q_Cte and Q_MDFe the answer is Q_Cte. The result is null when nothing qualifies, so
// callers must test it.
db::TQuery* TF_eDoc_Base::queryAtiva() {
    for (db::TQuery* q : {Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_Cte, Q_Viagem, Q_NFSe, Q_MDFe})
        if (q->Active() && !q->IsEmpty()) return q;
    if (vIdentificador == kIdentificadorEntrada && Q_NotasDestinadas->Active() && !Q_NotasDestinadas->IsEmpty())
        return Q_NotasDestinadas;
    return nullptr;
}

// The company comes from the current row of the active query. Zero stands for three cases alike:
// no active query, no CODIGO_EMPRESA column, and a null value. FindField is used because it
// returns null for a missing column, where FieldByName would raise an error.
double TF_eDoc_Base::EmpresaAtiva() {
    db::TQuery* q = queryAtiva();
    if (!q) return 0;
    db::TField* f = q->FindField("CODIGO_EMPRESA");
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Reloads both parameter queries for the company of the active row, so the grid's query has to be
// open before this is called. With no active query the company is 0 and the parameters are
// searched with that value.
void TF_eDoc_Base::LeParametrosEmpresa() {
    const double empresa = EmpresaAtiva();
    U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, empresa);
    // The query is closed before its parameter changes because an open one would keep the rows of
    // the previous company.
    Q_ParametrosVendas->Close();
    Q_ParametrosVendas->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_ParametrosVendas->Open();
    // Only the exact value 1 switches a setting on. A company without a parameter row gets false
    // for each flag read this way, so nothing carries over from the company read before.
    auto um = [this](const char* campo) {
        return !Q_ParametrosVendas->IsEmpty() && Q_ParametrosVendas->FieldByName(campo).AsInteger() == 1;
    };
    utilizaSistemaMonitoramento = um("UTILIZA_MONITORAMENTO_VIAGEM");
    utilizaIntegracaoSafeTrace = um("INTEGRA_SAFE_TRACE");
    // Unlike the two flags, the delimiter keeps its previous value when the company has no row.
    if (!Q_Parametros->IsEmpty()) delimitador = Q_Parametros->FieldByName("EDOC_DELIMITADOR").AsString();
}

bool TF_eDoc_Base::UtilizaNFe() {
    return !Q_ParametrosVendas->IsEmpty() && Q_ParametrosVendas->FieldByName("UTILIZA_NFE").AsInteger() == 1;
}

// Swaps the operations panel for the small print panel and shortens the form by the height of
// Panel1. With altura 700 and the panel at its initial 160, the form becomes 540 high; if
// ajustaCaixaMotivos has enlarged the panel to 212, it becomes 488. Hiding the panel does not
// change its Height, so the subtraction still works after it.
void TF_eDoc_Base::MostraPainelImpressao(int altura) {
    Panel1->SetVisible(false);
    pnlVerificaCertificado->SetVisible(false);
    Pnl_Impressao->SetVisible(true);
    Height = altura - Panel1->Height;
    BtnCancelaFormulario->SetEnabled(false);
}

// Undoes MostraPainelImpressao. altura is the full height, not the reduced one, so both methods
// are to be called with the same value.
void TF_eDoc_Base::MostraPainelOperacoes(int altura) {
    pnlVerificaCertificado->SetVisible(true);
    Panel1->SetVisible(true);
    Pnl_Impressao->SetVisible(false);
    Height = altura;
}

// Turns the shared frame into the manager of one document type: one tab header stays, and the
// buttons that make sense only for certain documents follow the tab. AbreAba calls this before it
// opens the query, so nothing here may rely on rows being loaded.
void TF_eDoc_Base::MostraAba(vcl::TTabSheet* aba) {
    for (int i = 0; i < PageControl1->PageCount(); ++i) {
        auto* p = PageControl1->Pages(i);
        p->SetTabVisible(p == aba);
    }
    // Set after the loop because hiding the header of the page in front can make the control move
    // to another page.
    PageControl1->SetActivePage(aba);
    // The Excel export is of the loading-list grid: no other entry offers it.
    btnExportaRomaneioExcel->SetVisible(aba == TabSheetRomaneio);
    // Delivery receipts are of invoices: the single one and the loading list's.
    btnComprovante->SetVisible(aba == TabSheetNFe || aba == TabSheetRomaneio);
    MostraBarraSelecao(aba);
    // A received document hides the operations group when the form shows:
    // its print label and three buttons stand on the panel then, at the
    // left, and go back into the group for every other document.
    const bool recebido = aba == TabSheetDFe;
    // This has to come before posicionarBotoesImpressao. It puts the label back at 273 for
    // ordinary documents, and that Left is the starting point handed to the positioning; in the
    // opposite order the label might still carry its received-document place, 14.
    ColocaGrupoImpressao(recebido);
    // Each screen orders its print buttons as its tab changes place them, so
    // a button stands where it stood before the clerk visited another tab.
    if (!recebido) posicionarBotoesImpressao(LblDanfeDacte->Left);
}

void TF_eDoc_Base::MostraBarraSelecao(vcl::TTabSheet* aba) {
    // The bar with the select, clear and invert buttons is left out on these two tabs. On the NFe
    // tab selecionarNFe takes the current row, not the marks.
    Panel4->SetVisible(aba != TabSheetNFe && aba != TabSheetDFe);
    // The two observation buttons share one place, each its own grid's. The
    // invoices' billing undo walks loading-list rows, the CT-e's the CT-e of
    // a trip: neither acts on any other grid.
    btnObservacoesRomaneio->SetVisible(aba == TabSheetRomaneio);
    btnObservacoesCompraGado->SetVisible(aba == TabSheetOrdemCompra);
    btnDesfazer->SetVisible(aba == TabSheetRomaneio);
    btnDesfazerFaturamentoCTe->SetVisible(aba == TabSheetCTe || aba == TabSheetViagem);
}

// Moves the print label and three buttons between the group box and the panel. Positions and
// widths are set from fixed values on every call, so repeated calls or switching back and forth do
// not make the controls drift.
void TF_eDoc_Base::ColocaGrupoImpressao(bool noPainel) {
    vcl::TWinControl* dono = noPainel ? static_cast<vcl::TWinControl*>(Panel1) : GroupBoxEdoc;
    // Top counts from the parent's edge, so a control leaving the group must add the group's own
    // offset to keep its height on the screen: with the group at 2, a button at 32 goes to 34 on
    // the panel.
    const int deslocamento = noPainel ? GroupBoxEdoc->Top : 0;
    // The columns are the left edge in the group, the left edge for received documents, the top,
    // and the two widths. On the panel the export button shrinks from 84 to 75, and the buttons
    // stand at 11, 90 and 169, each 79 after the last.
    const struct {
        vcl::TControl* controle;
        int esquerda, esquerdaRecebido, topo, largura, larguraRecebido;
    } posicoes[] = {{LblDanfeDacte, 273, 14, 16, LblDanfeDacte->Width, LblDanfeDacte->Width},
                    {btnImprime, 274, 11, 32, 75, 75},
                    {btnPreview, 351, 90, 32, 75, 75},
                    {btnExporta, 604, 169, 32, 84, 75}};
    for (const auto& p : posicoes) {
        // The parent changes first, since the coordinates that follow are meant relative to the
        // new one.
        p.controle->SetParent(dono);
        p.controle->Left = noPainel ? p.esquerdaRecebido : p.esquerda;
        p.controle->Top = p.topo + deslocamento;
        p.controle->Width = noPainel ? p.larguraRecebido : p.largura;
    }
}

// Collects the chosen documents in the IN lists and reopens Q_NFeSelecionada. The NFe and NFSe
// tabs contribute their current row, while the purchase-order and loading-list tabs leave the
// filling to their own methods. The returned query belongs to the screen: the caller must not free
// it, should expect that it may be empty, and loses its rows at the next call.
db::TQuery* TF_eDoc_Base::selecionarNFe() {
    U_KORVA::LimpaClausulaIn(1);
    // List 10 is emptied although only the NFSe branch fills it here; otherwise instalments of an
    // earlier selection would remain beside a new one.
    U_KORVA::LimpaClausulaIn(10);
    // The screen's own document tab, whichever page (trips, manifests) is in front.
    vcl::TTabSheet* aba = nullptr;
    // The first visible header in this order wins. After MostraAba at most one is visible, so the
    // order matters only if a screen shows several of them.
    for (vcl::TTabSheet* t : {TabSheetNFe, TabSheetNFSe, TabSheetOrdemCompra, TabSheetRomaneio})
        if (!aba && t->TabVisible()) aba = t;
    if (aba == TabSheetNFe && Q_NFe->Active() && !Q_NFe->IsEmpty()) {
        U_KORVA::InsereClausulaIn(1, Q_NFe->FieldByName("ID_NOTA_FISCAL").AsFloat());
    } else if (aba == TabSheetNFSe && Q_NFSe->Active() && !Q_NFSe->IsEmpty()) {
        U_KORVA::InsereClausulaIn(1, Q_NFSe->FieldByName("ID_NOTA_FISCAL").AsFloat());
        // Every instalment of the invoice, not only the one its row shows:
        // the slips of an invoice go out together.
        auto titulos = NovaConsulta({"SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER",
                                     " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"});
        // The instalments hang on SEQUENCIAL_NOTA_SAIDA, a different key from the ID_NOTA_FISCAL
        // put in list 1, and the invoice's row carries both.
        titulos->ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(Q_NFSe->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        // An invoice with three instalments adds three ids to list 10; one without any adds none.
        for (titulos->Open(); !titulos->Eof(); titulos->Next()) U_KORVA::InsereClausulaIn(10, titulos->Fields(0).AsFloat());
    } else if (aba == TabSheetOrdemCompra) {
        selecionarNotasOrdemCompra();
    } else if (aba == TabSheetRomaneio) {
        selecionarNotasRomaneio();
    }
    // Closed and opened again so that the query runs anew after the lists were filled; left open,
    // it would still show the earlier selection.
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

// The CT-e counterpart of selecionarNFe. It goes by the page in front, not by header visibility,
// and treats any page other than the CT-e tab as the trips.
db::TQuery* TF_eDoc_Base::selecionarCTe() {
    U_KORVA::LimpaClausulaIn(1);
    if (PageControl1->ActivePage() == TabSheetCTe) selecionarCTeAvulsoMarcados();
    else selecionarViagensMarcadas();
    Q_CTeSelecionado->Close();
    // A query with no statement is returned closed, so callers should check Active before reading
    // fields.
    if (Q_CTeSelecionado->SQL().Count() > 0) Q_CTeSelecionado->Open();
    return Q_CTeSelecionado;
}

// Shows the tab, runs its query afresh and tells whether there is anything to work on. The tab is
// shown first, so it is in front even when the answer is false. A missing statement and an empty
// result lead to the same warning.
bool TF_eDoc_Base::AbreAba(vcl::TTabSheet* aba, db::TQuery* q, const char* aviso) {
    MostraAba(aba);
    q->Close();
    if (q->SQL().Count() > 0) q->Open();
    if (q->Active() && !q->IsEmpty()) return true;
    vcl::MessageDlg(aviso, vcl::mtWarning, {vcl::mbOK});
    return false;
}

// Runs after each opening of the invoice or purchase-order query. Casting a missing field gives
// null, so a dataset without VALOR_TOTAL, or with a non-numeric one, is skipped. Under Brazilian
// separators the format shows 1234.5 as 1.234,50.
void TF_eDoc_Base::Q_NFeAfterOpen(db::TDataSet& DataSet) {
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("VALOR_TOTAL"))) f->DisplayFormat = "#,0.00";
    // A company without NF-e prints its invoices on paper forms: there 'A'
    // means printed, not authorised. Decided when shown, since the
    // company's parameters open after the grid's query.
    db::TField* situacao = DataSet.FindField("SITUACAO");
    // Only the displayed text changes; the field's value stays as stored. "Impressa" needs three
    // things together: status "A", the sales parameters already open, and a company not using
    // NF-e. Until the parameters open, the stored description is shown, so the text is not decided
    // on a setting that has not been read. The handler reads SITUACAO through a pointer to the
    // field of the same dataset, which gives the status of the row being drawn.
    if (db::TField* descricao = DataSet.FindField("SITUACAO_NOTA"); descricao && situacao)
        descricao->OnGetText = [this, situacao](db::TField& campo, std::string& texto, bool) {
            texto = situacao->AsString() == "A" && Q_ParametrosVendas->Active() && !UtilizaNFe() ? "Impressa"
                                                                                                  : campo.AsString();
        };
}

// The list covers the amount columns under the different names the statements may give them; names
// absent from the opened dataset are skipped.
void TF_eDoc_Base::Q_CteAfterOpen(db::TDataSet& DataSet) {
    for (const char* campo : {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(campo))) f->DisplayFormat = "#,0.00";
}

// The list is cleared first, so calling this for another company does not pile up reasons. The box
// is fitted last because its size depends on the items now in it.
void TF_eDoc_Base::carregarMotivosContingencia(const std::string& motivos) {
    ComboBoxMotivoContingencia->Items.Clear();
    AdicionaMotivosContingencia(*ComboBoxMotivoContingencia, motivos);
    ajustaCaixaMotivos();
}

// The row beside the mode box ends at the window's edge: a reason longer
// than the box holds takes a row of its own under the mode box, the panel
// (and the cancellation group under that row) moving down by it.
void TF_eDoc_Base::ajustaCaixaMotivos() {
    using vcl::TControl;
    TControl* caixa = GroupBoxMotivoContingencia;
    TControl* combo = ComboBoxMotivoContingencia;
    // The original bounds are recorded once and each later call computes from them. Reading the
    // current bounds instead would push the panel and the cancellation group further down on every
    // call.
    if (!linhaMotivos_)
        linhaMotivos_ = LinhaMotivos{caixa->Left,   caixa->Top,     caixa->Width,          caixa->Height,
                                     combo->Width, Panel1->Height, GroupCancelamento->Top};
    const LinhaMotivos& d = *linhaMotivos_;
    // A drop-down box shows its text beside the arrow.
    constexpr int kSeta = 34;
    // The widest reason decides. An empty list leaves 0 and so keeps the normal layout.
    int texto = 0;
    for (int i = 0; i < ComboBoxMotivoContingencia->Items.Count(); ++i)
        texto = std::max(texto, vcl::ScreenTextWidth(combo, ComboBoxMotivoContingencia->Items[i]));
    // What the group box needs beyond its combo: 155 - 143 = 12 with the initial bounds. A text of
    // up to 143 - 34 = 109 pixels then fits beside the mode box.
    const int margem = d.largura - d.larguraCombo;
    if (texto + kSeta <= d.larguraCombo) {
        // All four measures are restored, so a company with short reasons undoes the enlarged
        // layout left by one with long ones.
        caixa->SetBounds(d.esquerda, d.topo, d.largura, d.altura);
        combo->Width = d.larguraCombo;
        Panel1->Height = d.alturaPainel;
        GroupCancelamento->Top = d.topoCancelamento;
        return;
    }
    const int esquerda = comboModo->Left;
    // The box is as wide as the text needs but stops 4 pixels before the window's edge. From 708
    // in a client area of 997 there are 285 pixels: a text of 200 needs 200 + 34 + 12 = 246 and
    // gets it, while one of 300 would need 346 and is held to 285.
    const int largura = std::min(texto + kSeta + margem, ClientArea().Width() - 4 - esquerda);
    // One more row is the box height plus a gap of 2, so 52 here: the box moves from 60 to 112,
    // the panel grows from 160 to 212, and the cancellation group goes from 112 to 164, just under
    // the box.
    const int linha = d.altura + 2;
    caixa->SetBounds(esquerda, d.topo + linha, largura, d.altura);
    combo->Width = largura - margem;
    Panel1->Height = d.alturaPainel + linha;
    GroupCancelamento->Top = d.topoCancelamento + linha;
}

// Uses the row that LeParametrosEmpresa loaded, so it belongs after that call. A company without
// parameters gets an emptied list, not the reasons of the previous one.
void TF_eDoc_Base::carregarMotivosDaEmpresa() {
    carregarMotivosContingencia(
        Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
}

void TF_eDoc_Base::AdicionaMotivosContingencia(vcl::TComboBox& combo, const std::string& motivos) {
    // Reasons are separated by semicolons, and blank pieces are dropped after trimming: "Sem
    // internet; ; Falha de energia" yields two items.
    for (const std::string& m : U_KORVA::SeparaTexto(motivos, ";")) {
        std::string t = rtl::Trim(m);
        if (!t.empty()) combo.Items.Add(t);
    }
    // No reason is preselected, so one has to be picked deliberately before motivoContingencia
    // returns it.
    combo.SetItemIndex(-1);
}

std::string TF_eDoc_Base::motivoContingencia() { return ComboBoxMotivoContingencia->Text(); }

// Looks up the pending contingency documents for the given emission form and the active row's
// company. Q_Parametros is expected to have been loaded for that same company.
void TF_eDoc_Base::TrataIndicadoresContingencia(const TFormaEmissao& forma) {
    U_eDoc_Comum::TrataIndicadoresContingencia(forma.codigo, *Q_Parametros, EmpresaAtiva(), lblTextoDocumentosPendentes,
                                               pnlAlerta);
}

// The button is made by the screen that uses it; this frame only keeps the pointer and attaches
// its hint and click. Any control will do, since the parameter is a plain TControl.
void TF_eDoc_Base::ligarBotaoContingencia(vcl::TControl* botao) {
    btnContingencia = botao;
    btnContingencia->Hint = "Visualizar e Transmitir Documentos EPEC não Autorizados";
    btnContingencia->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnContingenciaClick);
}

void TF_eDoc_Base::btnContingenciaClick(rtl::TObject*) {
    TFormaEmissao forma;
    formaEmissaoNFeEscolhida(forma);
    // The description is compared in upper case, so "Normal" passes. In any other mode the click
    // ends with EAbort, which in the VCL stops the operation without a second message after the
    // warning.
    if (rtl::UpperCase(forma.descricao) != "NORMAL") {
        vcl::MessageDlg("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique",
                        vcl::mtWarning, {vcl::mbOK});
        throw rtl::EAbort();
    }
    vcl::CreateForm<TF_eDocContingenciaEPEC>(this, F_eDocContingenciaEPEC);
    // The destructor releases the form even when ShowModal ends with an exception. It tests the
    // global pointer first because the form may already be gone, and Release, unlike a direct
    // delete, waits until the form's pending messages are handled.
    struct Libera {
        ~Libera() {
            if (F_eDocContingenciaEPEC) F_eDocContingenciaEPEC->Release();
        }
    } libera;
    F_eDocContingenciaEPEC->ShowModal();
}

// Items whose attached object is the number 1 cannot be chosen while vPermiteContigenciaFSDA is
// off. Tag holds the last accepted index: from item 0, picking a barred item 1 jumps back to 0,
// while picking an open item 2 stores 2. The object is a number kept in a pointer slot and must
// not be dereferenced.
void TF_eDoc_Base::comboModoChange(rtl::TObject*) {
    if (vPermiteContigenciaFSDA) return;
    const int i = comboModo->ItemIndex();
    if (i >= 0 && reinterpret_cast<intptr_t>(comboModo->Items.Objects(i)) == 1)
        comboModo->SetItemIndex(int(comboModo->Tag));
    else
        comboModo->Tag = i;
}

// The answer is ignored here because ConfirmaMudancaModo has already put the old mode back when
// the user refuses.
void TF_eDoc_Base::comboModoCloseUp(rtl::TObject*) { ConfirmaMudancaModo(); }

// Returns true only for an explicit Yes. With no item selected it returns false without asking. A
// barred FS-DA item does not return at all: the box goes to item 0, a warning is shown and EAbort
// is thrown, so callers must not count on a false in that case.
bool TF_eDoc_Base::ConfirmaMudancaModo() {
    const int i = comboModo->ItemIndex();
    if (i < 0) return false;
    // The FS-DA item is the second of the CT-e list and of the server's lists, but the native NF-e
    // list has SVC there: the item is known by its text, so SVC stays open to such a company.
    if (!vPermiteContigenciaFSDA && rtl::Pos("FS-DA", comboModo->Items[i]) == 1) {
        comboModo->SetItemIndex(0);
        vcl::MessageDlg("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.", vcl::mtWarning, {vcl::mbOK});
        throw rtl::EAbort();
    }
    if (vcl::MessageDlg("Deseja realmente mudar o Modo de Transmissão?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) == vcl::mrYes)
        return true;
    VoltaModoEmVigor();
    return false;
}

// Taken as the list opens, before a choice can change the index, since this is the value a refusal
// goes back to.
void TF_eDoc_Base::comboModoDropDown(rtl::TObject*) { FModoEmVigor = comboModo->ItemIndex(); }

void TF_eDoc_Base::VoltaModoEmVigor() {
    // The check covers -1, when nothing was selected as the list opened, and a list refilled since
    // with fewer items, where the remembered index may no longer exist.
    if (FModoEmVigor >= 0 && FModoEmVigor < comboModo->Items.Count()) comboModo->SetItemIndex(FModoEmVigor);
}

// Ends the waiting time of the status button: it can be pressed again, and the timer stops itself
// so that it does not fire every three minutes.
void TF_eDoc_Base::TimerAtualizaStatusTimer(rtl::TObject*) {
    btnAtualizaStatus->SetEnabled(true);
    TimerAtualizaStatus->SetEnabled(false);
}
