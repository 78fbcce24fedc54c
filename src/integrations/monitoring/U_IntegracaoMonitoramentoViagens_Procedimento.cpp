// The procedure every REST operation of the trip-monitoring screen follows:
// the login of an action, the registry check and the request of one
// operation, the answer checks, the progress pane, the JSON field search,
// the screen's integration-log entry and the sequence routine.
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/detail/Consulta.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kAccept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
constexpr const char* kCharset = "UTF-8, *;q=0.8";
// The login resource of the token layouts; its pointer starts the token's 120 minutes.
constexpr const char* kRecursoLogin = "Authenticate";
constexpr const char* kLoginNaoParametrizado = "Atenção, recurso login não parametrizado no Console de Integração";

std::string RecursoNaoParametrizado(const std::string& ARecurso, double AIdAPI) {
    return "Atenção, recurso " + ARecurso + " não parametrizado na API " + rtl::FloatToStr(AIdAPI) +
           ", verifique no console de Integração.";
}

// dd/mm/yyyy hh:mm:ss as the registry's queries write it.
std::optional<rtl::TDateTime> Momento(const std::string& texto) {
    int d, m, a, h, n, s;
    if (std::sscanf(texto.c_str(), "%d/%d/%d %d:%d:%d", &d, &m, &a, &h, &n, &s) != 6) return std::nullopt;
    rtl::TDateTime dia;
    if (!rtl::TryEncodeDate(a, m, d, dia) || h > 23 || n > 59 || s > 59) return std::nullopt;
    return dia + rtl::EncodeTime(h, n, s, 0);
}

// The member's text when the answer is a JSON object holding it.
std::optional<std::string> Membro(const std::string& resposta, const char* nome) {
    const json j = json::parse(resposta, nullptr, false);
    if (!j.is_object() || !j.contains(nome)) return std::nullopt;
    const json& v = j[nome];
    return U_IntegracaoJson::Texto(v);
}

std::optional<std::string> Busca(const json& objeto, const std::string& campo) {
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        if (it->is_object()) {
            std::optional<std::string> r = Busca(*it, campo);
            if (r && !r->empty()) return r;
        } else if (it->is_array()) {
            if (it->empty() || !(*it)[0].is_object()) throw std::runtime_error("lista sem objeto");
            std::optional<std::string> r = Busca((*it)[0], campo);
            if (r && !r->empty()) return r;
        } else if (rtl::SameText(rtl::Trim(it.key()), campo)) {
            return U_IntegracaoJson::Texto(*it);
        }
    }
    return std::nullopt;
}

}  // namespace

// ---- progress pane ---------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::exibirLog(const std::string& texto, vcl::TColor cor) {
    if (Aberturas::Registrada<Aberturas::F_eDoc>()) {
        const TGerenciadorEdoc eDoc = Aberturas::Abre<Aberturas::F_eDoc>();
        if (eDoc.Form && eDoc.Form->Visible() && eDoc.exibirLog) {
            eDoc.exibirLog(texto, cor);
            return;
        }
    }
    memoRetorno->SelAttributes.Color = cor;
    memoRetorno->SelAttributes.Style = cor != kCorPasso ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
    // The text and its line break: every message is followed by an empty line.
    memoRetorno->AppendLine(texto);
    memoRetorno->AppendLine("");
    vcl::Application->ProcessMessages();
}

// ---- answers -------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::VerificaStatusRetorno(int status) {
    if (status == 400 || status == 404) throw rtl::Exception("Falha de Comunicação, verifique a URL no Cadastro de API");
    if (status == 401) throw rtl::Exception("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    if (status == 403) throw rtl::Exception("Falha de Comunicação, verifique as regras de Acesso a Internet");
    if (status == 402 || (status >= 405 && status <= 499)) throw rtl::Exception("Falha de Comunicação");
}

std::string TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const std::string& json, const std::string& campo) {
    // Every character outside ASCII becomes "?", as the service's parser reads it.
    const std::string ascii = U_IntegracaoJson::Ascii(json);
    try {
        const ::json j = ::json::parse(ascii);
        if (!j.is_object()) return {};
        return Busca(j, campo).value_or(std::string());
    } catch (const std::exception&) {
        return {};
    }
}

// ---- log -------------------------------------------------------------------------------------

double TF_IntegracaoMonitoramentoViagens::Sequence(const std::string& ANome_Sequence) {
    return U_KORVA::RetornaSequencia(ANome_Sequence);
}

