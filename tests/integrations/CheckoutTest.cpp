// The checkout connection against the local checkout peer: the resource
// and its parameter, the method of each letter, basic and bearer
// authentication, the expired-payment answer and the error rules, each
// attempt in the integration log.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "checkout/Checkout.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/checkout/QuivelorCheckout.API.Conn.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"

namespace {

using QuivelorCheckout_API_Conn::TAutenticacao;
using QuivelorCheckout_API_Conn::TQuivelorCheckoutConn;

// The same text is the peer's client secret, the SENHA of the API row and the string searched for
// in the log, so the three cannot drift apart.
constexpr const char* kSegredo = "segredo-ck-4411";

// The connection finds its base address, credentials and token in INTEGRACAO_API and its resources
// in INTEGRACAO_RECURSO, so SetUp fills both tables from a peer already running. Pede sends one
// request through that configuration; the tests then compare what it returned, what the peer
// received and what the log kept.
class Checkout : public testsupport::ErpTest {
protected:
    void SetUp() override {
        peer = std::make_unique<checkout::Checkout>(
            peer::Settings(nlohmann::json{{"client_id", "korva-ck"}, {"client_secret", kSegredo}}), ":memory:");
        peer->Start();
        // The token is one the peer has just issued, so bearer requests work without a renewal
        // first.
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) "
             "VALUES (41, 'Checkout Cielo', :U, 'korva-ck', :S, :T)",
             {{"U", peer->Url("api") + "/"}, {"S", std::string(kSegredo)}, {"T", peer->EmiteToken()}});
        // For these integrations the STORED_PROCEDURE column holds the path of the resource,
        // without a leading slash.
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (411, 41, 'ConsultarPagamentoIDLink', 'api/public/v1/products')");
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (412, 41, 'Token', 'api/public/v2/token')");
    }

    // texto is what RequestJson returns, OK or an error object; retorno and status are its two
    // output parameters.
    struct Resultado {
        std::string texto, retorno;
        int status = 0;
    };
    // Makes one request on a connection of its own, so nothing is carried from call to call except
    // through the tables. The defaults describe a bearer request for a payment; the token request
    // replaces the last three.
    Resultado Pede(const std::string& operacao, const std::string& parametro, bool verifica = false,
                   bool vigente = false, TAutenticacao aut = TAutenticacao::OAUTH2,
                   const std::string& servico = "api/public/v1/products",
                   const std::string& recurso = "ConsultarPagamentoIDLink") {
        TQuivelorCheckoutConn c(nullptr);
        Resultado r;
        // Both outputs start with recognisable values, so a test can tell one that was written
        // from one left alone: after an answer of 500 the status is still -1, while retorno has
        // been cleared.
        r.retorno = "anterior";
        r.status = -1;
        r.texto = c.RequestJson("41", operacao, servico, recurso, "9001", nlohmann::ordered_json::object(), parametro,
                                r.status, r.retorno, "G", aut, verifica, vigente);
        return r;
    }

    std::unique_ptr<checkout::Checkout> peer;
};

