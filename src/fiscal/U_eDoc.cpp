// The manager-server screen's frame: its creation and showing, the entry
// operations, the selections, the status and mode display and the mode
// combo.
#include "fiscal/U_eDoc.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// The instance whose dialog is running. The entry methods set it just before ShowModal, except in
// the received-document view of gerenciarNFe, which opens without touching it.
TF_eDoc* F_eDoc = nullptr;

namespace U_eDoc {

// One set of answers for the whole program, so values written for one cancellation stay readable
// until dadosCancelamento or esquecerRespostasCancelamento overwrites them.
TDadosCancelamento DadosCancelamento;

// Overwrites the six answers in one call, with `cancelamento_nota` landing in `confirmado`. The
// per-document flag and the two server messages are not touched, so whoever sets the flag must
// also clear it.
void dadosCancelamento(const std::string& justificativa, const std::string& motivo, int reimprime,
                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) {
    DadosCancelamento.justificativa = justificativa;
    DadosCancelamento.motivo = motivo;
    DadosCancelamento.reimprime = reimprime;
    DadosCancelamento.id_recepcao_produto = id_recepcao_produto;
    DadosCancelamento.sequencial_pedido_destino = sequencial_pedido_destino;
    DadosCancelamento.confirmado = cancelamento_nota;
}

// Goes through the common setter, which also turns `confirmado` off. The per-document flag needs
// its own line because the setter leaves it alone, and the server messages survive so they can
// still be read after the run.
void esquecerRespostasCancelamento() {
    dadosCancelamento("", "", 0, 0, 0, false);
    DadosCancelamento.vVariosDocumentosComLeitor = false;
}

}  // namespace U_eDoc

// The base constructor comes first because the controls made here are placed in its group box and
// panels and change its grid. Queries and child components follow, and this class's own events are
// bound at the end.
TF_eDoc::TF_eDoc(rtl::TComponent* AOwner) : TF_eDoc_Base(AOwner) {
    using namespace vcl;
    SetName("F_eDoc");
    IdHTTP1 = Make<net::TIdHTTP>(this, "IdHTTP1").Get();
    IdHTTP1->Request.Accept = "*/*";
    IdHTTP1->Request.UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    IdHTTP1->Request.ContentLanguage = "pt-br";
    IdHTTP1->Request.ContentEncoding = "UFT-8";
    IdHTTP1->Request.ContentType = "text/html";
    IdHTTP1->AllowCookies = true;
    btnEncerra = Make<TcxButton>(this, GroupBoxEdoc, "btnEncerra").Caption("Encerra").Bounds(502, 78, 84, 25);
    BtnMonitoramento =
        Make<TcxButton>(this, GroupBoxEdoc, "BtnMonitoramento").Caption("Monitoramento").Bounds(588, 78, 104, 25);
    BtnMonitoramento->OnClick = rtl::Bind(static_cast<TF_eDoc_Base*>(this), &TF_eDoc_Base::BtnMonitoramentoClick);
    ligarBotaoContingencia(
        Make<TSpeedButton>(this, pnlAlerta, "btnContingencia").Caption("Transmitir").Bounds(600, 0, 84, 24).Get());
    btnExportaRomaneioExcel->OnClick =
        rtl::Bind(static_cast<TF_eDoc_Base*>(this), &TF_eDoc_Base::btnExportaRomaneioExcelClick);
    // This screen keeps no pending-slip counter on its loading-list grid; the
    // column stays hidden so the grid's other columns keep their places.
    DBTVRomaneio->GetColumnByFieldName("QUANTIDADE_BOLETOS_PENDENTES")->Visible = false;
    // The print preference belongs to the e-Doc group: hidden with it while
    // the server cannot be reached.
    GroupBoxEdoc->Height = 140;
    CheckUtilizaImpressaoEdoc = Make<TCheckBox>(this, GroupBoxEdoc, "CheckUtilizaImpressaoEdoc")
                                    .Caption("Utilizar Gerenciador eDoc")
                                    .Pos(8, 112);
    ComboBoxImpressoras = Make<TComboBox>(this, GroupBoxEdoc, "ComboBoxImpressoras").Bounds(190, 110, 220, 21);
    ComboBoxImpressoras->Style = csDropDownList;
    // This entry has to stay at index 0: impressoraEdoc writes no printer line while the first
    // item is chosen, which leaves the print to the server's default printer.
    ComboBoxImpressoras->Items.Add("Impressora Padrão eDoc");
    SetActiveControl(btnAtualizaStatus);
    SqlParametrosPlugBoleto();
    CriaComponentesDesfazer();
    CriaComponentesCancelamento();
    CriaComponentesMDFeServidor();
    CriaComponentesEmailServidor();
    // The cancellation dialog writes its per-invoice answers into the rows.
    Q_NFeSelecionada->SetCachedUpdates(true);
    CriaConsultasEmailCTe();
    CriaConsultasGruposTX2(true);
    CriaConsultasNFeTX2(true);

    // Bound after the controls and queries have been made, so none of these handlers can run
    // against a half-built screen.
    OnCreate = rtl::Bind(this, &TF_eDoc::FormCreate);
    OnShow = rtl::Bind(this, &TF_eDoc::FormShow);
    OnCloseQuery = rtl::Bind(this, &TF_eDoc::FormCloseQuery);
    CheckUtilizaImpressaoEdoc->OnClick = rtl::Bind(this, &TF_eDoc::CheckUtilizaImpressaoEdocClick);
    ComboBoxImpressoras->OnCloseUp = rtl::Bind(this, &TF_eDoc::ComboBoxImpressorasCloseUp);
    TimerStandBy->OnTimer = rtl::Bind(this, &TF_eDoc::TimerStandByTimer);
    btnAtualizaStatus->OnClick = rtl::Bind(this, &TF_eDoc::btnAtualizaStatusClick);
    btnEnvia->OnClick = rtl::Bind(this, &TF_eDoc::btnEnviaClick);
    btnResolve->OnClick = rtl::Bind(this, &TF_eDoc::btnResolveClick);
    comboModo->OnCloseUp = rtl::Bind(this, &TF_eDoc::comboModoCloseUpServidor);
    FCodificaModoNFCe = true;
}

