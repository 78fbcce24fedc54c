/*
 * Sends a JSON document over HTTP with basic authentication and records the attempt in the
 * integration log. RequestJson reads the address and credentials from the registry, sends, checks
 * the form of the answer and calls GravaLogIntegracao before it returns or raises. The constructor
 * opens a database connection of the object's own, which the API read and the log writes share.
 * One idHTTP serves the whole object and its request fields are set again on each call, so calls
 * on one object must not overlap.
 */
#include "integrations/webhooks/Webhooks.API.Conn.h"

#include <cstdint>

#include "db/Database.h"
#include "db/Fields.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace Webhooks_API_Conn {

namespace R = U_IntegracaoRegistro;
namespace J = U_IntegracaoJson;
using foundation_detail::Consulta;

namespace {

constexpr const char* kForaDoPadrao =
    "Atenção Json fora do padrão esperado pelo Quivelor ERP! Campos esperados: status e message, por favor verifique!";

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: an empty one is found at any position
// and the loop would not end.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
    for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
    return texto;
}

}  // namespace

TConexao::TConexao(rtl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
    // A name of its own per instance, so two posts never share a connection.
    Conexao = vcl::Make<db::TDatabase>(this, "Conexao");
    Conexao->SetDatabaseName("Webhooks_Conexao_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    Conexao->DriverName = "ORACLE";
    Conexao->LoginPrompt = false;
    // Bound before DataModuleCreate connects, because a handler set later would miss that connect
    // and leave the role disabled on it.
    Conexao->AfterConnect = rtl::Bind(this, &TConexao::ConexaoAfterConnect);
    idHTTP = vcl::Make<net::TIdHTTP>(this, "idHTTP");
    // Connected at creation, as its callers expect of it.
    DataModuleCreate(this);
}

TConexao::~TConexao() {
    if (Conexao) Conexao->Close();
}

void TConexao::DataModuleCreate(rtl::TObject*) {
    if (Conexao->Connected()) return;
    // Server, user, password and "DEFAULT COMPANY" of the host's connection;
    // no company is set on this one.
    U_DataModule_Library::ConexaoAuxiliar(*Conexao);
}

// Runs after a connect, so a reconnect enables the role again, under this instance's own database
// name.
void TConexao::ConexaoAfterConnect(db::TDatabase& Sender) {
    U_DataModule_Library::HabilitaPapelAplicacao(Sender.DatabaseName());
}

bool TConexao::RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso) {
    return R::RecursoHabilitado(ANomeApi, ANomeRecurso);
}

std::string TConexao::RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso) {
    return R::NomeServico(ANomeApi, ANomeRecurso);
}

std::string TConexao::RetornaOperacao(const std::string& AOperacao) { return J::RetornaOperacao(AOperacao); }

nlohmann::ordered_json TConexao::RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                 const std::string& Aid_integracao) {
    return J::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
}

std::string TConexao::RetornaErroJson(const std::string& AMensagem) { return J::RetornaErroJson(AMensagem); }

