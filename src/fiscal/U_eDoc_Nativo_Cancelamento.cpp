// The native manager's cancellation and number voiding: the entry flows by
// tab, the cancellation dialog and its answers, the per-document loops, the
// cancellation of one NF-e or CT-e at the tax service with its database side
// in one transaction and the NF-e voiding call.
#include <memory>

#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "edoc/Events.h"
#include "fiscal/U_Inutilizacao_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_KORVA::TRetornoManager;
using namespace U_eDoc_Nativo;

namespace U_eDoc_Nativo {
// Shared by the whole program, not held per form. The dialog's report or dadosCancelamento sets
// it, and the loops and the single-document methods read it before they open a transaction.
bool vCancelarConfirmado = false;

// Every answer goes back to its initial value together, so a later cancellation cannot inherit the
// justification, reason or destination order of an earlier one.
void esquecerRespostasCancelamento() {
    vJustificativaCancelamento.clear();
    vReimprimeCancelamento = 0;
    vMotivoCancelamentoEscolhido.clear();
    vRecepcaoFisicaCancelamento = 0;
    vPedidoDestinoCancelamento = 0;
    vVariosDocumentosComLeitor = false;
    vCancelarConfirmado = false;
}
}  // namespace U_eDoc_Nativo

namespace {

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;

// The cancellation an NF-e event answer registered, in time (135) or out of
// it (155), with the event's own protocol and date; an empty record when the
// event registered none.
TRetornoManager cancelamentoDoEvento(const std::string& resposta, double id_nota_fiscal) {
    // The opening marker is left without its closing bracket, so an element that carries
    // attributes, such as infEvento with its Id, is found as well.
    auto tag = [](const std::string& texto, const char* nome) {
        return U_ControleTipoDocumento::extrairTextoEntre(texto, std::string("<") + nome, std::string("</") + nome);
    };
    // The search is narrowed to infEvento first because the batch around it has a cStat and an
    // xMotivo of its own. Read from the whole answer, a batch code such as 128 (batch processed)
    // could be taken for the event's 135.
    const std::string inf = tag(resposta, "infEvento");
    const std::string cStat = rtl::Trim(tag(inf, "cStat"));
    TRetornoManager status;
    // A missing or non-numeric code becomes 0 instead of raising, and whatever does not convert to
    // "C" leaves the record empty. cancelarNFe relies on that: it tests only situacao == "C".
    const std::string situacao = U_ControleTipoDocumento::converterStatusSituacao(rtl::StrToIntDef(cStat, 0));
    if (situacao != "C") return status;
    status.id_documento = id_nota_fiscal;
    status.protocoloCancelamento = tag(inf, "nProt");
    status.codigoRetorno = cStat;
    status.situacao = situacao;
    status.descricaoSituacao = tag(inf, "xMotivo");
    // cancelarNFe logs descricaoRetorno on success, so the event's reason has to be there too when
    // this record stands in for the status query.
    status.descricaoRetorno = status.descricaoSituacao;
    status.dataCancelamento = U_ControleTipoDocumento::formatarDataHoraSefaz(tag(inf, "dhRegEvento"));
    return status;
}

}  // namespace

// ---- components --------------------------------------------------------------------------------

void TF_eDoc_Nativo::CriaComponentesCancelamento() {
    using namespace vcl;
    Q_cancelamento = Make<db::TQuery>(this, "Q_cancelamento").Get();
    Q_CancelamentoCTe = Make<db::TQuery>(this, "Q_CancelamentoCTe").Get();
    // cancelarNFe and cancelarCTe take their transaction from the Database() of these queries, so
    // the database name set here also decides where the cancellation is committed or rolled back.
    for (db::TQuery* q : {Q_cancelamento, Q_CancelamentoCTe}) q->SetDatabaseName("Data_Base");
    U_eDoc_Comum::SqlCancelamento(*Q_cancelamento);
    U_eDoc_Comum::SqlCancelamentoCTe(*Q_CancelamentoCTe);
    // The cancellation dialog edits the working columns of the selection.
    Q_NFeSelecionada->SetCachedUpdates(true);

    btnCancela->OnClick = rtl::Bind(this, &TF_eDoc_Nativo::btnCancelaClick);
    btnInutiliza->OnClick = rtl::Bind(this, &TF_eDoc_Nativo::btnInutilizaClick);
    btnDesfazer->OnClick = rtl::Bind(this, &TF_eDoc_Nativo::btnDesfazerClick);
}