TF_eDoc::~TF_eDoc() {
    // Only the instance the global points to may clear it; destroying another one must not take
    // the pointer away from the screen in use.
    if (F_eDoc == this) F_eDoc = nullptr;
}

void TF_eDoc::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    FormCreateBase();
}

// Runs inside ShowModal, so the entry method has already chosen the tab, opened its query and set
// FVisaoRecebidos, which this handler relies on.
void TF_eDoc::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta->SetVisible(false);
    pnlAlerta->SetEnabled(false);
    carregarPreferenciasImpressao();
    consultarModoManager();
    // A received document is only looked at here, so the emission group is hidden and the button
    // layout, EPEC control, contingency indicators and FS-DA permission are skipped.
    if (FVisaoRecebidos) {
        GroupBoxEdoc->SetVisible(false);
        return;
    }
    MostraBotoesDaAba(BtnMonitoramento);
    HabilitarControleContingenciaEPEC(true);
    TFormaEmissao forma;
    // Has to follow consultarModoManager, which puts the server's mode into the combo this call
    // reads; taken earlier, the indicators would reflect the combo's previous item.
    formaEmissaoAtual(forma);
    TrataIndicadoresContingencia(forma);
    AplicaPermissaoFSDA();
}

// This screen takes the CT-e emitter through parametroControleCTe only; the
// interface call is the native screen's.
void TF_eDoc::fncSetEmitenteCTe(double) {}

// ---- entry operations ----------------------------------------------------------------

TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal) {
    // Stays as constructed on the received-document and no-rows paths. Only a full run fills it,
    // after the dialog has closed.
    TNFe r;
    // The destructor turns both flags off on every way out, including early returns and
    // exceptions, so one invoice's flags never reach the next entry.
    struct Limpa {
        TF_eDoc* f;
        ~Limpa() { f->V_ExistGuiaRecolhimento = f->V_ValidaSigSifApuracaoFechamentoAbate = false; }
    } limpa{this};
    FVisaoRecebidos = false;
    MostraAba(TabSheetNFe);
    Q_NFe->Close();
    Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    Q_NFe->Open();
    // Opened only for the inbound identifier, with the same invoice id. The ESPECIE that chooses
    // the labels of the received view is read from this set.
    if (vIdentificador == kIdentificadorEntrada) {
        Q_NotasDestinadas->Close();
        Q_NotasDestinadas->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
        Q_NotasDestinadas->Open();
    }
    LeParametrosEmpresa();
    if (modoDFeImportado()) {
        // Must be set before ShowModal, because FormShow reads it to decide whether to stop after
        // the mode query.
        FVisaoRecebidos = true;
        MostraAba(TabSheetDFe);
        comboModo->SetEnabled(false);
        Panel1->SetVisible(true);
        pnlVerificaCertificado->SetVisible(false);
        Pnl_Impressao->SetVisible(false);
        GroupCancelamento->SetVisible(false);
        for (vcl::TcxButton* b : {btnEnvia, btnResolve, btnCancela, btnInutiliza, btnReenvia, btnComprovante,
                                  btnDocumentos, BtnCertificados, btnTermoCompromisso, btnExportaRomaneioExcel,
                                  btnEncerra, BtnMonitoramento})
            b->SetVisible(false);
        // Exactly "CTE" gives the DACTE label and the CTe tab caption; any other value is shown as
        // an NF-e.
        const bool cte = Q_NotasDestinadas->FieldByName("ESPECIE").AsString() == "CTE";
        LblDanfeDacte->SetCaption(cte ? "DACTE" : "DANFE");
        TabSheetDFe->SetCaption(cte ? " CTe " : " NFe ");
        if (UtilizaNFe()) {
            // Null leaves the company's CNPJ out of the cookie, as no emitter is chosen for this
            // view.
            configurarManagerEdoc(rtl::Variant::Null());
            Pnl_Impressao->SetVisible(false);
            Height = 531;
        }
        ShowModal();
        return r;
    }
    // Tested only after the received view has had its turn, so an empty Q_NFe does not keep a
    // received document from being shown.
    if (Q_NFe->IsEmpty()) {
        vcl::MessageDlg(kSemDocumentos, vcl::mtWarning, {vcl::mbOK});
        return r;
    }
    // A company without NF-e gets the print panel and no server preparation. Otherwise the
    // certificate, reasons and modes are prepared before the operations panel appears.
    if (!UtilizaNFe()) {
        MostraPainelImpressao(607);
    } else {
        prepararEntradaNFe();
        MostraPainelOperacoes(605);
    }
    GroupCancelamento->SetVisible(Q_NFe->FieldByName("SITUACAO").AsString() == "C");
    V_ExistGuiaRecolhimento = guiaRecolhimentoDaNota(Q_NFe->FieldByName("ID_NOTA_FISCAL").AsFloat());
    F_eDoc = this;
    ShowModal();
    // Taken from the query's current row once the dialog has closed, not from the argument, so the
    // caller receives the number and situation that row holds at the end of the run.
    r.id_nota = int(Q_NFe->FieldByName("ID_NOTA_FISCAL").AsInteger());
    r.situacao = Q_NFe->FieldByName("SITUACAO").AsString();
    r.descricao_situacao = Q_NFe->FieldByName("SITUACAO_NOTA").AsString();
    return r;
}

void TF_eDoc::gerenciarRomaneio() {
    // Key 14 is emptied and the queries closed on every way out, the queries
    // also when emptying the key fails; the entry's own error (if any) is
    // the one the caller gets, else that of the clean-up.
    rtl::TFinally fecha([this] { U_KORVA::FechaQueries(this); });
    // Declared after `fecha` and therefore run before it: the key is emptied first, then the
    // queries are closed.
    rtl::TFinally limpa([] { U_KORVA::LimpaClausulaIn(14); });
    FVisaoRecebidos = false;
    MostraAba(TabSheetRomaneio);
    // Opening on the tab shows what switching back to it shows (no manifest
    // closing, the same print label).
    mostrarBotoesRomaneio();
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    LeParametrosEmpresa();
    // Leaves without a message, unlike the other entries; the two clean-ups above still run.
    if (Q_Romaneio->IsEmpty()) return;
    if (!UtilizaNFe()) {
        MostraPainelImpressao(607);
    } else {
        prepararEntradaNFe();
        MostraPainelOperacoes(600);
    }
    // The first list's lookups: opening the grid does not count as scrolling to it.
    Q_Romaneio->First();
    const int romaneio = int(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsInteger());
    verificarViagemRomaneio(romaneio);
    verificarMDFeRomaneioViagem(romaneio, 0);
    F_eDoc = this;
    ShowModal();
}

void TF_eDoc::gerenciarOrdemCompra(int id_ordem_compra) {
    // The same guard as in gerenciarNFe: both flags go off however the method ends.
    struct Limpa {
        TF_eDoc* f;
        ~Limpa() { f->V_ExistGuiaRecolhimento = f->V_ValidaSigSifApuracaoFechamentoAbate = false; }
    } limpa{this};
    FVisaoRecebidos = false;
    MostraAba(TabSheetOrdemCompra);
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("id_ordem_compra_gado").SetAsFloat(id_ordem_compra);
    Q_OrdemCompra->Open();
    if (Q_OrdemCompra->IsEmpty()) {
        vcl::MessageDlg(kSemDocumentos, vcl::mtWarning, {vcl::mbOK});
        return;
    }
    LeParametrosEmpresa();
    prepararEntradaNFe();
    // Both flags are worked out from the order before the dialog opens and hold only while it
    // runs, since `limpa` clears them on return.
    V_ValidaSigSifApuracaoFechamentoAbate = PossuiApuracaoAbateFechada(id_ordem_compra);
    V_ExistGuiaRecolhimento = possuiGuiaRecolhimentoOrdemCompra(id_ordem_compra, EmpresaAtiva());
    F_eDoc = this;
    ShowModal();
}