TEST_F(Checkout, ResourceMethodAndAuthentication) {
    // Places ready answers by exact path, one for the bare resource and one for the resource with
    // its parameter.
    peer->SetRecurso("/api/public/v1/products", 200, R"({"id": "lista"})");
    peer->SetRecurso("/api/public/v1/products/ab12", 200, R"({"id": "ab12"})");
    Resultado r = Pede("G", "");
    EXPECT_EQ(r.texto, "OK");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.retorno, R"({"id": "lista"})");
    r = Pede("X", "ab12");
    EXPECT_EQ(r.texto, "OK");
    EXPECT_EQ(r.retorno, R"({"id": "ab12"})");
    // No answer was placed for this path: the peer issues the token itself, answering 201 once the
    // Basic credentials match its settings.
    r = Pede("I", "", false, false, TAutenticacao::BASIC, "api/public/v2/token", "Token");
    EXPECT_EQ(r.status, 201);
    EXPECT_FALSE(nlohmann::json::parse(r.retorno)["access_token"].get<std::string>().empty());

    const auto reqs = peer->Requisicoes();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].Metodo, "GET");
    EXPECT_EQ(reqs[0].Caminho, "/api/public/v1/products");  // no "/" after an empty parameter
    EXPECT_EQ(reqs[0].Autorizacao, "Bearer");
    EXPECT_EQ(reqs[0].Accept, "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(reqs[1].Metodo, "PATCH");
    EXPECT_EQ(reqs[1].Caminho, "/api/public/v1/products/ab12");
    EXPECT_EQ(reqs[2].Metodo, "POST");
    EXPECT_EQ(reqs[2].Autorizacao, "Basic");

    // Each attempt logged under its resource, the pointer moved each time.
    const auto log = Rows("SELECT ID_INTEGRACAO_RECURSO, IDENTIFICADOR, CHAVE, SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG "
                          "ORDER BY ID_INTEGRACAO_LOG");
    // One row per request in the order sent, so index 0 is the list query and index 2 the token
    // request.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0][0].AsInteger(), 411);
    EXPECT_EQ(log[0][1].AsString(), "CONSULTA");
    EXPECT_EQ(log[0][2].AsString(), "9001");
    EXPECT_EQ(log[2][0].AsInteger(), 412);
    EXPECT_EQ(log[2][3].AsString(), "Integração Concluida");
    EXPECT_EQ(Scalar("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 412")
                  .AsString(),
              "Integração OK");
    // The Basic request was built from the secret, so the logged texts are searched for it. Null
    // columns are skipped, having no text to search.
    for (const auto& l : Rows("SELECT JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG"))
        for (const auto& v : l)
            if (!v.IsNull()) {
                EXPECT_EQ(v.AsString().find(kSegredo), std::string::npos);
            }
}

TEST_F(Checkout, ExpiredPaymentAndErrors) {
    // An empty 404 of a lapsed pre-authorisation: the expired-payment answer.
    Resultado r = Pede("G", "semlink", true, false);
    // verifica asks for the check and vigente says whether the authorisation still holds. With
    // true and false the empty 404 becomes OK with a made-up payment, while the status keeps the
    // real 404.
    EXPECT_EQ(r.texto, "OK");
    EXPECT_EQ(r.status, 404);
    // The ordered variant keeps the members as sent; the plain one sorts its keys, and the check
    // for a leading $id would prove nothing.
    const auto expirado = nlohmann::ordered_json::parse(r.retorno);
    EXPECT_EQ(expirado["orders"][0]["payment"]["status"], "EXPIRED");
    EXPECT_EQ(expirado["orders"][0]["payment"]["price"], "0");
    const std::string criado = expirado["createdDate"];
    // A form such as 2026-12-20T10:00:00.000Z has 24 characters: 19 for date and time, the point
    // at index 19, three digits and the Z.
    EXPECT_EQ(criado.size(), 24u);
    EXPECT_EQ(criado.back(), 'Z');
    EXPECT_EQ(criado[19], '.');
    EXPECT_EQ(std::string(expirado.begin().key()), "$id");
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG").AsString(), "Integração Pendente (Cliente)");

    // Still valid: the same 404 is an error with nothing after its text.
    r = Pede("G", "semlink", true, true);
    // The text ends in a blank because the body of the answer is added right after it and here
    // there is none.
    EXPECT_EQ(nlohmann::json::parse(r.texto)["message"], "Erro ao executar ");
    EXPECT_EQ(r.status, 404);

    // A body below 500 follows the text.
    peer->SetRecurso("/api/public/v1/products/x1", 400, R"([{"Code": 7, "Message": "Link inválido"}])");
    r = Pede("G", "x1");
    // The body is added as it came, JSON inside the message string, so the outer object has to be
    // parsed before comparing.
    EXPECT_EQ(nlohmann::json::parse(r.texto)["message"], R"(Erro ao executar [{"Code": 7, "Message": "Link inválido"}])");

    // 500 and above: the text alone; the answer and the status untouched.
    peer->AddSwitch({"", "/products", 500, 1, 0, "falha"});
    // The refusal set up just above applies to this path although the 400 placed for x1 is still
    // there, as the message without that body shows.
    r = Pede("G", "x1");
    EXPECT_EQ(nlohmann::json::parse(r.texto), (nlohmann::json{{"errorCode", "404"}, {"status", "Erro"},
                                                              {"message", "Erro ao executar "}}));
    EXPECT_EQ(r.retorno, "");  // cleared at the start, never set
    EXPECT_EQ(r.status, -1);

    // No base address: status 500, the error object, logged.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = NULL");
    const size_t antes = peer->Requisicoes().size();
    r = Pede("G", "");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(nlohmann::json::parse(r.texto)["message"], "URL API não informado.");
    // With no request made there is no answer to hand back, so retorno receives the error object
    // too.
    EXPECT_EQ(nlohmann::json::parse(r.retorno)["message"], "URL API não informado.");
    // The log was emptied above, so this single row belongs to the attempt without an address. A
    // 500 counts as the server's side, whereas the 404 earlier was put down to the client.
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG").AsString(), "Integração Pendente (Servidor)");
    EXPECT_EQ(peer->Requisicoes().size(), antes);  // nothing sent
}