// ---- buttons ------------------------------------------------------------------------------------

void TF_eDoc_Nativo::btnCancelaClick(rtl::TObject*) {
    // This check runs before anything is selected or asked; an exception out of it keeps
    // cancelarFacade from starting.
    verificarDataFaturamentoRomaneio();
    cancelarFacade();
}

void TF_eDoc_Nativo::btnInutilizaClick(rtl::TObject*) {
    RichProgresso->Lines.Clear();
    inutilizarFacade();
}

// ---- cancellation entry ---------------------------------------------------------------------------

void TF_eDoc_Nativo::InformacoesDoCancelamento(rtl::TObject* Sender) {
    // The dialog calls this with itself as Sender. A sender of another type is ignored and the
    // previous answers stay; otherwise all seven are overwritten, the confirmation included, so
    // the last report wins.
    auto* d = dynamic_cast<TF_eDocNFeCancelamento*>(Sender);
    if (!d) return;
    vJustificativaCancelamento = d->Justificativa();
    vReimprimeCancelamento = d->vReimprime;
    vCancelarConfirmado = d->vCancelar;
    vMotivoCancelamentoEscolhido = d->vMotivoCancelamento;
    vRecepcaoFisicaCancelamento = d->vRecepcaoFisica;
    vPedidoDestinoCancelamento = d->vPedidoDestino;
    vVariosDocumentosComLeitor = d->vVariosDocumentosComLeitor;
}

void TF_eDoc_Nativo::abrirDialogoCancelamentoImpressao(int pImprime) {
    // The dialog is only created here; gerenciaCancelamento or gerenciaCancelamentoCTe shows it.
    // The callback is how its answers reach the shared variables, since the loops do not read them
    // from the form.
    F_eDocNFeCancelamento = vcl::CreateForm<TF_eDocNFeCancelamento>(
        vcl::Application, [this](rtl::TObject* s) { InformacoesDoCancelamento(s); }, TabSheetRomaneio->TabVisible(),
        Q_ParametrosVendas, Q_NFeSelecionada);
    F_eDocNFeCancelamento->imprime = pImprime;
    // A justification or a Yes left from an earlier run must not count if this dialog is closed
    // without confirming.
    vJustificativaCancelamento.clear();
    vCancelarConfirmado = false;
}

void TF_eDoc_Nativo::liberarDialogoCancelamentoImpressao() {
    // Freeing the dialog reports its answers once more: they go after it.
    if (F_eDocNFeCancelamento) F_eDocNFeCancelamento->Free();
    esquecerRespostasCancelamento();
}

// Meaningful only until liberarDialogoCancelamentoImpressao runs, which sets the flag back to
// false; a caller that needs the answer later has to copy it first.
bool TF_eDoc_Nativo::cancelamentoImpressaoConfirmado() { return vCancelarConfirmado; }