namespace {

// Reads the current row, which is the first one right after opening. A field the query lacks and a
// null field both give Null, so configurarManagerEdoc sends no CNPJ; an empty text that is not
// null is passed on as text.
rtl::Variant Emitente(db::TQuery* q, const char* campo) {
    db::TField* f = q->FindField(campo);
    return f && !f->IsNull() ? rtl::Variant(f->AsString()) : rtl::Variant::Null();
}

}  // namespace

// CT-e and trips: the server login of the first CT-e's emitter, the
// company's reasons and the CT-e modes.
bool TF_eDoc::abrirAbaCTe(vcl::TTabSheet* aba, db::TQuery* q, const char* aviso) {
    FVisaoRecebidos = false;
    LblDanfeDacte->SetCaption("DACTE");
    // Without rows AbreAba has already shown the warning, and the method stops before anything is
    // asked of the server.
    if (!AbreAba(aba, q, aviso)) return false;
    // The client must point at the emitter's server first, because the certificate check that
    // follows asks that server for the due date.
    configurarManagerEdoc(Emitente(q, "CNPJ"));
    VerificaVencimentoCertificado("cte");
    carregarMotivosDaEmpresa();
    carregarModosCTe();
    return true;
}

// The global is set only once the tab has rows, so a refused opening leaves the previous value in
// place.
void TF_eDoc::gerenciarCTe() {
    if (!abrirAbaCTe(TabSheetCTe, Q_Cte, kSemDocumentos)) return;
    F_eDoc = this;
    ShowModal();
}

void TF_eDoc::gerenciarViagem() {
    if (!abrirAbaCTe(TabSheetViagem, Q_Viagem, "Nenhum documento eletrônico a ser gerenciado")) return;
    F_eDoc = this;
    ShowModal();
}

void TF_eDoc::gerenciarMDFe() {
    FVisaoRecebidos = false;
    if (!AbreAba(TabSheetMDFe, Q_MDFe, kSemDocumentos)) return;
    // The manifest query names its emitter column differently from the CT-e ones. Certificate,
    // reasons and modes are not loaded here because prepararAbaMDFe does it, and it needs the
    // client already configured.
    configurarManagerEdoc(Emitente(Q_MDFe, "EMITENTE_CNPJ"));
    prepararAbaMDFe();
    F_eDoc = this;
    ShowModal();
}

void TF_eDoc::gerenciarNFSe(int id_nota_fiscal) {
    FVisaoRecebidos = false;
    // The id is set only when the query has SQL that declares this parameter; a text without it is
    // opened as it stands.
    if (Q_NFSe->SQL().Count() > 0 && Q_NFSe->Params().FindParam("id_nota_fiscal"))
        Q_NFSe->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    if (!AbreAba(TabSheetNFSe, Q_NFSe, kSemDocumentos)) return;
    configurarManagerEdoc(rtl::Variant::Null());
    VerificaVencimentoCertificado("nfse");
    carregarMotivosDaEmpresa();
    LeParametrosEmpresa();
    if (!UtilizaNFe()) {
        MostraPainelImpressao(607);
    } else {
        Panel1->SetVisible(true);
        Pnl_Impressao->SetVisible(false);
        Height = 600;
    }
    // Loaded after either panel choice, so the combo has its NFS-e mode also when only printing is
    // offered.
    modosNFSe();
    F_eDoc = this;
    ShowModal();
}

// ---- status and modes ------------------------------------------------------------------

namespace {

// The text between `de` (after `salto` more characters) and `ate`, with
// bars and semicolons as blanks, trimmed; "" when `de` is absent.
std::string Trecho(const std::string& texto, const std::string& de, const std::string& ate, int salto = 0) {
    // Positions count from 1 and 0 means absent. With "AMBIENTE=1|MODOATUAL=Normal", `de`
    // "AMBIENTE=" and `ate` "MODOATUAL", the rest starts at character 10, is cut to "1|" and ends
    // as "1".
    const int a = rtl::Pos(de, texto);
    if (a == 0) return {};
    std::string resto = rtl::Copy(texto, a + rtl::Length(de) + salto);
    // Searched only in what follows `de`, so an earlier occurrence does not count. When `ate` is
    // missing the text runs to its end.
    const int b = rtl::Pos(ate, resto);
    if (b > 0) resto = rtl::Copy(resto, 1, b - 1);
    for (char& c : resto)
        if (c == '|' || c == ';') c = ' ';
    return rtl::Trim(resto);
}

}  // namespace

