// The manager-server screen's cancellation: the "Cancela" button, the
// selection checks, the dialog and its answers, and the cancellation of one
// NF-e, NFS-e or CT-e through the server with its database side in one
// transaction.
#include <functional>
#include <memory>

#include "billing/edoc/U_eDocCancelamento.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_LinhaManager.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;
using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;
using U_KORVA::TRetornoManager;

namespace {

// Closing first matters because a new parameter value only reaches the result at the next Open.
// The query stays open on the requested document, so later reads in the same cancellation use this
// row.
void Reabre(db::TQuery& q, const char* parametro, double valor) {
    q.Close();
    q.ParamByName(parametro).SetAsFloat(valor);
    q.Open();
}

// Gives an empty string when the query found no row, so callers can read a field without testing
// first. A document that is not found therefore reaches nfeCancelavel or cteCancelavel with an
// empty situation.
std::string Campo(db::TQuery& q, const char* nome) { return q.IsEmpty() ? std::string() : q.FieldByName(nome).AsString(); }

}  // namespace

// Must run before the first cancellation, since the cancel methods dereference both queries
// without testing them, and after btnCancela exists. The SQL is set once here; later calls just
// change the parameter and reopen.
void TF_eDoc::CriaComponentesCancelamento() {
    Q_cancelamento = vcl::Make<db::TQuery>(this, "Q_cancelamento").Get();
    Q_cancelamentoCTe = vcl::Make<db::TQuery>(this, "Q_cancelamentoCTe").Get();
    for (db::TQuery* q : {Q_cancelamento, Q_cancelamentoCTe}) q->SetDatabaseName("Data_Base");
    U_eDoc_Comum::SqlCancelamento(*Q_cancelamento);
    // With true, the CNPJ and the state that selects the time zone come from the issuer's entity
    // record, falling back to the company. cancelarCTeManager sends them as the CNPJ and fuso
    // fields.
    U_eDoc_Comum::SqlCancelamentoCTe(*Q_cancelamentoCTe, true);
    btnCancela->OnClick = rtl::Bind(this, &TF_eDoc::btnCancelaClick);
}

// ---- the button and the dispatch ---------------------------------------------------------------

void TF_eDoc::btnCancelaClick(rtl::TObject*) {
    verificarDataFaturamentoRomaneio();
    if (FSemControle) {
        vcl::MessageDlg("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle.",
                        vcl::mtWarning, {vcl::mbOK});
        // The user has already seen the reason, so the abort just ends the click before
        // cancelarFacade can change a button or a selection.
        throw rtl::EAbort();
    }
    cancelarFacade();
}

// Frames one run, whatever the document type: question, dialog, cancelar, clean-up. False means
// the user said no or a failure was logged; an abort goes on to the caller. True says that
// cancelar returned without an exception, which also happens when the dialog is closed without
// confirming, so it does not prove that a document was cancelled.
bool TF_eDoc::executarCancelamento(const char* pergunta, const std::function<void()>& cancelar,
                                   const std::function<void()>& remarcar) {
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes) return false;
    try {
        // Declared inside the try and ahead of the dialog, so it also covers a failure while the
        // dialog opens. On an exception, unwinding runs it before the catch block: when remarcar
        // is called, the dialog is freed and the answers are forgotten, so remarcar must not rely
        // on either.
        const rtl::TFinally dialogo([this] { liberarDialogoCancelamentoImpressao(); });
        // The sales parameters are reopened before the dialog is built because the dialog receives
        // this query in its constructor.
        U_eDoc_Comum::ReabreParaEmpresa(*Q_ParametrosVendas, EmpresaAtiva());
        abrirDialogoCancelamentoImpressao(0);
        RichProgresso->Lines.Clear();
        // The answers of an earlier run must not stand for this one.
        U_eDoc::esquecerRespostasCancelamento();
        habilitaBotoes(false, false);
        cancelar();
    } catch (const rtl::EAbort&) {
        // An abort is a refusal the user has already been told about, so it is kept apart from the
        // handler below: the marks are restored, but nothing is written to the log as a failure.
        remarcar();
        throw;
    } catch (const std::exception& e) {
        remarcar();
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
        return false;
    }
    return true;
}

