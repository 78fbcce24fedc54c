#include "integrations/checkout/Cielo.API.Checkout.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"

#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/U_CieloCheckout.h"
#include "integrations/checkout/QuivelorCheckout.API.Conn.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "rtl/CNumbers.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace Cielo_API_Checkout {

namespace R = U_IntegracaoRegistro;
using QuivelorCheckout_API_Conn::TAutenticacao;
using QuivelorCheckout_API_Conn::TQuivelorCheckoutConn;

namespace {

using U_IntegracaoJson::Ascii;
using U_IntegracaoJson::Texto;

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
                                                               : rtl::CStod(j.at("expires_in").get<std::string>());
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

namespace Cielo_API_Checkout {

using foundation_detail::Consulta;

namespace {

// Amounts in cents and weights in grams: the number written with its
// separators dropped.
std::string SemSeparador(const std::string& expressao, const char* formato) {
    return "REPLACE(REPLACE(TO_CHAR(" + expressao + ", '" + formato + "'), '.', ''), ',', '')";
}

constexpr const char* kPesoMedio = "NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO)";
constexpr const char* kUnidadePeso = "NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA)";

std::string ValorItem() {
    const std::string medio = kPesoMedio, unidade = kUnidadePeso;
    return "CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN"
           "  CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND " + unidade + " = 'KG'"
           "       THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE * " + medio + ")"
           "       WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(NULLIF(I.QUANTIDADE_EXPEDIDO, 0), I.QUANTIDADE)"
           "       ELSE NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE) END"
           " ELSE"
           "  CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND " + unidade + " = 'KG' THEN I.QUANTIDADE * " + medio +
           "       ELSE I.QUANTIDADE END"
           " END * NVL(I.VALOR_UNITARIO, 0)";
}

std::string SqlPedido() {
    const std::string medio = kPesoMedio;
    const std::string enviado =
        "NVL((SELECT H.VALOR FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H"
        "      WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)"
        "               FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO)), 0)";
    const std::string nota =
        "(SELECT SUM(T.VALOR) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T"
        "  WHERE R.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO"
        "    AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER)";
    const std::string peso =
        "NVL((SELECT SUM(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE)"
        "                     WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * " + medio +
        "                     ELSE I.QUANTIDADE END)"
        "        FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P"
        "       WHERE I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 0)";
    return "SELECT PE.NUMERO_PEDIDO, PE.SEQUENCIAL_PEDIDO, PE.ID_LINK, PE.ORDER_NUMBER_LINK, PE.CARTAO_SITUACAO,"
           "       E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API,"
           "       " + SemSeparador("NVL(KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(:SEQUENCIAL_PEDIDO), 0)",
                                    "fm999G999G999D00") + " VALOR_TOTAL,"
           "       " + SemSeparador(enviado, "fm999G999G999D00") + " VALOR_ENVIADO,"
           "       " + SemSeparador("NVL(" + nota + ", " + enviado + ")", "fm999G999G999D00") + " VALOR_TOTAL_NOTA,"
           "       " + SemSeparador(peso, "fm999G999G999D000") + " PESO,"
           // The order's pre-authorisation still holds: its latest validity,
           // kept in UTC, not yet past the server's clock in UTC; the
           // delivery date, a local one, when no validity was given.
           "       (SELECT CASE WHEN COUNT(*) > 0 AND (MAX(H.VIGENCIA_AUTORIZACAO) >= :AGORA_UTC"
           "                    OR MAX(H.VIGENCIA_AUTORIZACAO) IS NULL AND PE.DATA_ENTREGA >= SYSDATE)"
           "                    THEN 1 ELSE 0 END"
           "          FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO H"
           "         WHERE H.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO AND H.OPERACAO = 'A') PRE_AUTORIZACAO_VIGENTE"
           "  FROM KORVA_VEN.PEDIDO PE, KORVA_FIN.ESPECIE_COBRANCA E"
           " WHERE PE.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
           "   AND E.ID_ESPECIE_COBRANCA = PE.ID_ESPECIE_COBRANCA";
}

// One description segment per item, in item order.
std::string SqlItens() {
    const std::string medio = kPesoMedio;
    const std::string kg = "CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.MODO_EMBARQUE = 'L'"
                           "     THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE)"
                           "     WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * " + medio +
                           "     ELSE I.QUANTIDADE END";
    // The segment's masks hold up to 9 999 kg and R$ 999 999,99; a truck's
    // line past them goes in a wider mask instead of the mask's hashes.
    const std::string valor = "ROUND(" + ValorItem() + ", 2)";
    return "SELECT RPAD(NVL(SUBSTR(P.DESCRICAO, 1, 20), ' '), 20) || ' - ' ||"
           "       CASE WHEN ABS(" + kg + ") < 10000 THEN TO_CHAR(" + kg + ", '9G999D000')"
           "            ELSE TO_CHAR(" + kg + ", '999G999G990D000') END ||"
           "       '(KG) - ' ||"
           "       CASE WHEN ABS(" + valor + ") < 1000000 THEN TO_CHAR(" + valor + ", 'L999G999D00')"
           "            ELSE TO_CHAR(" + valor + ", 'L999G999G990D00') END || '|' SEGMENTO"
           "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P"
           " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
           "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
           " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
}

std::string Campo(db::TQuery& q, const char* nome) { return rtl::Trim(q.FieldByName(nome).AsString()); }
long long Inteiro(const std::string& texto) {
    return static_cast<long long>(rtl::StrToFloatDef(texto, 0));
}

// An ISO 8601 moment of the acquirer ("2026-12-19T10:20:30.123Z", an
// offset, or none) in UTC; null when it is not one.
rtl::Variant MomentoUtc(const std::string& texto) {
    int a = 0, me = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
    if (std::sscanf(texto.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &a, &me, &d, &h, &mi, &s, &n) < 6) {
        n = 0;
        if (std::sscanf(texto.c_str(), "%4d-%2d-%2d%n", &a, &me, &d, &n) < 3) return rtl::Variant();
    }
    rtl::TDateTime data, hora;
    if (!rtl::TryEncodeDate(a, me, d, data) || !rtl::TryEncodeTime(h, mi, s, 0, hora)) return rtl::Variant();
    double valor = data.Value + hora.Value;
    size_t i = size_t(n);
    if (i < texto.size() && texto[i] == '.')
        for (++i; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i]));) ++i;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        int oh = 0, om = 0;
        if (std::sscanf(texto.c_str() + i + 1, "%2d:%2d", &oh, &om) >= 1)
            valor -= (texto[i] == '+' ? 1 : -1) * (oh + om / 60.0) / 24.0;
    }
    return rtl::Variant(rtl::TDateTime(valor));
}