std::string TConexao::RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                                  const std::string& AServico, const std::string& Aid_integracao,
                                  const nlohmann::ordered_json& AJson, int& AStatusCode, const std::string& AMetodoLog,
                                  const std::string& AJsonRetorno) {
    const std::string envio = AJson.dump();
    // Only the first letter counts, so "Insert" works as I, and an empty operation becomes P,
    // which sends nothing.
    const char operacao = AOperacao.empty() ? 'P' : AOperacao.front();
    const std::string metodoLog = AMetodoLog.empty() ? std::string("P") : AMetodoLog.substr(0, 1);

    const R::TDadosApi api = R::DadosApi(ANomeApi, Conexao->DatabaseName());
    // Returns ahead of the try, so a missing API or address sends nothing, writes no log entry and
    // leaves AStatusCode as the caller set it.
    if (!api.Encontrada || api.Url.empty()) return RetornaErroJson("URL API não informado.");

    idHTTP->Request.ContentType = "application/json";
    idHTTP->Request.ContentEncoding = "UTF-8";
    idHTTP->ProtocolVersion = net::pv1_1;
    idHTTP->Request.BasicAuthentication = true;
    idHTTP->Request.Username = api.Usuario;
    idHTTP->Request.Password = api.Senha;
    idHTTP->Request.Accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    idHTTP->Request.UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    const std::string url = api.Url + "/" + AServico;

    std::string resposta, guardada, resultado;
    // Tells the general catch that an answer did arrive but in the wrong form, so it logs that
    // answer as received. A flag is needed because the kept answer may itself be empty.
    bool temGuardada = false;
    try {
        switch (operacao) {
            case 'I': resposta = idHTTP->PostStream(url, envio); break;
            case 'U': resposta = idHTTP->Put(url, envio); break;
            case 'D': resposta = idHTTP->Delete(url, envio); break;
            default: break;  // G and P: logged, never sent
        }
        AStatusCode = idHTTP->ResponseCode;
        // An answer that uses "mensagem" is brought to "message" first, so the check, the log and
        // the caller see one key. The check looks at the text alone: both words must occur
        // somewhere in it. An empty answer, which is what G and P leave, fails it.
        resposta = Substitui(resposta, "\"mensagem\"", "\"message\"");
        if (resposta.find("status") == std::string::npos || resposta.find("message") == std::string::npos) {
            guardada = resposta;
            temGuardada = true;
            throw rtl::Exception(kForaDoPadrao);
        }
        GravaLogIntegracao(ANomeApi, AServico, metodoLog, AStatusCode, Aid_integracao, envio, resposta);
        if (AJsonRetorno != "N") return resposta;
        // With exceptions turned off, invalid JSON gives a discarded value that is not an object,
        // so the raw text goes back to the caller instead of a parse error.
        const auto j = nlohmann::json::parse(resposta, nullptr, false);
        if (!j.is_object() || !j.contains("status")) return resposta;
        const auto& status = j["status"];
        if (status.is_string() && status.get<std::string>() == "OK") return "OK";
        const auto m = j.find("message");
        std::string mensagem;
        if (m != j.end()) mensagem = m->is_string() ? m->get<std::string>() : m->dump();
        // Lands in the general catch below, so an attempt already logged with its HTTP code gets a
        // further entry with status 404 before the exception reaches the caller.
        throw rtl::Exception(mensagem);
    } catch (const net::EIdHTTPProtocolException& e) {
        AStatusCode = e.ErrorCode();
        // An HTTP error is returned, not raised. A 403 with a blank text would tell the caller
        // nothing, so it gets a message of its own.
        resultado = e.ErrorCode() == 403 && rtl::Trim(e.ErrorMessage()).empty()
                        ? RetornaErroJson("403 : Permissão negada")
                        : e.ErrorMessage();
        GravaLogIntegracao(ANomeApi, AServico, metodoLog, AStatusCode, Aid_integracao, envio, "");
        return resultado;
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        resultado = temGuardada ? guardada : RetornaErroJson(mensagem);
        const std::string aparada = rtl::Trim(mensagem);
        // In "Socket Error # 10061" the code of a refused connection follows 15 characters and
        // takes 5, hence the minimum length of 20, which also keeps substr within the text. Other
        // failures are logged as 404; AStatusCode is not set here.
        const int status = aparada.size() >= 20 && aparada.substr(15, 5) == "10061" ? 10061 : 404;
        GravaLogIntegracao(ANomeApi, AServico, metodoLog, status, Aid_integracao, envio, resultado,
                           temGuardada ? mensagem : std::string());
        throw rtl::Exception(mensagem);
    }
}