// Chooses the document type by the visible tab: MDF-e first, then CT-e, and NF-e or NFS-e when
// neither is showing. The selection is checked before executarCancelamento asks its question, so a
// selection refused by exception opens no dialog. The lambdas call the selection method again at
// the moment they run instead of holding the query from the check.
void TF_eDoc::cancelarFacade() {
    struct Botoes {
        TF_eDoc* f;
        // Being a destructor, this restores the buttons on each way out: a refused selection, a
        // "no", a logged failure, an abort or a normal end. It pairs with the
        // habilitaBotoes(false, false) in executarCancelamento.
        ~Botoes() { f->habilitaBotoes(true, false); }
    } botoes{this};
    if (abaMDFeVisivel()) {
        validarSelecaoCancelamentoMDFe(*selecionarMDFe());
        executarCancelamento(
            "Deseja realmente Cancelar esta(s) MDFe(s)?",
            [this] { cancelarMDFeSelecionados(*selecionarMDFe()); },
            [this] { remarcarSelecaoMDFe(*selecionarMDFe()); });
        return;
    }
    if (abaCTeVisivel()) {
        verificaSelecaoCancelamentoCTe(*selecionarCTe());
        executarCancelamento(
            "Deseja realmente Cancelar esta(s) CTe(s)?",
            [this] { cancelarCTesEAverbar([this] { gerenciaCancelamentoCTe(*selecionarCTe()); }); },
            [this] { remarcarSelecaoCTe(*selecionarCTe()); });
        return;
    }
    verificaSelecaoCancelamento(*selecionarNFe());
    // Read before the run's answers go with its dialog.
    bool reimprime = false;
    const bool cancelou = executarCancelamento(
        "Deseja realmente Cancelar esta(s) NFe(s)?",
        [this, &reimprime] {
            gerenciaCancelamento(*selecionarNFe());
            reimprime = U_eDoc::DadosCancelamento.reimprime != 0;
            if (utilizaSistemaMonitoramento) CancelaViagensMonitoramento();
        },
        [this] { remarcarSelecao(*selecionarNFe()); });
    // The reprint group needs three things at once: a run that ended without failure, a reprint
    // answer, and the NF-e tab on display.
    if (cancelou && reimprime && TabSheetNFe->TabVisible()) GroupCancelamento->SetVisible(true);
}

void TF_eDoc::verificaSelecaoCancelamento(db::TQuery& Notas) {
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    verificaSelecaoCancelamentoNotas(Notas, forma.codigo);
}

void TF_eDoc::verificaSelecaoCancelamentoCTe(db::TQuery& CTes) {
    // Reset before the checks because cancelarCTeManager later writes this field to the log when a
    // cancellation is refused.
    U_eDoc::DadosCancelamento.mensagemCancelamentoCTe = "0";
    TFormaEmissao forma;
    formaEmissaoAtual(forma);
    verificaSelecaoCancelamentoCTes(CTes, forma.codigo);
}

// One dialog answers for the whole selection. Its confirmation is read after ShowModal returns,
// and without it no note is touched.
void TF_eDoc::gerenciaCancelamento(db::TQuery& Notas) {
    // The company of the open parameters wins, and the active company stands in when that query is
    // closed or empty. The UTILIZA_NFE choice below is thus made for the same company as the
    // server settings.
    U_eDoc_Comum::ReabreParaEmpresa(*Q_ParametrosVendas, Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                                                             ? Q_Parametros->FieldByName("CODIGO_EMPRESA").AsFloat()
                                                             : EmpresaAtiva());
    if (F_eDocCancelamento) {
        F_eDocCancelamento->MemoJustificativaCancelamento->Lines.Clear();
        F_eDocCancelamento->ShowModal();
    }
    if (!F_eDocCancelamento || !F_eDocCancelamento->vConfirma) return;
    // Read once, before the notes are walked, so the whole selection takes the same path: the
    // server when UTILIZA_NFE is not zero, the printed-note cancellation when it is zero or the
    // company has no sales parameters.
    const bool nfe = !Q_ParametrosVendas->IsEmpty() && Q_ParametrosVendas->FieldByName("UTILIZA_NFE").AsInteger() != 0;
    cancelarNotasSelecionadas(Notas, F_eDocCancelamento, [this, nfe](db::TQuery& nota) {
        const double id = nota.FieldByName("ID_NOTA_FISCAL").AsFloat();
        if (nfe)
            cancelarNFeManager(nota.FieldByName("CHAVE_ACESSO").AsString(), id);
        else
            cancelarNotaImpressa(id);
    });
}

