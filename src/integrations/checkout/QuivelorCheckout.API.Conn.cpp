#include "integrations/checkout/QuivelorCheckout.API.Conn.h"

#include <cstdint>
#include <cstdio>

#include "db/Database.h"
#include "db/Fields.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "net/REST.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace QuivelorCheckout_API_Conn {

namespace R = U_IntegracaoRegistro;
namespace J = U_IntegracaoJson;
using foundation_detail::Consulta;

namespace {

// A failure of the request whose text is the error object's message.
class EErroRequisicao : public rtl::Exception {
public:
    using Exception::Exception;
};

double IdApi(const std::string& AIdAPI) { return rtl::StrToFloatDef(rtl::Trim(AIdAPI), 0); }

// The workstation's time in ISO 8601 with milliseconds, marked as UTC.
std::string AgoraIso() {
    return U_IntegracaoJson::IsoMilissegundos(rtl::Now()) + "Z";
}

}  // namespace

TQuivelorCheckoutConn::TQuivelorCheckoutConn(rtl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
    FDConnection = vcl::Make<db::TDatabase>(this, "FDConnection");
    FDConnection->SetDatabaseName("Checkout_Conexao_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    FDConnection->DriverName = "ORACLE";
    FDConnection->LoginPrompt = false;
    FDConnection->AfterConnect = rtl::Bind(this, &TQuivelorCheckoutConn::FDConnectionAfterConnect);
    RESTClient = vcl::Make<net::TRESTClient>(this, "RESTClient");
    RESTResponse = vcl::Make<net::TRESTResponse>(this, "RESTResponse");
    RESTRequest = vcl::Make<net::TRESTRequest>(this, "RESTRequest");
    RESTRequest->Client = RESTClient;
    RESTRequest->Response = RESTResponse;
    HTTPBasicAuthenticator = vcl::Make<net::THTTPBasicAuthenticator>(this, "HTTPBasicAuthenticator");
    OAuth2Authenticator = vcl::Make<net::TOAuth2Authenticator>(this, "OAuth2Authenticator");
    OAuth2Authenticator->TokenType = net::ttBEARER;
    RESTClient->Authenticator = HTTPBasicAuthenticator;
    RESTClient->HandleRedirects = true;
}

TQuivelorCheckoutConn::~TQuivelorCheckoutConn() {
    if (FDConnection) FDConnection->Close();
}

void TQuivelorCheckoutConn::FDConnectionBeforeConnect() {
    if (!db::TDatabase::Find("Data_Base")) throw rtl::Exception("Não foi possível conectar ao banco de dados.");
    U_DataModule_Library::ConexaoAuxiliar(*FDConnection);
}

void TQuivelorCheckoutConn::FDConnectionAfterConnect(db::TDatabase& Sender) {
    U_DataModule_Library::HabilitaPapelAplicacao(Sender.DatabaseName());
    Consulta q(Sender.DatabaseName());
    q.Linha(" BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
}

const std::string& TQuivelorCheckoutConn::Banco() {
    if (!FDConnection->Connected()) FDConnectionBeforeConnect();
    return FDConnection->DatabaseName();
}

bool TQuivelorCheckoutConn::RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    return R::RecursoHabilitado(IdApi(AIdAPI), ANomeRecurso, Banco());
}

std::string TQuivelorCheckoutConn::RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    return R::NomeServico(IdApi(AIdAPI), ANomeRecurso, Banco());
}

std::string TQuivelorCheckoutConn::RetornaOperacao(const std::string& AOperacao) {
    return J::RetornaOperacao(AOperacao);
}

nlohmann::ordered_json TQuivelorCheckoutConn::RetornaHeadJson(const std::string& ADocumento,
                                                              const std::string& AOperacao,
                                                              const std::string& Aid_integracao) {
    return J::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
}

std::string TQuivelorCheckoutConn::RetornaErroJson(const std::string& AMensagem) { return J::RetornaErroJson(AMensagem); }

std::string TQuivelorCheckoutConn::RespostaPagamentoExpirado() {
    const std::string agora = AgoraIso();
    nlohmann::ordered_json pagamento = nlohmann::ordered_json::object();
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = agora;
    pagamento["status"] = "EXPIRED";
    nlohmann::ordered_json pedido = nlohmann::ordered_json::object();
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = agora;
    pedido["payment"] = std::move(pagamento);
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["$id"] = "1";
    j["productId"] = "";
    j["createdDate"] = agora;
    j["orders"] = nlohmann::ordered_json::array({std::move(pedido)});
    return j.dump();
}