const nlohmann::json& Membro(const nlohmann::json& objeto, const char* nome) {
    static const nlohmann::json nada;
    if (!objeto.is_object()) return nada;
    const auto it = objeto.find(nome);
    return it == objeto.end() ? nada : *it;
}
std::string TextoDe(const nlohmann::json& v) {
    if (v.is_null()) return {};
    return v.is_string() ? v.get<std::string>() : v.dump();
}

nlohmann::json Resposta(const std::string& AJsonRetorno) {
    const std::string vazio = "Retorno da API vazio. Por favor verifique.";
    if (rtl::Trim(AJsonRetorno).empty()) throw rtl::Exception(vazio);
    auto j = nlohmann::json::parse(AJsonRetorno, nullptr, false);
    if (j.is_discarded()) throw rtl::Exception(vazio);
    return j;
}

constexpr double kHora = 1.0 / 24.0;

// A card-history row of the order.
struct THistorico {
    std::string Operacao;
    rtl::Variant DataEvento, Vigencia, Valor, Status, Bandeira, CodigoAutorizacao, Link;
};

const char* const kInsereHistorico =
    "  INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO,"
    "         DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO, LINK_PREAUTORIZACAO)"
    "  VALUES (KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, :OPERACAO, :DATA, :DATA_EVENTO,"
    "         :VIGENCIA_AUTORIZACAO, :VALOR, :STATUS, :BANDEIRA, :CODIGO_AUTORIZACAO, :LINK_PREAUTORIZACAO);";