// One justification serves all the selected CT-es, and the service status is consulted once before
// the first of them. cancelarCTeManager rethrows its failures, so an error at the second of five
// leaves the last three unprocessed; a refusal by the tax service raises nothing and the loop goes
// on.
void TF_eDoc::gerenciaCancelamentoCTe(db::TQuery& CTes) {
    if (F_eDocCancelamento) {
        F_eDocCancelamento->MemoJustificativaCancelamento->Lines.Clear();
        F_eDocCancelamento->ShowModal();
    }
    if (!F_eDocCancelamento || !F_eDocCancelamento->vConfirma) return;
    consultarStatusServicoCTe();
    for (CTes.First(); !CTes.Eof(); CTes.Next()) cancelarCTeManager(CTes.FieldByName("ID_CTE").AsFloat());
    remarcarSelecaoCTe(CTes);
}

// Best effort by design: xml changes only when a cancellation document is found. On the screen's
// path this runs after the cancellation is committed, so a failed query here must not undo or stop
// its recording.
void TF_eDoc::recuperarXmlCancelamento(const std::string& chave, std::string& xml) {
    try {
        const std::string resposta =
            Get("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=" + chave);
        validaException(resposta);
        // The recipient's cancellation comes as the older procCancNFe or as
        // the event the tax service registers today.
        const std::string texto = U_eDoc_LinhaManager::XmlDoCancelamento(resposta, "</procCancNFe>", "</procEventoNFe>");
        if (!texto.empty()) xml = texto;
    } catch (const std::exception&) {
        // The XML stays as the caller had it.
    }
}

// The shared routine gets the query, the confirmation and a place for the server message, while
// the lambda keeps the database write in this class.
void TF_eDoc::cancelarNotaImpressa(double id_nota_fiscal) {
    cancelarNotaImpressaCom(*Q_cancelamento, id_nota_fiscal, U_eDoc::DadosCancelamento.confirmado,
                            &U_eDoc::DadosCancelamento.mensagemServidor,
                            [this](int id, rtl::TDateTime data) { cancelarNotaBanco(id, data); });
}

// ---- one NF-e or NFS-e ----------------------------------------------------------------------------