void TF_eDoc_Nativo::cancelarFacade() {
    // The destructor enables the buttons again on every way out, be it an early return, a No to
    // the question or an exception, so no branch below has to do it.
    struct Botoes {
        TF_eDoc_Nativo* f;
        ~Botoes() { f->habilitaBotoes(true, false); }
    } botoes{this};
    auto criaDialogo = [this] { abrirDialogoCancelamentoImpressao(0); };
    auto liberaDialogo = [this] { liberarDialogoCancelamentoImpressao(); };
    auto registraFalha = [this](const std::exception& e) {
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
    };
    // The order of the tests matters: MDF-e has a flow of its own, CT-e comes next, and whatever
    // tab remains is treated as NF-e.
    if (abaMDFeVisivel()) {
        cancelarMDFeFacade();
        return;
    }
    if (abaCTeAtiva()) {
        db::TQuery* selecao = selecionarCTe();
        // The check stands outside the try, so a failure in it goes straight to the caller, with
        // nothing logged here and no endorsement run.
        verificaSelecaoCancelamentoCTe(*selecao);
        if (vcl::MessageDlg("Deseja realmente Cancelar esta(s) CTe(s)?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) !=
            vcl::mrYes)
            return;
        try {
            // Whatever fails after the Yes, the dialog goes and the endorsement
            // of the selection still runs after it.
            cancelarCTesEAverbar([&] {
                // The loop over the CT-e has to be complete before liberaDialogo, because
                // cancelarCTe reads the justification and the confirmation that freeing the dialog
                // wipes.
                rtl::RunAll({[&] {
                                 // The sales parameters are reopened before the dialog is created,
                                 // since the dialog receives that query on construction.
                                 U_eDoc_Comum::ReabreParaEmpresa(*Q_ParametrosVendas, EmpresaAtiva());
                                 criaDialogo();
                                 RichProgresso->Lines.Clear();
                                 habilitaBotoes(false, false);
                                 // The selection is built again instead of reusing the one checked
                                 // above: selecionarCTe closes and reopens its query, so the loop
                                 // starts from freshly read rows.
                                 gerenciaCancelamentoCTe(*selecionarCTe());
                             },
                             liberaDialogo});
            });
        } catch (const rtl::EAbort&) {
            // An abort is passed on without a log line; other exceptions are logged below and end
            // here.
            throw;
        } catch (const std::exception& e) {
            remarcarSelecaoCTe(*selecionarCTe());
            registraFalha(e);
        }
        return;
    }
    db::TQuery* selecao = selecionarNFe();
    verificaSelecaoCancelamento(*selecao);
    // The answer is kept in a variable instead of returning at once; on No, both the dialog block
    // and the group below are skipped because confirmado stays false.
    const bool sim = vcl::MessageDlg("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mtConfirmation,
                                     {vcl::mbYes, vcl::mbNo}) == vcl::mrYes;
    // The answer as the dialog gave it on OK: freeing the dialog reports it
    // once more, unconfirmed.
    bool confirmado = false;
    try {
        if (sim) {
            // The dialog is released when this block ends, also during an exception and then
            // before the catch runs. That is why confirmado is copied inside the block: read after
            // it, vCancelarConfirmado would already be false.
            const rtl::TFinally libera([this] { liberarDialogoCancelamentoImpressao(); });
            criaDialogo();
            RichProgresso->Lines.Clear();
            habilitaBotoes(false, false);
            gerenciaCancelamento(*selecionarNFe());
            confirmado = vCancelarConfirmado;
            if (confirmado && utilizaSistemaMonitoramento) atualizarMonitoramentoCancelamento();
        }
        // The group appears only after a confirmed cancellation started from the NF-e tab; from
        // another tab that uses this same flow it is left as it was.
        if (confirmado && TabSheetNFe->TabVisible()) GroupCancelamento->SetVisible(true);
    } catch (const rtl::EAbort&) {
        // Here an abort ends the flow: the selection is marked again, nothing is logged and the
        // caller sees no exception, unlike in the CT-e branch.
        remarcarSelecao(*selecionarNFe());
    } catch (const std::exception& e) {
        remarcarSelecao(*selecionarNFe());
        registraFalha(e);
    }
}

void TF_eDoc_Nativo::gerenciaCancelamento(db::TQuery& q) {
    // The company of the loaded parameters has priority, and the active one serves only when that
    // query is closed or empty. The choice matters because UTILIZA_NFE, read below, decides
    // whether the tax service is called.
    U_eDoc_Comum::ReabreParaEmpresa(*Q_ParametrosVendas,
                                    Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                                        ? Q_Parametros->FieldByName("CODIGO_EMPRESA").AsFloat()
                                        : EmpresaAtiva());
    if (F_eDocNFeCancelamento) {
        F_eDocNFeCancelamento->MemoJustificativaCancelamento->Lines.Clear();
        F_eDocNFeCancelamento->validaReimpressao(vExisteNotaSaidaSelecionada);
        F_eDocNFeCancelamento->ShowModal();
    }
    // Without a dialog the flag stands as it was left, so answers given through dadosCancelamento
    // can carry the loop as well.
    if (!vCancelarConfirmado) return;
    // The choice is made once for the company and holds for the whole selection. With no parameter
    // row it is false, and the notes take the path without the tax service.
    const bool nfe = !Q_ParametrosVendas->IsEmpty() && Q_ParametrosVendas->FieldByName("UTILIZA_NFE").AsInteger() != 0;
    cancelarNotasSelecionadas(q, F_eDocNFeCancelamento, [this, nfe](db::TQuery& nota) {
        const double id = nota.FieldByName("ID_NOTA_FISCAL").AsFloat();
        if (nfe)
            cancelarNFe(id);
        else
            cancelarNotaSemNFe(id);
    });
}

void TF_eDoc_Nativo::gerenciaCancelamentoCTe(db::TQuery& q) {
    if (F_eDocNFeCancelamento) {
        F_eDocNFeCancelamento->MemoJustificativaCancelamento->Lines.Clear();
        F_eDocNFeCancelamento->validaReimpressao(vExisteNotaSaidaSelecionada);
        F_eDocNFeCancelamento->ShowModal();
    }
    // Leaving here changes no CT-e: the processing mark and the database side are both written
    // inside cancelarCTe.
    if (!vCancelarConfirmado) return;
    // Each CT-e settles its own transaction, and a failure leaves the loop as an exception. If the
    // second of three is refused with an error, the first stays cancelled and the third is not
    // tried; a 219 answer raises nothing, so the loop goes on.
    for (q.First(); !q.Eof(); q.Next()) cancelarCTe(q.FieldByName("ID_CTE").AsFloat());
    remarcarSelecaoCTe(q);
}

void TF_eDoc_Nativo::dadosCancelamento(const std::string& justificativa, const std::string& motivo, int reimprime,
                                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) {
    // Fills the same variables as the dialog, for a cancellation answered elsewhere.
    // vVariosDocumentosComLeitor is not among them and keeps its value. With cancelamento_nota
    // false, cancelarNFe and cancelarCTe return before opening a transaction.
    vJustificativaCancelamento = justificativa;
    vMotivoCancelamentoEscolhido = motivo;
    vReimprimeCancelamento = reimprime;
    vRecepcaoFisicaCancelamento = id_recepcao_produto;
    vPedidoDestinoCancelamento = sequencial_pedido_destino;
    vCancelarConfirmado = cancelamento_nota;
}

TRetornoManager TF_eDoc_Nativo::validaRetornoCancelamento(const TRetornoManager&, const std::string&, double) {
    // The record is empty whatever is passed in; in this manager the NF-e answer is judged inside
    // cancelarNFe.
    return TRetornoManager();
}


// ---- one NF-e ----------------------------------------------------------------------------------------

void TF_eDoc_Nativo::cancelarNFe(double id_nota_fiscal) {
    // The row is read again for each note, so the situation, key and protocol are those of now.
    // The database side is then written in a transaction, the event sent, the service asked for
    // the status, and only that result chooses between commit and rollback.
    Q_cancelamento->Close();
    Q_cancelamento->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    Q_cancelamento->Open();
    if (!nfeCancelavel(Q_cancelamento->FieldByName("SITUACAO").AsString(), id_nota_fiscal)) return;
    std::string modelo;
    retornarModeloNota(modelo, id_nota_fiscal);
    // Model 65 is the NFC-e, which has its own component and its own record of the cancellation;
    // other models follow the NF-e path.
    const bool nfce = modelo == "65";
    const std::string chave = Q_cancelamento->FieldByName("CHAVE_ACESSO").AsString();
    const std::string protocolo = Q_cancelamento->FieldByName("NUMERO_PROTOCOLO").AsString();
    const std::string fuso = Q_cancelamento->FieldByName("FUSO_HORARIO").AsString();
    // Processing before the event: an unanswered cancellation is resolved later.
    if (!nfce) setarNFeEmProcessamento(id_nota_fiscal);
    if (!vCancelarConfirmado) return;
    db::TDatabase& banco = *Q_cancelamento->Database();
    TRetornoManager evento;
    try {
        exibirLog("Configurando Cancelamento...", kCorPasso);
        // A transaction already open is joined, not nested. The Commit or Rollback below then ends
        // it as a whole, together with whatever the caller had written in it.
        if (!banco.InTransaction()) banco.StartTransaction();
        exibirLog("Carregando dados Cancelamento...", kCorPasso);
        exibirLog("Recebendo Retorno...", kCorPasso);
        // One reading of the server's clock serves both the event and the NFC-e record, so the two
        // cannot disagree.
        const rtl::TDateTime agora = U_KORVA::RetornaDataServidor();
        // The component writes the state's offset after the time: the time
        // is that zone's.
        const std::string dataHora = U_ControleTipoDocumento::formatarDataHoraUTC("", edoc::HoraNoFuso(agora, fuso));
        std::string resposta;
        // Whichever component sends the event is also the one asked for the status and the one
        // whose folder is searched for the event's XML.
        edoc::TspdNFe* componente = spdNFe;
        if (nfce) {
            // Created on first use and kept in the member, so later NFC-e in the same selection
            // reuse it.
            if (!spdNFCe) spdNFCe = U_ControleTipoDocumento::criarComponenteNFCe(int(EmpresaAtiva()));
            componente = spdNFCe.get();
            GravarCancelamentoNFCe(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", agora), vJustificativaCancelamento,
                                   U_KORVA::RetornaUsuario(), Q_cancelamento->FieldByName("ID_CUPOM").AsFloat());
            resposta = spdNFCe->CancelarNF(chave, protocolo, vJustificativaCancelamento, dataHora, 1, fuso, "1");
        } else {
            // The database side comes before the event because a sent event cannot be rolled back:
            // if the database raises here, control goes to the catch and the service is never
            // called.
            cancelarNFeBanco(int(id_nota_fiscal), Q_cancelamento->FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
            resposta = spdNFe->CancelarNFeEvento(chave, protocolo, vJustificativaCancelamento, dataHora, 1, fuso, "1");
        }
        evento = U_ControleTipoDocumento::lerRetornoEvento(resposta);
        // Only an event that registered the cancellation stands for the status.
        const TRetornoManager registrado = cancelamentoDoEvento(resposta, id_nota_fiscal);
        TRetornoManager status;
        // A failed query is tolerated only when the event itself registered the cancellation. With
        // a 135 in the answer and a timeout on the query, the registered record takes over below;
        // without one the exception goes on to the outer catch.
        try {
            montarRetornoNFe(U_ControleTipoDocumento::lerRetornoCancelamento(componente->ConsultarNF(chave)), status,
                             id_nota_fiscal);
        } catch (const std::exception&) {
            if (registrado.situacao != "C") throw;
        }
        // A query that answers without the cancellation (excessive use, the
        // authorisation alone) does not undo what the service registered.
        if (status.situacao != "C" && registrado.situacao == "C") status = registrado;
        std::string xml;
        const std::string arquivo =
            rtl::IncludeTrailingPathDelimiter(componente->DiretorioXmlDestinatario) + chave + "-caneve.xml";
        // The folder is tested first, since a delimiter appended to an empty name would still give
        // a path to look in. A missing file is no error: the cancellation is stored with an empty
        // XML.
        if (!componente->DiretorioXmlDestinatario.empty() && rtl::FileExists(arquivo)) xml = rtl::ReadFileText(arquivo);
        if (status.situacao == "C") {
            // The commit comes before the writes that follow: the service has already registered
            // the cancellation, so a failure in one of them can no longer undo the database side.
            banco.Commit();
            setarSituacaoNFeCancelada(status.protocoloCancelamento, status.dataCancelamento, xml, id_nota_fiscal);
            cancelarSupplierPay(id_nota_fiscal);
            exibirLog("", kCorSucesso);
            exibirLog(status.descricaoRetorno, kCorSucesso);
        } else {
            banco.Rollback();
            exibirLog("", kCorFalha);
            // A batch refused as a whole (its schema, the service paused)
            // carries no event answer: its own code and reason say why.
            std::string motivo = evento.descricaoRetorno;
            // Code and reason are joined, so a paused service shows as 108 followed by its text
            // instead of a blank line.
            if (rtl::Trim(motivo).empty()) {
                const TRetornoManager lote = U_ControleTipoDocumento::lerRetornoSefaz(resposta);
                motivo = lote.situacao + " - " + lote.descricaoRetorno;
            }
            exibirLog(motivo, kCorFalha);
        }
    } catch (const std::exception& e) {
        falhaCancelamentoNFe(banco, e.what());
    }
}

void TF_eDoc_Nativo::setarSituacaoNFeCancelada(const std::string& protocoloCancelamento,
                                               const std::string& dataCancelamento, const std::string& xmlCancelamento,
                                               double id_nota_fiscal) {
    try {
        // An answer may come while the query still holds an NF-e the screen
        // cancelled before: that one's date is not this one's.
        if (!Q_cancelamento->Active() || Q_cancelamento->IsEmpty() ||
            Q_cancelamento->FieldByName("ID_NOTA_FISCAL").AsFloat() != id_nota_fiscal) {
            Q_cancelamento->Close();
            Q_cancelamento->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
            Q_cancelamento->Open();
        }
        // For an NF-e sent by cancelarNFe this is the second run of the database side, now after
        // the commit, so cancelarNFeBanco has to bear being repeated for one note. For an NFC-e it
        // is the first, as that path skips it before the event.
        cancelarNFeBanco(int(id_nota_fiscal), Q_cancelamento->FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
        gravarNFeCancelada(xmlCancelamento, protocoloCancelamento, dataCancelamento, id_nota_fiscal);
    } catch (const std::exception& e) {
        // Only the text survives: whatever was raised leaves as rtl::Exception, and callers cannot
        // tell its original type.
        throw rtl::Exception(e.what());
    }
}

void TF_eDoc_Nativo::cancelarNotaSemNFe(double id_nota_fiscal) {
    // No tax service takes part. The shared routine gets the query, the confirmation and
    // cancelarNFeBanco as a callback, so notes with and without NF-e share the same database
    // cancellation.
    cancelarNotaImpressaCom(*Q_cancelamento, id_nota_fiscal, vCancelarConfirmado, nullptr,
                            [this](int id, rtl::TDateTime data) { cancelarNFeBanco(id, data); });
}

// ---- one CT-e ------------------------------------------------------------------------------------------

void TF_eDoc_Nativo::cancelarCTe(double id_cte) {
    Q_CancelamentoCTe->Close();
    Q_CancelamentoCTe->ParamByName("id_cte").SetAsFloat(id_cte);
    Q_CancelamentoCTe->Open();
    if (!cteCancelavel(Q_CancelamentoCTe->FieldByName("SITUACAO").AsString(), id_cte)) return;
    setarSituacaoCTeProcessamento(id_cte);
    if (!vCancelarConfirmado) return;
    db::TDatabase& banco = *Q_CancelamentoCTe->Database();
    TRetornoManager retorno;
    try {
        exibirLog("Configurando Cancelamento...", kCorPasso);
        if (!banco.InTransaction()) banco.StartTransaction();
        // This date comes from the row, not from the clock used for the event below. The same
        // value goes to cancelarCTeBanco, to the validated answer and to the final situation,
        // which keeps the three in agreement.
        const rtl::TDateTime data = Q_CancelamentoCTe->FieldByName("DATA_CANCELAMENTO_CTE").AsDateTime();
        // As with the NF-e, a database refusal has to surface before the event leaves.
        cancelarCTeBanco(int(id_cte), rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", data));
        // A CT-e issued outside the system has no event to wait for: its
        // database cancellation is kept at once.
        if (documentoEmitidoForaSistema(id_cte) == 1) {
            banco.Commit();
            return;
        }
        exibirLog("Carregando dados Cancelamento...", kCorPasso);
        exibirLog("Recebendo Retorno...", kCorPasso);
        // The offset is written into the text here, whereas the NF-e call hands its time zone to
        // the component as a separate argument.
        const std::string dataHora = U_ControleTipoDocumento::formatarDataHoraUTC(
            Q_CancelamentoCTe->FieldByName("FUSO").AsString(), U_KORVA::RetornaDataServidor());
        const std::string resposta = spdCTe->CancelarCTEvento(Q_CancelamentoCTe->FieldByName("CHAVE_ACESSO").AsString(),
                                                              Q_CancelamentoCTe->FieldByName("NUMERO_PROTOCOLO").AsString(),
                                                              dataHora, vJustificativaCancelamento, 1);
        retorno = U_ControleTipoDocumento::lerRetornoEvento(resposta);
        // The CT-e's event answer carries its status code as the situation;
        // the code stands for it when absent.
        if (retorno.codigoRetorno.empty()) retorno.codigoRetorno = retorno.situacao;
        const std::string dataCancelamento = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", data);
        // validaRetornoCancelamentoCTe raises on a code other than 101 or 135. A 135 is stored and
        // reaches the commit; a 999 raises and goes to the catch; a 219 skips the validation, so
        // it is rolled back and logged below without an exception.
        if (retorno.situacao != "219")
            validaRetornoCancelamentoCTe(retorno.protocoloCancelamento, retorno.codigoRetorno, retorno.descricaoRetorno, vJustificativaCancelamento,
                                         id_cte, dataCancelamento);
        if (retorno.codigoRetorno != "101" && retorno.codigoRetorno != "135") {
            banco.Rollback();
            exibirLog("", kCorFalha);
            exibirLog(retorno.situacao == "219" ? retorno.descricaoSituacao : retorno.descricaoRetorno, kCorFalha);
        } else {
            // This commit also covers the protocol and justification just written by
            // validaRetornoCancelamentoCTe, which leaves the commit to its caller.
            banco.Commit();
            // "N" is the type passed for a cancellation made here; aplicarRetornoCTe passes "R"
            // when the cancellation is learned from an answer.
            setarSituacaoCTeCancelado(id_cte, Q_CancelamentoCTe->FieldByName("CHAVE_ACESSO").AsString(), "N",
                                      &retorno.XML, dataCancelamento);
        }
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        falhaCancelamentoCTe(banco);
        // Empty when the failure came before the service answered; the exception's own text
        // travels on in the throw.
        exibirLog(retorno.descricaoRetorno, kCorFalha);
        // Raised again so that the loop in gerenciaCancelamentoCTe stops and cancelarFacade can
        // mark the selection and log the message.
        throw rtl::Exception(mensagem);
    }
}

// ---- number voiding -------------------------------------------------------------------------------------

void TF_eDoc_Nativo::inutilizarFacade() {
    if (abaMDFeVisivel()) {
        vcl::MessageDlg("Falta Desenvolver!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    // The CT-e tab gets the notice only and returns before the voiding screen is opened.
    if (abaCTeAtiva()) {
        vcl::MessageDlg("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
                        "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001",
                        vcl::mtError, {vcl::mbOK});
        return;
    }
    // The NF-e and NFS-e tabs share one screen, and the flag tells it which of the two is active.
    abrirInutilizacaoEdoc(abaNFSeAtiva());
}

TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const std::string& aAno, const std::string& aCNPJCPF,
                                              const std::string& aModelo, const std::string& aSerie,
                                              const std::string& aNFIni, const std::string& aNFFin,
                                              const std::string& aJustificativa) {
    // The whole range goes in one call; a single number is voided by giving it as both first and
    // last. The values are passed on unchecked and the parsed answer is only returned, so
    // validating the range, storing the result and handling a refusal belong to the caller.
    const std::string resposta = spdNFe->InutilizarNF("", aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    return U_ControleTipoDocumento::lerRetornoInutilizacao(resposta);
}