// Until when a pre-authorisation without an end of its own holds: 360 hours
// on the server's clock, in UTC as the acquirer's own ends are, so that
// whether it has lapsed is judged alike for both.
rtl::Variant VigenciaPadrao(const std::string& banco) {
    return rtl::Variant(rtl::TDateTime(U_KORVA::RetornaDataServidorUtc(banco).Value + 360 * kHora));
}

// Runs one block of the order's changes and its history row; the
// connection commits it as a whole.
void GravaBloco(const std::string& banco, const std::string& corpo, double pedido, const THistorico& h,
                const std::vector<std::pair<std::string, rtl::Variant>>& extras, const std::string& fim = "") {
    Consulta q(banco);
    q.Linha("BEGIN").Linha(corpo).Linha(kInsereHistorico).Linha(fim).Linha("END;");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q.ParamByName("OPERACAO").SetAsString(h.Operacao);
    q.ParamByName("DATA").SetAsDateTime(rtl::Now());
    const std::pair<const char*, const rtl::Variant*> valores[] = {
        {"DATA_EVENTO", &h.DataEvento}, {"VIGENCIA_AUTORIZACAO", &h.Vigencia}, {"VALOR", &h.Valor},
        {"STATUS", &h.Status},          {"BANDEIRA", &h.Bandeira},           {"CODIGO_AUTORIZACAO", &h.CodigoAutorizacao},
        {"LINK_PREAUTORIZACAO", &h.Link}};
    auto poe = [&q](const std::string& nome, const rtl::Variant& v) {
        if (v.IsNullOrEmpty()) q.ParamByName(nome).Clear();
        else q.ParamByName(nome).SetValue(v);
    };
    for (const auto& [nome, v] : valores) poe(nome, *v);
    for (const auto& [nome, v] : extras) poe(nome, v);
    q.ExecSQL();
}

}  // namespace

const char* const kTransacaoJaCancelada = "A Transação já está cancelado no sistema Cielo, Verifique.";

struct TCieloCheckout::TMetodo {
    enum TChecagem { Nenhuma, IdLink, OrderNumber, Valores, ValoresNaoCancelado };
    const char* Nome;
    const char* Letra;
    TChecagem Checagem;
    // The resource path and body from the open order query.
    std::function<std::string(db::TQuery&)> Parametro;
    std::function<nlohmann::ordered_json(TCieloCheckout&)> Corpo;
    // The answer handling on "OK": raises its message.
    std::function<void(TCieloCheckout&, const std::string& banco, const std::string& resposta)> Trata;
    bool VerificaVigencia = false;
};

TCieloCheckout::TCieloCheckout(rtl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
    TPedido = vcl::Make<db::TQuery>(this, "TPedido");
    TPedido->SQL().Add(SqlPedido());
    TItens = vcl::Make<db::TQuery>(this, "TItens");
    TItens->SQL().Add(SqlItens());
}