void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(const std::string& ARecurso, int AOperacao,
                                                           const std::string& APrefixo, const std::string& ARetorno,
                                                           const std::string& AEnvio, const std::string& AChave,
                                                           int AStatus, double AIdAPI) {
    static const char* const kLetras = "IUGDP";
    const std::string letra(1, AOperacao >= 0 && AOperacao <= 4 ? kLetras[AOperacao] : 'P');
    U_IntegracaoRegistro::TEntradaLog e;
    e.Identificador = U_IntegracaoRegistro::Identificador(letra, APrefixo);
    e.Status = U_IntegracaoRegistro::StatusDoCodigo(AStatus, U_IntegracaoRegistro::TEscritor::Monitoramento);
    db::TQuery& q = *Q_ParametrosIntegracao;
    q.Close();
    q.ParamByName("nome_recurso").SetAsString(ARecurso);
    q.ParamByName("id_integracao_api").SetAsFloat(AIdAPI);
    q.Open();
    if (q.IsEmpty()) return;
    e.IdIntegracaoLog = Sequence("korva_mat.sq_integracao_log");
    e.IdIntegracaoRecurso = q.FieldByName("id_integracao_recurso").AsFloat();
    e.Momento = rtl::Now();
    e.Chave = AChave;
    e.Envio = AEnvio;
    e.Retorno = rtl::Copy(ARetorno, 1, 2000);
    e.Mensagem = Layout() == "T" ? vMsgRetorno : e.Retorno;
    U_IntegracaoRegistro::InsereLog("Data_Base", e);
    // The routes' window moves only when a retrieval imported every route,
    // and the login's pointer dates the stored token, so only the login
    // that stored one moves it; the buttons log under the registry's
    // upper-cased name.
    if (!rtl::SameText(ARecurso, "obterRotas") && !rtl::SameText(ARecurso, kRecursoLogin))
        U_IntegracaoRegistro::AtualizaPonteiro("Data_Base", e.IdIntegracaoRecurso, e.Momento);
}