TEST_F(Checkout, AnAnswerLongerThanTheMessageColumnIsStillLogged) {
    // 5000 characters, accented ones among them: the message column holds 4000.
    std::string corpo = R"({"id": "longo", "descricao": ")";
    while (rtl::Length(corpo) < 4998) corpo += "Cartão São João ";
    // The loop overshoots by part of a phrase; cutting to 4998 characters and adding the closing
    // quote and brace gives exactly 5000. Characters are counted, not bytes, so the accented
    // letters make the text longer than that in bytes.
    corpo = rtl::Copy(corpo, 1, 4998) + "\"}";
    ASSERT_EQ(rtl::Length(corpo), 5000);
    peer->SetRecurso("/api/public/v1/products/longo", 200, corpo);
    const Resultado r = Pede("G", "longo");
    EXPECT_EQ(r.texto, "OK");
    EXPECT_EQ(r.retorno, corpo);
    const auto log = Rows("SELECT SITUACAO, JSON_RETORNO, MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0].AsString(), "Integração Concluida");
    EXPECT_EQ(log[0][1].AsString(), corpo);
    // Only the message column is cut, to the first 4000 characters; the caller and JSON_RETORNO
    // keep the full body.
    EXPECT_EQ(log[0][2].AsString(), rtl::Copy(corpo, 1, 4000));
}