void TConexao::GravaLogIntegracao(const std::string& ANomeApi, const std::string& AServico, const std::string& AMetodo,
                                  int AStatusCode, const std::string& AChave, const std::string& AEnvio,
                                  const std::string& ARetorno, const std::string& AMensagem) {
    const std::string identificador = R::Identificador(AMetodo);
    const R::TStatus status = R::StatusDoCodigo(AStatusCode, R::TEscritor::Webhooks);
    const std::string nomeRecurso = R::NomeRecursoDoServico(ANomeApi, AServico);

    Consulta recurso(Conexao->DatabaseName());
    recurso.Linha("SELECT IR.ID_INTEGRACAO_RECURSO, IR.ID_INTEGRACAO_API, IR.NOME_RECURSO, IR.PONTEIRO_INTEGRACAO,")
        .Linha("       IR.STORED_PROCEDURE, IR.FREQUENCIA, IR.ID_JOB, IR.ULTIMA_MENSAGEM, IR.RESOLVE_AUTOMATICO")
        .Linha("  FROM KORVA_MAT.INTEGRACAO_RECURSO IR")
        .Linha(" WHERE UPPER(IR.NOME_RECURSO) = UPPER(:NOME_RECURSO)")
        .Linha("   AND INSTR(UPPER(IR.STORED_PROCEDURE), UPPER(:SERVICO)) > 0")
        .Linha("   AND ROWNUM <= 1");
    recurso.ParamByName("NOME_RECURSO").SetAsString(nomeRecurso);
    recurso.ParamByName("SERVICO").SetAsString(AServico);
    recurso.Open();
    // Without a matching resource there is no id to log under, so the attempt leaves no entry and
    // closes no earlier one.
    if (recurso.IsEmpty()) return;
    const double idRecurso = recurso.FieldByName("ID_INTEGRACAO_RECURSO").AsFloat();

    // Taken before the update because the closed rows must point to an entry inserted only
    // afterwards. With 101 and 104 pending for one resource, identifier and key, a new 110 sets
    // both to ID_RESOLVE_INTEGRACAO 110 and RESOLVE_INTEGRACAO 0.
    const double idLog = U_KORVA::RetornaSequencia("KORVA_MAT.SQ_INTEGRACAO_LOG");
    const rtl::TDateTime agora = rtl::Now();

    // Every earlier pending attempt of the same operation and key is closed
    // by this one, whatever its own outcome.
    Consulta resolve(Conexao->DatabaseName());
    resolve.Linha("UPDATE KORVA_MAT.INTEGRACAO_LOG IL")
        .Linha("   SET IL.ID_RESOLVE_INTEGRACAO = :ID_NOVO, IL.RESOLVE_INTEGRACAO = 0")
        .Linha(" WHERE IL.ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO")
        .Linha("   AND IL.ID_INTEGRACAO_LOG < :ID_NOVO")
        .Linha("   AND IL.IDENTIFICADOR = :IDENTIFICADOR")
        .Linha("   AND IL.CHAVE = :CHAVE")
        .Linha("   AND IL.RESOLVE_INTEGRACAO = 1");
    resolve.ParamByName("ID_NOVO").SetAsFloat(idLog);
    resolve.ParamByName("ID_INTEGRACAO_RECURSO").SetAsFloat(idRecurso);
    resolve.ParamByName("IDENTIFICADOR").SetAsString(identificador);
    resolve.ParamByName("CHAVE").SetAsString(AChave);
    resolve.ExecSQL();
    const bool resolveuAnterior = resolve.RowsAffected() > 0;

    R::TEntradaLog entrada;
    entrada.IdIntegracaoLog = idLog;
    entrada.IdIntegracaoRecurso = idRecurso;
    entrada.Momento = agora;
    entrada.Identificador = identificador;
    entrada.Chave = AChave;
    entrada.Envio = AEnvio;
    entrada.Retorno = ARetorno;
    // A separate message comes only with an answer of the wrong form; otherwise the answer serves
    // as the message too.
    entrada.Mensagem = AMensagem.empty() ? ARetorno : AMensagem;
    entrada.Status = status;
    R::InsereLog(Conexao->DatabaseName(), entrada);
    // The resource's own row is updated only when this attempt closed no pending entry.
    if (!resolveuAnterior) R::AtualizaRecurso(Conexao->DatabaseName(), idRecurso, agora, status.UltimaMensagem);
}

}  // namespace Webhooks_API_Conn