// Each label ends where the next marker begins, so this relies on the answer's order: AMBIENTE,
// MODOATUAL, SCAN, NORMAL, then the statistics heading. The two service labels skip three
// characters after their marker, and a missing marker empties its label.
void TF_eDoc::exibirRotulosStatus(const std::string& t) {
    lblAmbiente->SetCaption(Trecho(t, "AMBIENTE=", "MODOATUAL"));
    lblScan->SetCaption(Trecho(t, "SCAN=", "NORMAL=", 3));
    lblSefaz->SetCaption(Trecho(t, "NORMAL=", "[Estatística]", 3));
}

// Line breaks become blanks first, so an answer spread over lines is cut like a single one. An
// answer holding "MODOATUAL=SVCRS SCAN=" yields "SVCRS", which selects item 2 and shows the reason
// group. The word is returned as received, even when no item matches it.
std::string TF_eDoc::validarStatus(const std::string& retorno) {
    std::string t;
    for (char c : retorno) t += c == '\r' || c == '\n' ? ' ' : c;
    t = rtl::Trim(t);
    exibirRotulosStatus(t);
    const std::string modo = Trecho(t, "MODOATUAL=", "SCAN=");
    const int item = itemModo(modo);
    // An unknown word gives -1 and leaves both the combo and the reason group as they were. The
    // upper bound matters when the loaded list is shorter than the item number.
    if (item >= 0 && item < comboModo->Items.Count()) comboModo->SetItemIndex(item);
    if (item >= 0) GroupBoxMotivoContingencia->SetVisible(item != 0);
    return modo;
}

// Compares without regard to case. SVCAN and SVCRS share item 2 because the NF-e list holds just
// one national contingency there, the company's own.
int TF_eDoc::itemModo(const std::string& modo) {
    if (rtl::SameText(modo, "Normal")) return 0;
    if (rtl::SameText(modo, "FSDA") || rtl::SameText(modo, "FS")) return 1;
    if (rtl::SameText(modo, "SVCAN") || rtl::SameText(modo, "SVCRS")) return 2;
    if (rtl::SameText(modo, "EPEC")) return 3;
    return -1;
}

void TF_eDoc::validarModo(const std::string& retorno) {
    // An empty delimiter is not searched for, and then the whole answer is logged. With "|" as
    // delimiter, "1|Modo alterado" logs "Modo alterado".
    const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador, retorno);
    exibirLog(rtl::Trim(p > 0 ? rtl::Copy(retorno, p + rtl::Length(delimitador)) : retorno), U_eDoc_Comum::kCorPasso);
}

void TF_eDoc::formaEmissaoAtual(TFormaEmissao& forma) {
    // Item 1 is recognised by its place, not its text, because its caption carries a mark when the
    // company does not permit FS-DA; a comparison by text would then fall through to Normal.
    const std::string t = comboModo->ItemIndex() == 1 ? std::string("FS-DA") : comboModo->Text();
    // Any text not listed, an empty combo included, counts as code 1. The CT-e list has its own
    // mapping in formaEmissaoCTe.
    forma.codigo = t == "FS-DA" ? 5 : t == "SVC-AN" ? 6 : t == "SVC-RS" ? 7 : t == "EPEC" ? 4 : 1;
    forma.descricao = forma.codigo == 1 ? std::string("Normal") : t;
    forma.MotivoContingencia = motivoContingencia();
}

// Recomputes the indicators from the combo as it stands at each tick; the mode itself is not asked
// of the server here.
void TF_eDoc::TimerStandByTimer(rtl::TObject*) {
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    TrataIndicadoresContingencia(forma);
}

double TF_eDoc::retornaTipoDocumentoNFe(double id_nota) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT TIPO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA");
    q.ParamByName("NOTA").SetAsFloat(id_nota);
    q.Open();
    // 0 stands for an invoice that was not found.
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

bool TF_eDoc::abaCTeVisivel() {
    // The active page alone is not enough: it counts only while its tab is visible too. Billing
    // undo and the documents button use this answer to choose CT-e handling.
    return (TabSheetCTe->TabVisible() && PageControl1->ActivePage() == TabSheetCTe) ||
           (TabSheetViagem->TabVisible() && PageControl1->ActivePage() == TabSheetViagem);
}