TEST(CieloCheckout, FieldOfAnAnswerAndStatusWords) {
    using Cielo_API_Checkout::getCamposJsonString;
    // Holds a key that occurs twice, a number deep inside an array, and a key with blanks around
    // it whose value has accents, one for each rule tried below.
    const std::string pagamento = R"({"$id": "1", "orders": [{"orderNumber": "ab-1", "payment": {"status": "Paid"}},
        {"orderNumber": "ab-2"}], "cart": {"items": [{"unitPrice": 12550}]}, " Nome ": "Açougue São João"})";
    struct Caso {
        const char* chave;
        const char* texto;
    };
    // The first match in document order wins, so orderNumber gives ab-1 and not ab-2. Case does
    // not matter, numbers come back as text, accented letters turn into question marks, and an
    // absent key gives an empty text.
    for (const Caso& c : {Caso{"orderNumber", "ab-1"}, Caso{"ORDERNUMBER", "ab-1"}, Caso{"status", "Paid"},
                          Caso{"unitPrice", "12550"}, Caso{" nome", "A?ougue S?o Jo?o"}, Caso{"ausente", ""}})
        EXPECT_EQ(getCamposJsonString(pagamento, c.chave), c.texto) << c.chave;
    // An array at the root is not searched, and a text that is no JSON gives an empty result
    // instead of an exception.
    EXPECT_EQ(getCamposJsonString(R"([{"orderNumber": "x"}])", "orderNumber"), "");
    EXPECT_EQ(getCamposJsonString("texto", "orderNumber"), "");

    using Cielo_API_Checkout::StatusPagamento;
    struct Status {
        const char* palavra;
        int numero;
    };
    // Portuguese and English words share a number and case is ignored, but the word has to match
    // whole: PAGO with a trailing blank gives 0, like the empty text.
    for (const Status& c : {Status{"pendente", 1}, Status{"PENDING", 1}, Status{"paid", 2}, Status{"Pago", 2},
                            Status{"DENIED", 3}, Status{"expirado", 4}, Status{"Voided", 5}, Status{"anulado", 5},
                            Status{"não finalizado", 6}, Status{"NOT FINISHED", 6}, Status{"Authorized", 7},
                            Status{"chargeback", 8}, Status{"PAGO ", 0}, Status{"", 0}})
        EXPECT_EQ(StatusPagamento(c.palavra), c.numero) << c.palavra;
}

TEST_F(Checkout, TokenRenewedWhenDueAndItsFailure) {
    using Cielo_API_Checkout::VerificaToken;
    // An empty validity counts as due, so the next check has to fetch a token.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = 'velho', VALIDADE_TOKEN = NULL");
    {
        TQuivelorCheckoutConn c(nullptr);
        EXPECT_EQ(VerificaToken(c, "41", "9001"), "OK");
    }
    const std::string novo = Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API").AsString();
    EXPECT_NE(novo, "velho");
    // Dates are counted in days, so a life of 1200 seconds is 1200/86400, about 0.0139. The
    // tolerance of one second covers the time between storing and checking.
    EXPECT_NEAR(Scalar("SELECT VALIDADE_TOKEN FROM KORVA_MAT.INTEGRACAO_API").AsFloat(),
                rtl::Now().Value + 1200.0 / 86400.0, 1.0 / 86400.0);
    EXPECT_EQ(peer->Requisicoes().size(), 1u);
    EXPECT_EQ(peer->Requisicoes()[0].Autorizacao, "Basic");
    EXPECT_TRUE(Rows("SELECT 1 FROM KORVA_MAT.INTEGRACAO_LOG").empty());  // the token leaves no log entry
    // The new token is good for the next request; still valid, nothing renewed.
    peer->SetRecurso("/api/public/v1/products/l1", 200, R"({"id": "l1"})");
    EXPECT_EQ(Pede("G", "l1").texto, "OK");
    {
        TQuivelorCheckoutConn c(nullptr);
        EXPECT_EQ(VerificaToken(c, "41", "9001"), "OK");
    }
    // One token request and one query: the second check found the token still valid and sent
    // nothing.
    EXPECT_EQ(peer->Requisicoes().size(), 2u);

    // Due again, and the acquirer refuses the credentials: nothing stored.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = TO_DATE('2026-01-01', 'YYYY-MM-DD'), "
         "SENHA = 'errada'");
    {
        TQuivelorCheckoutConn c(nullptr);
        EXPECT_EQ(VerificaToken(c, "41", "9001"), "Falha ao gerar novo token.");
    }
    // The refused renewal leaves the earlier token in place instead of clearing it.
    EXPECT_EQ(Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API").AsString(), novo);
    // No "Token" resource: the same failure, nothing asked of the acquirer.
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'Token'");
    // Counted beforehand, because the peer has already recorded the earlier token requests.
    const size_t antes = peer->Requisicoes().size();
    {
        TQuivelorCheckoutConn c(nullptr);
        EXPECT_EQ(VerificaToken(c, "41", "9001"), "Falha ao gerar novo token.");
    }
    EXPECT_EQ(peer->Requisicoes().size(), antes);
}

}  // namespace
