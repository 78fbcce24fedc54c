#include "integrations/checkout/Cielo.API.Checkout.h"

#include <nlohmann/json.hpp>

#include "foundation/detail/Consulta.h"
#include "integrations/checkout/QuivelorCheckout.API.Conn.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace Cielo_API_Checkout {

namespace R = U_IntegracaoRegistro;
using QuivelorCheckout_API_Conn::TAutenticacao;
using QuivelorCheckout_API_Conn::TQuivelorCheckoutConn;

namespace {

// One "?" per character outside ASCII (not per byte).
std::string Ascii(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += char(c);
            ++i;
            continue;
        }
        r += '?';
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return r;
}

std::string Texto(const nlohmann::ordered_json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

bool Procura(const nlohmann::ordered_json& objeto, const std::string& chave, std::string& achado) {
    for (const auto& [k, v] : objeto.items()) {
        if (rtl::SameText(rtl::Trim(k), chave)) {
            achado = Texto(v);
            return true;
        }
        if (v.is_object() && Procura(v, chave, achado)) return true;
        if (v.is_array() && !v.empty() && v.front().is_object() && Procura(v.front(), chave, achado)) return true;
    }
    return false;
}

}  // namespace

std::string getCamposJsonString(const std::string& AJson, const std::string& AValue) {
    const auto j = nlohmann::ordered_json::parse(AJson, nullptr, false);
    if (!j.is_object()) return {};
    std::string achado;
    return Procura(j, rtl::Trim(AValue), achado) ? Ascii(achado) : std::string();
}

int StatusPagamento(const std::string& AStatus) {
    const std::string s = rtl::AnsiUpperCase(AStatus);
    const struct {
        const char* Palavra;
        int Numero;
    } tabela[] = {{"PENDENTE", 1},  {"PENDING", 1},        {"PAGO", 2},         {"PAID", 2},
                  {"NEGADO", 3},    {"DENIED", 3},         {"EXPIRADO", 4},     {"EXPIRED", 4},
                  {"CANCELADO", 5}, {"CANCELED", 5},       {"ANULADO", 5},      {"VOIDED", 5},
                  {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7}, {"AUTHORIZED", 7},
                  {"CHARGEBACK", 8}};
    for (const auto& t : tabela)
        if (s == t.Palavra) return t.Numero;
    return 0;
}

std::string VerificaToken(TQuivelorCheckoutConn& AConexao, const std::string& AIdAPI, const std::string& AIdPedido) {
    try {
        const double idApi = rtl::StrToFloatDef(rtl::Trim(AIdAPI), 0);
        const R::TDadosApi api = R::DadosApi(idApi, AConexao.Banco());
        if (!api.ValidadeToken.IsNull() && rtl::Now() < rtl::TDateTime(api.ValidadeToken.AsFloat())) return "OK";

        const std::string falhaToken = "Falha ao gerar o Token de Autenticação.";
        if (!AConexao.RecursoHabilitado(AIdAPI, "Token")) throw rtl::Exception(falhaToken);
        const std::string servico = AConexao.RetornaNomeServico(AIdAPI, "Token");
        int status = 0;
        std::string resposta;
        // No resource name: the token's request leaves no log entry.
        const std::string r = AConexao.RequestJson(AIdAPI, "I", servico, "", AIdPedido, nlohmann::ordered_json::object(),
                                                   "", status, resposta, "I", TAutenticacao::BASIC, false, true);
        if (r != "OK" || status < 200 || status > 299) throw rtl::Exception(falhaToken);
        const auto j = nlohmann::json::parse(resposta);
        const std::string token = j.at("access_token").get<std::string>();
        const double expiraEm = j.at("expires_in").is_number() ? j.at("expires_in").get<double>()
                                                               : std::stod(j.at("expires_in").get<std::string>());
        foundation_detail::Consulta q(AConexao.Banco());
        q.Linha("UPDATE KORVA_MAT.INTEGRACAO_API")
            .Linha("   SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE_TOKEN")
            .Linha(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
        q.ParamByName("TOKEN").SetAsString(token);
        q.ParamByName("VALIDADE_TOKEN").SetAsDateTime(rtl::TDateTime(rtl::Now().Value + expiraEm / 86400.0));
        q.ParamByName("ID_INTEGRACAO_API").SetAsFloat(idApi);
        q.ExecSQL();
        return "OK";
    } catch (const std::exception&) {
        return "Falha ao gerar novo token.";
    }
}

}  // namespace Cielo_API_Checkout