// ---- one operation ---------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::RecursoParametrizado(double AIdAPI, const std::string& ARecurso,
                                                             const std::string& ANome, bool ALevanta) {
    db::TQuery& q = *Q_ParametrosIntegracao;
    q.Close();
    q.ParamByName("nome_recurso").SetAsString(ARecurso);
    q.ParamByName("id_integracao_api").SetAsFloat(AIdAPI);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("usuario").IsNull() || q.FieldByName("senha").IsNull()) {
        Falha(999, ANome, "", "Autenticação Pendente", kLoginNaoParametrizado);
        return false;
    }
    if (q.FieldByName("nome_recurso").AsString() != rtl::UpperCase(ARecurso)) {
        vStatusCode = 999;
        vRecurso = ANome;
        vJsonEnvio.clear();
        vIdentificador = "Recurso Pendente";
        vErro = true;
        if (ALevanta) throw rtl::Exception(RecursoNaoParametrizado(ARecurso, AIdAPI));
        exibirLog(RecursoNaoParametrizado(ARecurso, AIdAPI), kCorErro);
        return false;
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::RecursoVerificado(double AIdAPI, const std::string& ARecurso,
                                                          const std::string& ANome) {
    db::TQuery& q = *Q_ParametrosIntegracao;
    q.Close();
    q.ParamByName("nome_recurso").SetAsString(ARecurso);
    q.ParamByName("id_integracao_api").SetAsFloat(AIdAPI);
    q.Open();
    bool resultado = true;
    // Both checks are made: a missing resource shows both lines.
    if (q.IsEmpty() || q.FieldByName("usuario").IsNull() || q.FieldByName("senha").IsNull()) {
        Falha(999, ANome, "", "Autenticação Pendente", kLoginNaoParametrizado);
        resultado = false;
    }
    const std::string nome = q.IsEmpty() ? std::string() : q.FieldByName("nome_recurso").AsString();
    if (nome != rtl::UpperCase(ARecurso)) {
        Falha(999, ANome, "", "Recurso Pendente", RecursoNaoParametrizado(ARecurso, AIdAPI));
        resultado = false;
    }
    return resultado;
}

void TF_IntegracaoMonitoramentoViagens::ExecutaRequisicao(const std::string& AEndereco,
                                                          net::TRESTRequestMethod AMetodo, const std::string& ACorpo,
                                                          bool ATrafegus) {
    restClient->ResetToDefaults();
    restClient->SetBaseURL(AEndereco);
    restRequest->ResetToDefaults();
    restResponse->ResetToDefaults();
    restRequest->ConnectTimeout = 30000;
    restRequest->ReadTimeout = 30000;
    restRequest->Accept = kAccept;
    restRequest->AcceptCharset = kCharset;
    if (ATrafegus)
        restRequest->Params.AddItem("X-App-Trafegus", U_DataModule_Library::CodigoAppTrafegus(), net::pkHTTPHEADER);
    restRequest->Method = AMetodo;
    if (AMetodo == net::rmPOST || AMetodo == net::rmPUT) restRequest->AddBody(ACorpo, "application/json");
    if (ATrafegus) vMsgRetorno.clear();
    restRequest->Execute();
}

void TF_IntegracaoMonitoramentoViagens::Falha(int AStatus, const std::string& ARecurso, const std::string& AEnvio,
                                              const std::string& AIdentificador, const std::string& ALinha) {
    vStatusCode = AStatus;
    vRecurso = ARecurso;
    vJsonEnvio = AEnvio;
    vIdentificador = AIdentificador;
    vErro = true;
    exibirLog(ALinha, kCorErro);
}

void TF_IntegracaoMonitoramentoViagens::GravaStatusMonitoramento(const std::string& AStatus) {
    foundation_detail::Consulta q;
    q.Linha("update korva_ven.romaneio set status_monitoramento = :status_monitoramento")
        .Linha(" where sequencial_romaneio = :sequencial_romaneio");
    q.ParamByName("status_monitoramento").SetAsString(AStatus);
    q.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
    q.ExecSQL();
}

// ---- login -----------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Executando Autenticação", kCorPasso);
    bool resultado = RecursoVerificado(AIdAPI, ARecurso, kRecursoLogin);
    if (vErro) rtl::Abort();
    db::TQuery& q = *Q_ParametrosIntegracao;

    const std::string layout = Layout();
    const std::string usuario = q.FieldByName("usuario").AsString(), senha = q.FieldByName("senha").AsString();
    if (layout == "T") {
        HTTPBasicAuthenticator->ResetToDefaults();
        HTTPBasicAuthenticator->Username = usuario;
        HTTPBasicAuthenticator->Password = senha;
        restClient->Authenticator = HTTPBasicAuthenticator;
    } else if (layout == "P" || layout == "X") {
        db::TQuery& t = *Q_ValidaToken;
        t.Close();
        t.ParamByName("nome_recurso").SetAsString(ARecurso);
        t.ParamByName("id_integracao_api").SetAsFloat(AIdAPI);
        t.Open();
        const std::optional<rtl::TDateTime> validade =
            t.IsEmpty() ? std::nullopt : Momento(t.FieldByName("validade_token").AsString());
        if (!t.IsEmpty() && !t.FieldByName("token").IsNull() && validade && rtl::Now() <= *validade) {
            accessToken = t.FieldByName("token").AsString();
        } else {
            const std::string recurso = q.FieldByName("recurso").AsString();
            const double idApi = q.FieldByName("id_integracao_api").AsFloat();
            const double idRecurso = q.FieldByName("id_integracao_recurso").AsFloat();
            // The request as kept in the failure fields and the log: never the password.
            std::string envio, recebido;
            try {
                restClient->ResetToDefaults();
                restClient->SetBaseURL(recurso);
                restRequest->ResetToDefaults();
                restResponse->ResetToDefaults();
                restRequest->Method = net::rmPOST;
                const char* membro = "token";
                if (layout == "X") {
                    restRequest->MultipartFormData = true;
                    restRequest->Params.AddItem("password", senha);
                    restRequest->Params.AddItem("username", usuario);
                    restRequest->Params.AddItem("grant_type", "password");
                    envio = "{}";
                    membro = "access_token";
                } else {
                    json corpo{{"operationCode", q.FieldByName("operador").AsString()},
                               {"userCode", usuario},
                               {"uuid", senha}};
                    restRequest->AddBody(corpo.dump(), "application/json");
                    corpo["uuid"] = "";
                    envio = corpo.dump();
                }
                restRequest->Execute();
                const std::optional<std::string> token = Membro(restResponse->Content, membro);
                if (!token) throw rtl::Exception(std::string("resposta sem ") + membro);
                recebido = *token;
                accessToken = recebido;
                foundation_detail::Consulta u;
                u.Linha("update korva_mat.integracao_api").Linha("   set token    = :token")
                    .Linha(" where id_integracao_api = :id_integracao_api");
                u.ParamByName("token").SetAsString(accessToken);
                u.ParamByName("id_integracao_api").SetAsFloat(idApi);
                u.ExecSQL();
                // The new token stays out of the log.
                GravaLogIntegracao(ARecurso, 0, "Atualização Token",
                                   U_KORVA::OcultaSegredo(restResponse->Content, recebido), envio, Chave(),
                                   restResponse->StatusCode, AIdAPI);
                U_IntegracaoRegistro::AtualizaPonteiro("Data_Base", idRecurso, rtl::Now());
            } catch (const std::exception&) {
                // A token that came but could not be stored stays out of the line and the log too.
                const std::string resposta = U_KORVA::OcultaSegredo(restResponse->Content, recebido);
                Falha(restResponse->StatusCode, kRecursoLogin, envio, "Validação Token Pendente",
                      "Erro ao executar " + resposta);
                resultado = false;
                GravaLogIntegracao(ARecurso, 0, "Atualização Token Falha", resposta, envio, Chave(), 999, AIdAPI);
            }
        }
        OAuth2Authenticator->ResetToDefaults();
        OAuth2Authenticator->TokenType = net::ttBEARER;
        OAuth2Authenticator->AccessToken = accessToken;
        restClient->Authenticator = OAuth2Authenticator;
    }
    return resultado;
}