void TF_eDoc::cancelarNFeManager(const std::string& chave, double id_nota) {
    U_eDoc::TDadosCancelamento& dados = U_eDoc::DadosCancelamento;
    Reabre(*Q_cancelamento, "id_nota_fiscal", id_nota);
    // Runs before the note is marked as in process, so a note whose situation does not allow
    // cancelling keeps that situation.
    if (!nfeCancelavel(Campo(*Q_cancelamento, "SITUACAO"), id_nota)) return;
    setarNFeEmProcessamento(id_nota);
    if (!dados.confirmado) return;
    db::TDatabase& banco = *Q_cancelamento->Database();
    try {
        exibirLog("Configurando Cancelamento...", kCorPasso);
        // Joins a transaction that is already open rather than starting a second one. The Commit
        // or Rollback below then settles the earlier work in it as well.
        if (!banco.InTransaction()) banco.StartTransaction();
        // The local cancellation is written before the server is asked. If this write fails, no
        // request goes out; if the server refuses, the write can still be rolled back.
        cancelarNotaBanco(int(id_nota), Q_cancelamento->FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
        const bool nfse = abaNFSeAtiva();
        rtl::TStringList campos;
        // An NFS-e is identified by city, series, number and the note's own id, whereas an NF-e
        // goes by access key and carries the justification. CNPJ and Grupo are common to both.
        if (nfse) {
            campos.Add("NomeCidade=" + Campo(*Q_Parametros, "CIDADE"));
            campos.Add("SerieRPS=" + Campo(*Q_cancelamento, "SERIE"));
            campos.Add("NumRPS=" + Campo(*Q_cancelamento, "NUMERO_DOCUMENTO"));
            campos.Add("IDIntegracao=" + Campo(*Q_cancelamento, "ID_NOTA_FISCAL"));
        } else {
            // The justification goes encoded, so that none of its characters
            // can add a field of its own to the request.
            campos.Add("ChaveNota=" + Campo(*Q_cancelamento, "CHAVE_ACESSO") +
                       "&Justificativa=" + U_KORVA::CodificaURL(dados.justificativa));
        }
        campos.Add("CNPJ=" + Campo(*Q_Parametros, "CNPJ"));
        campos.Add("Grupo=" + Campo(*Q_Parametros, "EDOC_GRUPO"));
        exibirLog("Carregando dados Cancelamento...", kCorPasso);
        exibirLog("Recebendo Retorno...", kCorPasso);
        const std::string resposta = Post(nfse ? "/ManagerAPIWeb/nfse/cancela" : "/ManagerAPIWeb/nfe/cancela", campos);
        validaException(resposta);
        // The situation tested below comes from a fresh query of the note by its key, not from the
        // text of the cancellation answer; that text just supplies the message for the log.
        TRetornoManager retorno = validaRetornoCancelamento(resposta, id_nota, chave);
        // For an NFS-e, an answer that passed validaException counts as cancelled, and these
        // values replace what the query by key returned.
        if (nfse) {
            retorno.situacao = "C";
            retorno.dataCancelamento = rtl::FormatDateTime("dd/mm/yyyy", U_KORVA::RetornaDataServidor());
            dados.mensagemServidor = "Cancelamento de NFSe feito com sucesso!";
        }
        if (retorno.situacao != "C") {
            banco.Rollback();
            exibirLog("", kCorSucesso);
        } else {
            // The commit comes before the protocol and XML are recorded, so that fetching the XML
            // from the server does not hold the transaction open.
            banco.Commit();
            if (!nfse) {
                setarSituacaoNFeCancelada(id_nota, chave, retorno.protocoloCancelamento, retorno.dataCancelamento);
                SupplierPayCancelamento(id_nota);
            }
            exibirLog("", kCorSucesso);
        }
        exibirLog(dados.mensagemServidor, kCorSucesso);
    } catch (const std::exception& e) {
        falhaCancelamentoNFe(banco, e.what());
    }
}

TRetornoManager TF_eDoc::validaRetornoCancelamento(const std::string& retorno, double id_nota,
                                                   const std::string& chave_acesso) {
    // The answer is a delimited text whose first two fields are dropped. With "|" as delimiter,
    // "a|b|Cancelada" becomes "b|Cancelada" and then "Cancelada". With fewer than two delimiters,
    // or none configured, the message ends up empty.
    std::string resto = retorno;
    for (int campo = 0; campo < 2; ++campo) {
        const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador, resto);
        resto = p > 0 ? rtl::Copy(resto, p + rtl::Length(delimitador)) : std::string();
    }
    U_eDoc::DadosCancelamento.mensagemServidor = rtl::Trim(resto);
    TRetornoManager r;
    consultarNFePorChave(chave_acesso, r, id_nota);
    return r;
}

void TF_eDoc::setarSituacaoNFeCancelada(double id_nota_fiscal, const std::string& chave_acesso,
                                        const std::string& numero_protocolo_cancelamento,
                                        const std::string& data_cancelamento) {
    std::string xml;
    recuperarXmlCancelamento(chave_acesso, xml);
    // xml may still be empty here, when the server had no cancellation document; the protocol and
    // date are recorded all the same.
    registrarNotaCancelada(id_nota_fiscal, xml, numero_protocolo_cancelamento, data_cancelamento);
}

