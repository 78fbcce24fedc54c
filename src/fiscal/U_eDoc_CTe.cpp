// The CT-e through the manager server: its query by key, the cancellation
// answer and the cancelled record with its event XML, and the service status.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_LinhaManager.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorPasso;
using U_eDoc_Comum::kCorSucesso;


// Asks for at most one record and fills retorno from it. Nothing is caught here: resolverCTe logs
// a failure, and setarSituacaoCTeCancelado raises it again with its own heading.
void TF_eDoc::consultarCTePorChave(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id_cte) {
    const std::string resposta = Get(
        "/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,"
        "dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=" +
        chave);
    lerRetornoManager(rtl::Trim(resposta), retorno, id_cte);
}

std::string TF_eDoc::extrairProcEventoCTe(const std::string& texto) {
    // Cut as the document XML is: without its end tag only the tag's length
    // less one of the rest remains.
    return extrairProcDocumento(texto, "</procEventoCTe>");
}

// An empty xml is the only sign that there is none, whether the consult failed or found nothing.
// The cancellation can therefore still be recorded without its event XML.
void TF_eDoc::recuperarXmlCancelamentoCTe(const std::string& chave, std::string& xml) {
    xml.clear();
    try {
        const std::string resposta =
            Get("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=" + chave);
        validaException(resposta);
        // A consult that finds nothing answers in words: there is no XML to keep.
        const std::string texto = extrairProcEventoCTe(resposta);
        if (U_eDoc_LinhaManager::EhXml(texto)) xml = texto;
    } catch (const std::exception&) {
        xml.clear();
    }
}

// Splits the answer into protocol, status and message, then records the cancellation if the status
// allows it. With a comma as delimiter, "123,135,Evento registrado, ok" gives "123", "135" and
// "Evento registrado, ok": the message is whatever remains, so it may contain the delimiter.
void TF_eDoc::validaRetornoCancelamentoCTe(const std::string& retorno, std::string& status, double id_cte) {
    std::string resto = rtl::Trim(retorno);
    // Takes the next part off the front of resto. When no delimiter is left, the part is all of
    // the rest and resto becomes empty, so an answer of a single part yields an empty status,
    // which is refused below.
    auto corta = [this, &resto] {
        const int p = delimitador.empty() ? 0 : rtl::Pos(delimitador, resto);
        std::string parte = p > 0 ? rtl::Copy(resto, 1, p - 1) : resto;
        resto = p > 0 ? rtl::Copy(resto, p + rtl::Length(delimitador)) : std::string();
        return rtl::Trim(parte);
    };
    const std::string protocolo = corta();
    status = corta();
    const std::string mensagem = rtl::Trim(resto);
    // Stored in the shared cancellation data before the status is checked, so it is there for a
    // refusal as well.
    U_eDoc::DadosCancelamento.mensagemCancelamentoCTe = mensagem;
    // Any other status raises before the update, leaving the CT-e's record as it was. The caller's
    // status variable is already set by then.
    if (status != "101" && status != "135") throw rtl::Exception(mensagem);
    // No commit here: the cancellation's transaction keeps or drops it.
    auto q = NovaConsulta({"UPDATE KORVA_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,",
                           "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER),",
                           "       SITUACAO = 'C'",
                           " WHERE ID_CTE = :ID_CTE"});
    q->ParamByName("PROTOCOLO").SetAsString(protocolo);
    // The justification is not a parameter: it must have been put in the shared cancellation data
    // before this call.
    q->ParamByName("JUSTIFICATIVA").SetAsString(U_eDoc::DadosCancelamento.justificativa);
    q->ParamByName("ID_CTE").SetAsFloat(id_cte);
    q->ExecSQL();
    // Logged after the update, so a failing write shows no success line.
    exibirLog("", kCorSucesso);
    exibirLog(mensagem, kCorSucesso);
}

// Asks the server for everything before writing anything. If the query by key fails, nothing is
// recorded. A missing event XML does not stop the record.
void TF_eDoc::setarSituacaoCTeCancelado(const std::string& chave_acesso, const std::string& tipo, double id_cte) {
    U_KORVA::TRetornoManager consulta;
    std::string xml;
    try {
        consultarCTePorChave(chave_acesso, consulta, id_cte);
        recuperarXmlCancelamentoCTe(chave_acesso, xml);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao setar a CTe Cancelado\r") + e.what());
    }
    // Outside the try, so a failure of the write keeps its own message, without the heading above.
    gravarCTeCancelado(id_cte, xml, consulta.dataCancelamento, tipo);
}

// ---- the service status ------------------------------------------------------------------------

void TF_eDoc::consultarStatusServicoCTe() {
    // While the button is disabled the call does nothing, and the senders that call this simply go
    // on.
    if (!btnAtualizaStatus->Enabled()) return;
    try {
        std::string resposta;
        if (!pedirStatusServico("cte", resposta)) return;
        validaException(resposta);
        exibirStatusServicoCTe(resposta);
        // A successful status query wipes the progress log, so lines logged before the call are
        // lost.
        RichProgresso->Lines.Clear();
        // Reached only after a valid answer has been shown. A failure goes to falhaStatusServico
        // without enabling the timer here.
        TimerAtualizaStatus->SetEnabled(true);
    } catch (const std::exception& e) {
        falhaStatusServico(e);
    }
}

void TF_eDoc::exibirStatusServicoCTe(const std::string& retorno) {
    exibirRotulosStatus(retorno);
    // The mode: the characters after "MODOATUAL=", as long as the word found in their first ten.
    const int p = rtl::Pos("MODOATUAL=", retorno);
    // The marker is ten characters long, hence the offset. Without it the rest is empty, no length
    // is chosen and the mode box keeps its selection.
    const std::string resto = p > 0 ? rtl::Copy(retorno, p + 10) : std::string();
    const std::string inicio = rtl::UpperCase(rtl::Copy(resto, 1, 10));
    int tamanho = 0;
    if (rtl::Pos("NORMAL", inicio) > 0) tamanho = 6;
    else if (rtl::Pos("FSDA", inicio) > 0) tamanho = 4;
    else if (rtl::Pos("SVCRS", inicio) > 0 || rtl::Pos("SVCSP", inicio) > 0) tamanho = 5;
    // For "MODOATUAL=Normal" the length is 6, the mode "Normal", and item 0 is selected.
    const std::string modo = rtl::Trim(rtl::Copy(resto, 1, tamanho));
    // The indexes must follow the order of the items in comboModo. An index beyond its item count
    // is passed over.
    const std::pair<const char*, int> itens[] = {{"Normal", 0}, {"FSDA", 1}, {"SVCRS", 2}, {"SVCSP", 3}};
    for (const auto& [texto, indice] : itens)
        if (modo == texto && indice < comboModo->Items.Count()) comboModo->SetItemIndex(indice);
    mostrarMotivoContingenciaCTe();
}

// Shows the reason box exactly when the form in force is a contingency, and returns that same
// answer for alterarModoEmissaoCTe to pass on.
bool TF_eDoc::mostrarMotivoContingenciaCTe() {
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    const bool contingencia = FormaCTeComContingencia(forma.codigo);
    GroupBoxMotivoContingencia->SetVisible(contingencia);
    return contingencia;
}