std::string TQuivelorCheckoutConn::RequestJson(const std::string& AIdAPI, const std::string& AOperacao,
                                               const std::string& AServico, const std::string& ARecurso,
                                               const std::string& Aid_integracao, const nlohmann::ordered_json& AJson,
                                               const std::string& AParametro, int& AStatusCode,
                                               std::string& AJsonRetorno, const std::string& AMetodoLog,
                                               TAutenticacao AAutenticacao, bool AVerificaVigencia,
                                               bool ADataVigente) {
    AJsonRetorno.clear();
    std::string resultado = "OK";
    std::string envio;
    try {
        envio = AJson.dump();
        const std::string metodo = R::MetodoOperacao(AOperacao);
        const std::string metodoLog = AMetodoLog.empty() ? std::string("P") : AMetodoLog.substr(0, 1);
        try {
            const R::TDadosApi api = R::DadosApi(IdApi(AIdAPI), Banco());
            if (!api.Encontrada || api.Url.empty()) {
                AStatusCode = 500;
                AJsonRetorno = RetornaErroJson("URL API não informado.");
                throw EErroRequisicao("URL API não informado.");
            }
            RESTClient->ResetToDefaults();
            RESTRequest->ResetToDefaults();
            RESTResponse->ResetToDefaults();
            RESTRequest->ConnectTimeout = 30000;
            RESTRequest->ReadTimeout = 30000;
            RESTRequest->Accept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
            RESTRequest->AcceptCharset = "UTF-8, *;q=0.8";
            RESTClient->HandleRedirects = true;
            RESTClient->SetBaseURL(api.Url);
            RESTRequest->Method = metodo == "POST"     ? net::rmPOST
                                  : metodo == "PUT"    ? net::rmPUT
                                  : metodo == "GET"    ? net::rmGET
                                  : metodo == "DELETE" ? net::rmDELETE
                                                       : net::rmPATCH;
            RESTRequest->AddBody(envio, "application/json");
            if (AAutenticacao == TAutenticacao::BASIC) {
                HTTPBasicAuthenticator->Username = api.Usuario;
                HTTPBasicAuthenticator->Password = api.Senha;
                RESTClient->Authenticator = HTTPBasicAuthenticator;
            } else {
                // The token as the row holds it now: a renewal just before counts.
                OAuth2Authenticator->AccessToken = api.Token;
                OAuth2Authenticator->TokenType = net::ttBEARER;
                RESTClient->Authenticator = OAuth2Authenticator;
            }
            RESTRequest->Resource = AParametro.empty() ? AServico : AServico + "/" + AParametro;
            try {
                RESTRequest->Execute();
            } catch (const std::exception&) {
                // Unreachable, or an answer of 500 and above: nothing of it is kept.
                throw EErroRequisicao("Erro ao executar ");
            }
            AJsonRetorno = RESTResponse->Content;
            AStatusCode = RESTResponse->StatusCode;
            if (AStatusCode > 299) {
                if (AVerificaVigencia && AJsonRetorno.empty() && AStatusCode == 404 && !ADataVigente)
                    AJsonRetorno = RespostaPagamentoExpirado();
                else
                    throw EErroRequisicao("Erro ao executar " + AJsonRetorno);
            }
            GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, AStatusCode, Aid_integracao, AJsonRetorno, envio);
        } catch (const EErroRequisicao& e) {
            resultado = RetornaErroJson(e.Message());
            GravaLogIntegracao(AIdAPI, ARecurso, metodoLog, AStatusCode, Aid_integracao, resultado, envio);
        }
    } catch (const std::exception& e) {
        resultado = RetornaErroJson(e.what());
    }
    return resultado;
}

void TQuivelorCheckoutConn::GravaLogIntegracao(const std::string& AIdAPI, const std::string& ARecurso,
                                               const std::string& AMetodo, int AStatusCode, const std::string& AChave,
                                               const std::string& ARetorno, const std::string& AEnvio) {
    try {
        const R::TStatus status = R::StatusDoCodigo(AStatusCode, R::TEscritor::Checkout);
        Consulta recurso(Banco());
        recurso.Linha("SELECT IR.ID_INTEGRACAO_RECURSO")
            .Linha("  FROM KORVA_MAT.INTEGRACAO_RECURSO IR")
            .Linha(" WHERE UPPER(IR.NOME_RECURSO) = UPPER(:NOME_RECURSO)")
            .Linha("   AND IR.ID_INTEGRACAO_API = :ID_INTEGRACAO_API")
            .Linha("   AND ROWNUM <= 1");
        recurso.ParamByName("NOME_RECURSO").SetAsString(ARecurso);
        recurso.ParamByName("ID_INTEGRACAO_API").SetAsFloat(IdApi(AIdAPI));
        recurso.Open();
        if (recurso.IsEmpty()) return;
        const double idRecurso = recurso.FieldByName("ID_INTEGRACAO_RECURSO").AsFloat();
        const double idLog = U_KORVA::RetornaSequencia("KORVA_MAT.SQ_INTEGRACAO_LOG", Banco());
        const rtl::TDateTime agora = rtl::Now();

        R::TEntradaLog entrada;
        entrada.IdIntegracaoLog = idLog;
        entrada.IdIntegracaoRecurso = idRecurso;
        entrada.Momento = agora;
        entrada.Identificador = R::Identificador(AMetodo);
        entrada.Chave = AChave;
        entrada.Envio = AEnvio;
        entrada.Retorno = ARetorno;
        entrada.Mensagem = ARetorno;
        entrada.Status = status;
        R::InsereLog(Banco(), entrada);
        R::AtualizaRecurso(Banco(), idRecurso, agora, status.UltimaMensagem);
    } catch (const std::exception&) {
        // A log that cannot be written must not turn the payment's answer into a failure.
    }
}

}  // namespace QuivelorCheckout_API_Conn