void TF_eDoc::registrarNotaCancelada(double id_nota_fiscal, const std::string& xml,
                                     const std::string& numero_protocolo_cancelamento,
                                     const std::string& data_cancelamento) {
    try {
        // A batch answer may come while the query still holds an invoice the
        // screen cancelled before: that one's date is not this one's.
        if (!Q_cancelamento->Active() || Q_cancelamento->IsEmpty() ||
            Q_cancelamento->FieldByName("ID_NOTA_FISCAL").AsFloat() != id_nota_fiscal)
            Reabre(*Q_cancelamento, "id_nota_fiscal", id_nota_fiscal);
        // The date is the one already stored on the note, or the database's current time if it has
        // none, so recording a cancellation again keeps its first date.
        cancelarNotaBanco(int(id_nota_fiscal), Q_cancelamento->FieldByName("DATA_CANCELAMENTO_NFE").AsDateTime());
        gravarNFeCancelada(xml, numero_protocolo_cancelamento, data_cancelamento, id_nota_fiscal);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- one CT-e ---------------------------------------------------------------------------------------

void TF_eDoc::cancelarCTeManager(double id_cte) {
    U_eDoc::TDadosCancelamento& dados = U_eDoc::DadosCancelamento;
    Reabre(*Q_cancelamentoCTe, "id_cte", id_cte);
    if (!cteCancelavel(Campo(*Q_cancelamentoCTe, "SITUACAO"), id_cte)) return;
    setarSituacaoCTeProcessamento(id_cte);
    if (!dados.confirmado) return;
    db::TDatabase& banco = *Q_cancelamentoCTe->Database();
    const std::string chave = Campo(*Q_cancelamentoCTe, "CHAVE_ACESSO");
    try {
        exibirLog("Configurando Cancelamento...", kCorPasso);
        if (!banco.InTransaction()) banco.StartTransaction();
        // In this format "nn" stands for minutes, because "mm" is the month.
        const std::string data = rtl::FormatDateTime(
            "dd/mm/yyyy hh:nn:ss", Q_cancelamentoCTe->FieldByName("DATA_CANCELAMENTO_CTE").AsDateTime());
        cancelarCTeBanco(int(id_cte), data);
        // A CT-e issued outside the system has no event at the server: its
        // local cancellation stands and it is recorded cancelled by the same
        // replicated write as any other.
        if (documentoEmitidoForaSistema(id_cte) != 0) {
            banco.Commit();
            gravarCTeCancelado(id_cte, "", data, "N");
            return;
        }
        rtl::TStringList campos;
        campos.Add("ChaveNota=" + chave + "&Justificativa=" + U_KORVA::CodificaURL(dados.justificativa) +
                   "&fuso=" + Campo(*Q_cancelamentoCTe, "FUSO"));
        campos.Add("CNPJ=" + Campo(*Q_cancelamentoCTe, "CNPJ"));
        campos.Add("Grupo=" + Campo(*Q_Parametros, "EDOC_GRUPO"));
        exibirLog("Carregando dados Cancelamento...", kCorPasso);
        exibirLog("Recebendo Retorno...", kCorPasso);
        const std::string resposta = Post("/ManagerAPIWeb/cte/cancela", campos);
        validaException(resposta);
        std::string status;
        // The status is filled through the reference and stays readable after a throw. An
        // exception with status 101 or 135 is a real failure after acceptance and goes on; with
        // another status, or none, it is swallowed and the test below rolls back.
        try {
            validaRetornoCancelamentoCTe(resposta, status, id_cte);
        } catch (const std::exception&) {
            // A refusal of the tax service is not an error: its code decides below.
            if (status == "101" || status == "135") throw;
        }
        if (status != "101" && status != "135") {
            banco.Rollback();
            exibirLog("", kCorSucesso);
            exibirLog(dados.mensagemCancelamentoCTe, kCorFalha);
        } else {
            banco.Commit();
            setarSituacaoCTeCancelado(chave, "N", id_cte);
        }
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        falhaCancelamentoCTe(banco);
        // Unlike the NF-e path, the failure is passed on after its clean-up, which ends the loop
        // in gerenciaCancelamentoCTe and lets executarCancelamento log the text and restore the
        // marks.
        throw rtl::Exception(mensagem);
    }
}

// ---- the paper cancellation's dialog ------------------------------------------------------------

void TF_eDoc::abrirDialogoCancelamentoImpressao(int pImprime) {
    F_eDocCancelamento = vcl::CreateForm<TF_eDocCancelamento>(this, U_eDoc::dadosCancelamento, TabSheetRomaneio->TabVisible(),
                                                             Q_ParametrosVendas, Q_NFeSelecionada);
    F_eDocCancelamento->imprime = pImprime;
    // Each dialog starts with no justification and unconfirmed, because the cancel methods stop at
    // an unconfirmed answer before opening a transaction.
    U_eDoc::DadosCancelamento.justificativa.clear();
    U_eDoc::DadosCancelamento.confirmado = false;
}

void TF_eDoc::liberarDialogoCancelamentoImpressao() {
    // The test covers a run that failed before a dialog was created.
    if (F_eDocCancelamento) F_eDocCancelamento->Free();
    // The answers were this run's: they must not stand for an invoice that
    // a later send or resolve finds cancelled.
    U_eDoc::esquecerRespostasCancelamento();
}

bool TF_eDoc::cancelamentoImpressaoConfirmado() { return U_eDoc::DadosCancelamento.confirmado; }