std::string TCieloCheckout::Executa(const TMetodo& m, const std::string& AIdPedido, std::string& AJsonRetorno) {
    std::string resultado = "OK";
    FStatusHttp = 0;
    try {
        QuivelorCheckout_API_Conn::TQuivelorCheckoutConn conexao(nullptr);
        const std::string& banco = conexao.Banco();
        const double pedido = rtl::StrToFloatDef(rtl::Trim(AIdPedido), 0);
        if (std::string(m.Nome) == "CriarLinkPagamento" && !AIdPedido.empty() && AIdPedido != "0") {
            Consulta q(banco);
            q.Linha("BEGIN").Linha("  korva_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:p_sequencial_pedido);").Linha(
                "END;");
            q.ParamByName("p_sequencial_pedido").SetAsFloat(pedido);
            q.ExecSQL();
        }
        TPedido->Close();
        TPedido->SetDatabaseName(banco);
        TPedido->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        TPedido->ParamByName("AGORA_UTC").SetAsDateTime(U_KORVA::RetornaDataServidorUtc(banco));
        TPedido->Open();
        if (TPedido->IsEmpty()) throw rtl::Exception("Pedido não foi encontrado, Verifique.");
        if (Inteiro(Campo(*TPedido, "TIPO_INTEGRACAO_API")) != 1)
            throw rtl::Exception("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
        switch (m.Checagem) {
            case TMetodo::IdLink:
                if (Campo(*TPedido, "ID_LINK").empty())
                    throw rtl::Exception("ID Link Checkout Cielo não localizado, Verifique.");
                break;
            case TMetodo::OrderNumber:
                if (Campo(*TPedido, "ORDER_NUMBER_LINK").empty())
                    throw rtl::Exception("Order Number Link não gerado para o pedido, Verifique.");
                break;
            case TMetodo::ValoresNaoCancelado:
            case TMetodo::Valores:
                if (m.Checagem == TMetodo::ValoresNaoCancelado && Campo(*TPedido, "CARTAO_SITUACAO") == "C")
                    throw rtl::Exception(kTransacaoJaCancelada);
                if (Inteiro(Campo(*TPedido, "VALOR_ENVIADO")) < Inteiro(Campo(*TPedido, "VALOR_TOTAL_NOTA")))
                    throw rtl::Exception(
                        "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                        "Verifique.");
                break;
            case TMetodo::Nenhuma:
                break;
        }
        const std::string idApi = Campo(*TPedido, "ID_INTEGRACAO_API");
        if (conexao.RecursoHabilitado(idApi, m.Nome)) {
            const bool vigente = Inteiro(Campo(*TPedido, "PRE_AUTORIZACAO_VIGENTE")) == 1;
            const std::string token = VerificaToken(conexao, idApi, AIdPedido);
            if (token != "OK") throw rtl::Exception(token);
            const std::string servico = conexao.RetornaNomeServico(idApi, m.Nome);
            resultado = conexao.RequestJson(idApi, m.Letra, servico, m.Nome, rtl::FloatToStr(pedido),
                                            m.Corpo ? m.Corpo(*this) : nlohmann::ordered_json::object(),
                                            m.Parametro ? m.Parametro(*TPedido) : std::string(), FStatusHttp,
                                            AJsonRetorno,
                                            m.Letra, QuivelorCheckout_API_Conn::TAutenticacao::OAUTH2,
                                            m.VerificaVigencia, m.VerificaVigencia ? vigente : true);
        }
        if (resultado == "OK") m.Trata(*this, banco, AJsonRetorno);
        TPedido->Close();
    } catch (const std::exception& e) {
        resultado = e.what();
        TPedido->Close();
    }
    return resultado;
}

namespace {

// The link's answer stored on the order: the link, its address, the
// amount it asks for and until when it holds; with `avisa` the customer is
// told where to pay.
void GravaLink(TCieloCheckout& c, const std::string& banco, const std::string& resposta, bool avisa) {
    const nlohmann::json j = Resposta(resposta);
    const std::string id = TextoDe(Membro(j, "id")), url = TextoDe(Membro(j, "shortUrl"));
    const double preco = rtl::StrToFloatDef(TextoDe(Membro(j, "price")), 0);
    rtl::Variant validade = MomentoUtc(TextoDe(Membro(j, "expirationDate")));
    if (validade.IsNullOrEmpty()) validade = VigenciaPadrao(banco);
    const double pedido = c.TPedido->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    GravaBloco(banco,
               "  UPDATE KORVA_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E',"
               "         CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
               pedido,
               {"A", rtl::Variant(rtl::Now()), validade, rtl::Variant(preco / 100.0), rtl::Variant(1.0), rtl::Null,
                rtl::Null, rtl::Variant(url)},
               {{"ID_LINK", rtl::Variant(id)}, {"URL_LINK", rtl::Variant(url)}},
               // The notice goes out once the link's history row is written.
               avisa ? "  KORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:SEQUENCIAL_PEDIDO);" : "");
}
void TrataLink(TCieloCheckout& c, const std::string& banco, const std::string& resposta) {
    GravaLink(c, banco, resposta, true);
}
// An updated link keeps its address: the customer has it already.
void TrataLinkAtualizado(TCieloCheckout& c, const std::string& banco, const std::string& resposta) {
    GravaLink(c, banco, resposta, false);
}

void TrataExclusao(TCieloCheckout& c, const std::string& banco, const std::string&) {
    GravaBloco(banco,
               "  UPDATE KORVA_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C'"
               "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
               c.TPedido->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
               {"C", rtl::Variant(rtl::Now()), rtl::Null, rtl::Null, rtl::Variant(5.0), rtl::Null, rtl::Null, rtl::Null},
               {});
}

void TrataPagamentoLink(TCieloCheckout& c, const std::string& banco, const std::string& resposta) {
    const nlohmann::json j = Resposta(resposta);
    const nlohmann::json& pedidos = Membro(j, "orders");
    if (!pedidos.is_array() || pedidos.empty()) return;
    const nlohmann::json& primeiro = pedidos.front();
    const nlohmann::json& pagamento = Membro(primeiro, "payment");
    const int status = StatusPagamento(TextoDe(Membro(pagamento, "status")));
    const char *situacao = nullptr, *cartao = nullptr, *operacao = nullptr;
    switch (status) {
        case 3: situacao = "C", cartao = "R", operacao = "C"; break;
        case 4: case 5: case 8: situacao = "C", cartao = "C", operacao = "C"; break;
        case 2: case 7: situacao = "A", cartao = "A", operacao = "P"; break;
        default: return;
    }
    const double preco = rtl::StrToFloatDef(TextoDe(Membro(pagamento, "price")), 0);
    GravaBloco(banco,
               "  KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
               "  UPDATE KORVA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER_LINK, ORDER_NUMBER_LINK),"
               "         SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO_SITUACAO, DATA_ALTERACAO = :DATA"
               "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
               c.TPedido->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
               {operacao, MomentoUtc(TextoDe(Membro(pagamento, "createdDate"))),
                VigenciaPadrao(banco), rtl::Variant(preco / 100.0),
                rtl::Variant(double(status)), rtl::Null, rtl::Null, rtl::Null},
               {{"ORDER_NUMBER_LINK", TextoDe(Membro(primeiro, "orderNumber")).empty()
                                          ? rtl::Null
                                          : rtl::Variant(TextoDe(Membro(primeiro, "orderNumber")))},
                {"SITUACAO", rtl::Variant(std::string(situacao))},
                {"CARTAO_SITUACAO", rtl::Variant(std::string(cartao))}},
               "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n  COMMIT;");
}

void TrataPagamentoOrderNumber(TCieloCheckout& c, const std::string& banco, const std::string& resposta) {
    const nlohmann::json j = Resposta(resposta);
    const nlohmann::json& itens = Membro(Membro(j, "cart"), "items");
    const double preco =
        itens.is_array() && !itens.empty() ? rtl::StrToFloatDef(TextoDe(Membro(itens.front(), "unitPrice")), 0) : 0;
    const nlohmann::json& pagamento = Membro(j, "payment");
    const int status = StatusPagamento(TextoDe(Membro(pagamento, "status")));
    const char *cartao = nullptr, *operacao = nullptr;
    switch (status) {
        case 3: cartao = "R", operacao = "C"; break;
        case 4: case 5: case 8: cartao = "C", operacao = "C"; break;
        case 2: case 7: cartao = "A", operacao = "F"; break;
        default: return;
    }
    const rtl::Variant fim = MomentoUtc(TextoDe(Membro(pagamento, "finishedDate")));
    GravaBloco(banco,
               "  UPDATE KORVA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO_SITUACAO"
               "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CARTAO_SITUACAO <> :CARTAO_SITUACAO;",
               c.TPedido->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
               {operacao, MomentoUtc(TextoDe(Membro(pagamento, "createdDate"))),
                fim.IsNullOrEmpty() ? rtl::Null : rtl::Variant(rtl::TDateTime(fim.AsFloat() + 360 * kHora)),
                rtl::Variant(preco / 100.0), rtl::Variant(double(status)),
                rtl::Variant(TextoDe(Membro(pagamento, "brand"))),
                rtl::Variant(TextoDe(Membro(pagamento, "authorizationCode"))), rtl::Null},
               {{"CARTAO_SITUACAO", rtl::Variant(std::string(cartao))}});
}

void TrataCapturaOuCancelamento(TCieloCheckout& c, const std::string& banco, const std::string& resposta,
                                bool captura) {
    const nlohmann::json j = Resposta(resposta);
    const std::string texto = TextoDe(Membro(j, "status"));
    const int status = int(rtl::StrToFloatDef(texto, 0));
    if (captura) {
        std::string motivo;
        switch (status) {
            case 2: case 7: break;
            case 1: case 6: motivo = "Transação em processamento"; break;
            case 3: motivo = "Transação não autorizada"; break;
            case 4: motivo = "Transação expirada"; break;
            case 5: motivo = "Transação cancelada pelo logista"; break;
            case 8: motivo = "Transação cancelada pelo cliente"; break;
            // A status outside the acquirer's table, or none, is no capture either.
            default:
                motivo = "Status da transação não reconhecido" + (texto.empty() ? std::string() : " (" + texto + ")");
                break;
        }
        if (!motivo.empty()) throw rtl::Exception("Erro ao capturar a transação: " + motivo);
    }
    if (status < 1 || status > 8) return;
    const double nota = rtl::StrToFloatDef(rtl::Trim(c.TPedido->FieldByName("VALOR_TOTAL_NOTA").AsString()), 0);
    GravaBloco(banco,
               "  UPDATE KORVA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO_SITUACAO"
               "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
               c.TPedido->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
               {captura ? "V" : "C", rtl::Variant(rtl::Now()), rtl::Null, rtl::Variant(nota / 100.0),
                rtl::Variant(double(status)), rtl::Null, rtl::Null, rtl::Null},
               {{"CARTAO_SITUACAO", rtl::Variant(std::string(captura ? "A" : "C"))}});
}

nlohmann::ordered_json CorpoLink(TCieloCheckout& c, bool comDescricao) {
    db::TQuery& p = *c.TPedido;
    const std::string numero = Campo(p, "NUMERO_PEDIDO");
    std::string descricao;
    c.TItens->Close();
    c.TItens->SetDatabaseName(p.DatabaseName());
    c.TItens->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(p.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    c.TItens->Open();
    for (c.TItens->First(); !c.TItens->Eof(); c.TItens->Next()) descricao += c.TItens->FieldByName("SEGMENTO").AsString();
    c.TItens->Close();
    // 512 characters, not bytes: a cut inside an accented letter would
    // leave text the JSON body cannot carry.
    descricao = rtl::Copy(descricao, 1, 512);
    nlohmann::ordered_json j;
    j["Type"] = "Asset";
    j["name"] = "Pedido (" + numero + ")";
    j["description"] = descricao;
    if (comDescricao) j["showDescription"] = "true";
    j["price"] = Campo(p, "VALOR_TOTAL");
    j["weight"] = Campo(p, "PESO");
    j["shipping"] = nlohmann::ordered_json{{"type", "Free"}};
    j["SoftDescriptor"] = "Pedido" + numero;
    return j;
}

// The resource path after the service's (the connection puts the "/" between).
std::string PorIdLink(db::TQuery& p) { return Campo(p, "ID_LINK"); }
std::string PorOrderNumber(db::TQuery& p) { return Campo(p, "ORDER_NUMBER_LINK"); }
std::string ComValor(db::TQuery& p, const char* acao) {
    std::string r = PorOrderNumber(p) + acao;
    const std::string nota = Campo(p, "VALOR_TOTAL_NOTA");
    if (Inteiro(nota) != Inteiro(Campo(p, "VALOR_ENVIADO"))) r += "?amount=" + nota;
    return r;
}

}  // namespace

#define CIELO_METODO(NOME, ...)                                                                  \
    std::string TCieloCheckout::NOME(const std::string& AIdPedido, std::string& AJsonRetorno) { \
        static const TMetodo m{#NOME, __VA_ARGS__};                                             \
        return Executa(m, AIdPedido, AJsonRetorno);                                             \
    }

CIELO_METODO(CriarLinkPagamento, "I", TMetodo::Nenhuma, nullptr,
             [](TCieloCheckout& c) { return CorpoLink(c, true); }, TrataLink)
CIELO_METODO(AtualizarLinkPagamento, "U", TMetodo::IdLink, PorIdLink,
             [](TCieloCheckout& c) { return CorpoLink(c, false); }, TrataLinkAtualizado)
CIELO_METODO(ConsultarLinkPagamento, "G", TMetodo::IdLink, PorIdLink, nullptr, TrataLink)
CIELO_METODO(ExcluirLinkPagamento, "D", TMetodo::IdLink, PorIdLink, nullptr, TrataExclusao)
CIELO_METODO(ConsultarPagamentoIDLink, "G", TMetodo::IdLink,
             [](db::TQuery& p) { return PorIdLink(p) + "/payments"; }, nullptr, TrataPagamentoLink, true)
CIELO_METODO(ConsultarPagamentoCheckoutOrderNumber, "G", TMetodo::OrderNumber, PorOrderNumber, nullptr,
             TrataPagamentoOrderNumber)
CIELO_METODO(CapturarTransacao, "U", TMetodo::Valores, [](db::TQuery& p) { return ComValor(p, "/capture"); },
             nullptr,
             [](TCieloCheckout& c, const std::string& b, const std::string& r) {
                 TrataCapturaOuCancelamento(c, b, r, true);
             })
CIELO_METODO(CancelarTransacao, "U", TMetodo::ValoresNaoCancelado,
             [](db::TQuery& p) { return ComValor(p, "/void"); }, nullptr,
             [](TCieloCheckout& c, const std::string& b, const std::string& r) {
                 TrataCapturaOuCancelamento(c, b, r, false);
             })

#undef CIELO_METODO

}  // namespace Cielo_API_Checkout

namespace U_CieloCheckout {

namespace {

// The managers' view of the checkout: one data module for the run.
class TCheckoutGerenciador : public TCieloCheckout {
public:
    explicit TCheckoutGerenciador(rtl::TComponent* AOwner) : checkout_(AOwner) {}
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return checkout_.ConsultarPagamentoCheckoutOrderNumber(AIdPedido, AJsonRetorno);
    }
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return checkout_.CapturarTransacao(AIdPedido, AJsonRetorno);
    }

private:
    Cielo_API_Checkout::TCieloCheckout checkout_;
};

}  // namespace

std::unique_ptr<TCieloCheckout> NovoCieloCheckout(rtl::TComponent*) {
    // Owned by the caller alone: freed with the run, not with the screen.
    return std::make_unique<TCheckoutGerenciador>(nullptr);
}

TCriaCieloCheckout CriaCieloCheckout = NovoCieloCheckout;

}  // namespace U_CieloCheckout
