// fat-pixbank's contract: tokens in both of the bank's forms, locations,
// immediate and due-date charges with payment and removal, certificate
// request and renewal, and the API's problem answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PeerTestSupport.h"
#include "lib/Text.h"
#include "pixbank/PixBank.h"

namespace {

using nlohmann::json;
using peertest::Call;

const char* kForm = "application/x-www-form-urlencoded";
const char* kCredentials = "grant_type=client_credentials&client_id=cid&client_secret=segredo";

std::string NewTxid() {
    std::string t = peer::RandomHex(16);
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

std::string InDays(int days) {
    std::time_t t = std::time(nullptr) + days * 86400;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

class PixBankTest : public ::testing::Test {
protected:
    peertest::TempFolder dir;
    peertest::TestPki pki = peertest::MakePki(dir, "cid");
    std::unique_ptr<pixbank::PixBank> bank;
    std::map<bool, std::string> tokens;

    void SetUp() override {
        json s = {{"client_id", "cid"},
                  {"client_secret", "segredo"},
                  {"certificate_request_token", "temporario-1"},
                  {"chaves", {"pix@frigorifico.com.br"}},
                  {"recebedor", {{"nome", "Frigorífico Demonstração"}, {"cidade", "São Paulo"}, {"cnpj", "60701190000104"}}},
                  {"tls", {{"certificate", pki.ServerCertFile}, {"key", pki.ServerKeyFile}}},
                  {"client_ca", {{"certificate", pki.CaFile}, {"key", pki.CaKeyFile}}}};
        bank = std::make_unique<pixbank::PixBank>(peer::Settings(s), ":memory:");
        bank->Start();
    }

    net::THttpClientCertificate Mine() const { return peertest::PemFiles(pki.ClientCertFile, pki.ClientKeyFile); }

    net::THttpResponse Send(Call call, bool withCertificate) {
        if (withCertificate) call.Certificate = Mine();
        return peertest::Send(call, pki.CaFile);
    }

    std::string Token(bool production) {
        if (!tokens.count(production)) {
            auto r = Send({"POST", bank->TokenUrl(production), kCredentials, kForm}, production);
            EXPECT_EQ(r.StatusCode, 200) << r.Body;
            tokens[production] = json::parse(r.Body).value("access_token", "");
        }
        return tokens[production];
    }

    // A call of the API in the module's manner: bearer token, and in the
    // sandbox the token again in x-sandbox-token; production with the certificate.
    std::pair<long, json> Api(const std::string& method, const std::string& path, const json& body = nullptr,
                              bool production = true) {
        Call c{method, bank->ApiBase(production) + path, body.is_null() ? "" : body.dump(), "application/json"};
        c.Headers = {{"Authorization", "Bearer " + Token(production)}};
        if (!production) c.Headers.emplace_back("x-sandbox-token", Token(production));
        auto r = Send(c, production);
        return {r.StatusCode, r.Body.empty() ? json() : json::parse(r.Body)};
    }

    static std::vector<std::string> Properties(const json& problem) {
        std::vector<std::string> out;
        for (const json& v : problem.value("violacoes", json::array())) out.push_back(v["propriedade"]);
        return out;
    }
};

TEST_F(PixBankTest, ProductionTokenWantsTheClientCertificateAndTheCredentials) {
    struct Case {
        const char* name;
        const char* body;
        const char* contentType;
        bool certificate;
        long status;
        const char* error;
    } cases[] = {
        {"no client certificate", kCredentials, kForm, false, 401, "invalid_client"},
        {"wrong secret", "grant_type=client_credentials&client_id=cid&client_secret=outro", kForm, true, 401, "invalid_client"},
        {"other grant", "grant_type=password&client_id=cid&client_secret=segredo", kForm, true, 400, "unsupported_grant_type"},
        {"not a form", R"({"client_id":"cid"})", "application/json", true, 400, "invalid_request"},
        {"no secret", "grant_type=client_credentials&client_id=cid", kForm, true, 400, "invalid_request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Send({"POST", bank->TokenUrl(true), c.body, c.contentType}, c.certificate);
        EXPECT_EQ(r.StatusCode, c.status);
        EXPECT_EQ(json::parse(r.Body)["error"], c.error);
    }
    auto ok = Send({"POST", bank->TokenUrl(true), kCredentials, kForm}, true);
    ASSERT_EQ(ok.StatusCode, 200);
    json t = json::parse(ok.Body);
    EXPECT_EQ(t["token_type"], "Bearer");
    EXPECT_EQ(t["expires_in"], 300);
    EXPECT_FALSE(t["access_token"].get<std::string>().empty());
    EXPECT_FALSE(t["refresh_token"].get<std::string>().empty());
    EXPECT_EQ(ok.Body.find("segredo"), std::string::npos);
}

TEST_F(PixBankTest, SandboxGoesWithoutCertificateAndTakesItsOwnTokenAndSimulatedCodes) {
    auto [status, loc] = Api("POST", "/loc", {{"tipoCob", "cob"}}, /*production=*/false);
    EXPECT_EQ(status, 201);

    // Pre-production sends no x-sandbox-token: the bearer token alone serves.
    Call bearerOnly{"POST", bank->ApiBase(false) + "/loc", R"({"tipoCob" : "cob"})", "application/json",
                    {{"Authorization", "Bearer " + Token(false)}}};
    EXPECT_EQ(Send(bearerOnly, false).StatusCode, 201);

    // A token of one form is nothing to the other; production also wants the certificate.
    Call cross{"POST", bank->ApiBase(true) + "/loc", R"({"tipoCob":"cob"})", "application/json",
               {{"Authorization", "Bearer " + Token(false)}}};
    EXPECT_EQ(Send(cross, true).StatusCode, 401);
    cross.Headers = {{"Authorization", "Bearer " + Token(true)}};
    auto noCert = Send(cross, false);
    EXPECT_EQ(noCert.StatusCode, 403);
    EXPECT_EQ(json::parse(noCert.Body)["type"], "https://pix.bcb.gov.br/api/v2/error/AcessoNegado");

    auto [code, problem] = Api("GET", "/loc/" + std::to_string(loc["id"].get<int>()) + "?status_code=503", nullptr, false);
    EXPECT_EQ(code, 503);
    EXPECT_EQ(problem["type"], "https://pix.bcb.gov.br/api/v2/error/ServicoIndisponivel");
    EXPECT_EQ(Api("GET", "/loc/" + std::to_string(loc["id"].get<int>()), nullptr, false).first, 200);
    EXPECT_EQ(Api("GET", "/loc/" + std::to_string(loc["id"].get<int>()), nullptr, true).first, 404);  // sandbox state only
}

TEST_F(PixBankTest, LocationsAreCreatedReadAndRefused) {
    auto [created, loc] = Api("POST", "/loc", json::parse(R"({"tipoCob" : "cob"})"));
    ASSERT_EQ(created, 201);
    EXPECT_EQ(loc["tipoCob"], "cob");
    EXPECT_FALSE(loc.contains("txid"));
    EXPECT_NE(loc["location"].get<std::string>().find("/qr/v2/"), std::string::npos);
    EXPECT_TRUE(loc["criacao"].is_string());
    auto [read, again] = Api("GET", "/loc/" + std::to_string(loc["id"].get<int>()));
    EXPECT_EQ(read, 200);
    EXPECT_EQ(again, loc);

    auto [missing, notFound] = Api("GET", "/loc/999999");
    EXPECT_EQ(missing, 404);
    EXPECT_EQ(notFound["type"], "https://pix.bcb.gov.br/api/v2/error/PayloadLocationNaoEncontrado");
    auto [bad, invalid] = Api("POST", "/loc", {{"tipoCob", "pix"}});
    EXPECT_EQ(bad, 400);
    EXPECT_EQ(invalid["type"], "https://pix.bcb.gov.br/api/v2/error/PayloadLocationOperacaoInvalida");
    EXPECT_EQ(Properties(invalid), std::vector<std::string>{"tipoCob"});
    EXPECT_EQ(invalid["status"], 400);
    EXPECT_TRUE(invalid["detail"].is_string());
    EXPECT_EQ(Api("GET", "/loc/abc").first, 400);
}

TEST_F(PixBankTest, ImmediateChargeIsPaidOrRemoved) {
    std::string txid = NewTxid();
    json cob = {{"calendario", {{"expiracao", 3600}}},
                {"devedor", {{"cpf", "12345678909"}, {"nome", "Açougue São Jorge"}}},
                {"valor", {{"original", "1234.56"}}},
                {"chave", "pix@frigorifico.com.br"},
                {"solicitacaoPagador", "Boleto 123"}};
    auto [created, c] = Api("PUT", "/cob/" + txid, cob);
    ASSERT_EQ(created, 201) << c.dump();
    EXPECT_EQ(c["status"], "ATIVA");
    EXPECT_EQ(c["revisao"], 0);
    EXPECT_EQ(c["txid"], txid);
    EXPECT_EQ(c["devedor"]["nome"], "Açougue São Jorge");
    EXPECT_EQ(c["loc"]["tipoCob"], "cob");
    EXPECT_EQ(c["location"], c["loc"]["location"]);
    std::string brcode = c["pixCopiaECola"];
    EXPECT_EQ(brcode.rfind("000201010212", 0), 0u);
    EXPECT_NE(brcode.find(c["location"].get<std::string>()), std::string::npos);
    EXPECT_NE(brcode.find("5924FRIGORIFICO DEMONSTRACAO6009SAO PAULO"), std::string::npos);
    // The location now belongs to the charge.
    EXPECT_EQ(Api("GET", "/loc/" + std::to_string(c["loc"]["id"].get<int>())).second["txid"], txid);

    auto [read, active] = Api("GET", "/cob/" + txid);
    EXPECT_EQ(read, 200);
    EXPECT_FALSE(active.contains("pix"));
    std::string e2e = bank->Pay(txid);
    auto paid = Api("GET", "/cob/" + txid).second;
    EXPECT_EQ(paid["status"], "CONCLUIDA");
    ASSERT_EQ(paid["pix"].size(), 1u);
    EXPECT_EQ(paid["pix"][0]["endToEndId"], e2e);
    EXPECT_EQ(e2e.size(), 32u);
    EXPECT_EQ(e2e.rfind("E60701190", 0), 0u);
    EXPECT_EQ(paid["pix"][0]["valor"], "1234.56");
    EXPECT_THROW(bank->Pay(txid), std::runtime_error);  // paid once
    auto [patched, refused] = Api("PATCH", "/cob/" + txid, {{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}});
    EXPECT_EQ(patched, 400);
    EXPECT_EQ(refused["type"], "https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida");

    // The receiver removes a second charge; a third one the bank removes.
    std::string second = NewTxid(), third = NewTxid();
    ASSERT_EQ(Api("PUT", "/cob/" + second, cob).first, 201);
    EXPECT_EQ(Api("PATCH", "/cob/" + second, {{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}, {"valor", {{"original", "1.00"}}}}).first,
              400);  // removal together with other changes
    auto [removed, r] = Api("PATCH", "/cob/" + second, {{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}});
    EXPECT_EQ(removed, 200);
    EXPECT_EQ(r["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    EXPECT_EQ(r["revisao"], 1);
    EXPECT_EQ(Api("PUT", "/cob/" + second, cob).first, 400);  // not active any more
    ASSERT_EQ(Api("PUT", "/cob/" + third, cob).first, 201);
    bank->RemoveByPsp(third);
    EXPECT_EQ(Api("GET", "/cob/" + third).second["status"], "REMOVIDA_PELO_PSP");
    EXPECT_THROW(bank->Pay(third), std::runtime_error);

    // A charge revised while active takes a new revision.
    std::string fourth = NewTxid();
    ASSERT_EQ(Api("PUT", "/cob/" + fourth, cob).first, 201);
    auto [revised, rev] = Api("PATCH", "/cob/" + fourth, {{"valor", {{"original", "99.90"}}}});
    EXPECT_EQ(revised, 200);
    EXPECT_EQ(rev["revisao"], 1);
    EXPECT_EQ(rev["valor"]["original"], "99.90");
}

TEST_F(PixBankTest, DueDateChargeCarriesItsCalendarValueAndReceiver) {
    std::string txid = NewTxid();
    json cobv = {{"calendario", {{"dataDeVencimento", InDays(10)}}},
                 {"devedor", {{"cnpj", "12345678000195"}, {"nome", "Distribuidora Pampa S.A."}}},
                 {"valor",
                  {{"original", "500.00"},
                   {"multa", {{"modalidade", 2}, {"valorPerc", "2.00"}}},
                   {"juros", {{"modalidade", 2}, {"valorPerc", "1.00"}}},
                   {"desconto", {{"modalidade", 2}, {"descontoDataFixa", {{{"data", InDays(10)}, {"valorPerc", "5.00"}}}}}}}},
                 {"chave", "pix@frigorifico.com.br"}};
    auto [created, c] = Api("PUT", "/cobv/" + txid, cobv);
    ASSERT_EQ(created, 201) << c.dump();
    EXPECT_EQ(c["status"], "ATIVA");
    EXPECT_EQ(c["calendario"]["dataDeVencimento"], InDays(10));
    EXPECT_EQ(c["calendario"]["validadeAposVencimento"], 30);
    EXPECT_EQ(c["loc"]["tipoCob"], "cobv");
    EXPECT_EQ(c["recebedor"]["cnpj"], "60701190000104");
    EXPECT_EQ(c["valor"]["desconto"]["descontoDataFixa"][0]["valorPerc"], "5.00");
    EXPECT_FALSE(c["pixCopiaECola"].get<std::string>().empty());
    EXPECT_EQ(Api("GET", "/cob/" + txid).first, 404);  // a due-date charge is not an immediate one

    auto [removed, r] = Api("PATCH", "/cobv/" + txid, {{"status", "REMOVIDA_PELO_USUARIO_RECEBEDOR"}});
    EXPECT_EQ(removed, 200);
    EXPECT_EQ(r["status"], "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    auto [notFound, problem] = Api("GET", "/cobv/" + NewTxid());
    EXPECT_EQ(notFound, 404);
    EXPECT_EQ(problem["type"], "https://pix.bcb.gov.br/api/v2/error/CobVNaoEncontrada");
}

TEST_F(PixBankTest, ChargesThatBreakTheSchemaAreRefusedWithTheirViolations) {
    json cob = {{"valor", {{"original", "10.00"}}}, {"chave", "pix@frigorifico.com.br"}};
    json cobv = {{"calendario", {{"dataDeVencimento", InDays(5)}}},
                 {"devedor", {{"cpf", "12345678909"}, {"nome", "Fulano"}}},
                 {"valor", {{"original", "10.00"}}},
                 {"chave", "pix@frigorifico.com.br"}};
    auto with = [](json base, const json& patch) {
        base.merge_patch(patch);
        return base;
    };
    auto cobvLoc = Api("POST", "/loc", {{"tipoCob", "cobv"}}).second["id"];
    struct Case {
        const char* name;
        std::string kind, txid;
        json body;
        std::string property;
    } cases[] = {
        {"short txid", "cob", "ABC123", cob, "txid"},
        {"comma in the amount", "cob", NewTxid(), with(cob, {{"valor", {{"original", "10,00"}}}}), "cob.valor.original"},
        {"zero amount", "cob", NewTxid(), with(cob, {{"valor", {{"original", "0.00"}}}}), "cob.valor.original"},
        {"key of another receiver", "cob", NewTxid(), with(cob, {{"chave", "outra@banco.com"}}), "cob.chave"},
        {"CPF and CNPJ at once", "cob", NewTxid(),
         with(cob, {{"devedor", {{"cpf", "12345678909"}, {"cnpj", "12345678000195"}, {"nome", "X"}}}}), "cob.devedor"},
        {"expiry of zero", "cob", NewTxid(), with(cob, {{"calendario", {{"expiracao", 0}}}}), "cob.calendario.expiracao"},
        {"location of a due-date charge", "cob", NewTxid(), with(cob, {{"loc", {{"id", cobvLoc}}}}), "cob.loc.id"},
        {"due-date charge without debtor", "cobv", NewTxid(), with(cobv, {{"devedor", nullptr}}), "cobv.devedor"},
        {"due date in the past", "cobv", NewTxid(), with(cobv, {{"calendario", {{"dataDeVencimento", InDays(-1)}}}}),
         "cobv.calendario.dataDeVencimento"},
        {"fixed-date discount without dates", "cobv", NewTxid(),
         with(cobv, {{"valor", {{"desconto", {{"modalidade", 1}}}}}}), "cobv.valor.desconto.descontoDataFixa"},
        {"daily discount with dates", "cobv", NewTxid(),
         with(cobv, {{"valor", {{"desconto", {{"modalidade", 3}, {"valorPerc", "1.00"},
                                              {"descontoDataFixa", {{{"data", InDays(1)}, {"valorPerc", "1.00"}}}}}}}}}),
         "cobv.valor.desconto.descontoDataFixa"},
        {"fine of an unknown kind", "cobv", NewTxid(),
         with(cobv, {{"valor", {{"multa", {{"modalidade", 3}, {"valorPerc", "1.00"}}}}}}), "cobv.valor.multa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [status, problem] = Api("PUT", "/" + c.kind + "/" + c.txid, c.body);
        EXPECT_EQ(status, 400);
        EXPECT_EQ(problem["type"], std::string("https://pix.bcb.gov.br/api/v2/error/") +
                                       (c.kind == "cob" ? "CobOperacaoInvalida" : "CobVOperacaoInvalida"));
        EXPECT_EQ(Properties(problem), std::vector<std::string>{c.property}) << problem.dump();
    }
    // Not JSON at all.
    Call broken{"PUT", bank->ApiBase(true) + "/cob/" + NewTxid(), "{valor:", "application/json",
                {{"Authorization", "Bearer " + Token(true)}}};
    auto r = Send(broken, true);
    EXPECT_EQ(r.StatusCode, 400);
    EXPECT_EQ(json::parse(r.Body)["title"], "Cobrança inválida.");
    // A location already in use by another charge.
    auto first = Api("PUT", "/cob/" + NewTxid(), cob).second;
    auto [taken, problem] = Api("PUT", "/cob/" + NewTxid(), with(cob, {{"loc", {{"id", first["loc"]["id"]}}}}));
    EXPECT_EQ(taken, 400);
    EXPECT_EQ(Properties(problem), std::vector<std::string>{"cob.loc.id"});
}

TEST_F(PixBankTest, ExpiredTokenIsRefusedUntilTheClientAuthenticatesAgain) {
    ASSERT_EQ(Api("POST", "/loc", {{"tipoCob", "cob"}}).first, 201);
    bank->ExpireTokens();
    Call c{"POST", bank->ApiBase(true) + "/loc", R"({"tipoCob":"cob"})", "application/json",
           {{"Authorization", "Bearer " + Token(true)}}};
    auto r = Send(c, true);
    EXPECT_EQ(r.StatusCode, 401);
    EXPECT_EQ(r.Header("WWW-Authenticate"), "Bearer error=\"invalid_token\"");
    EXPECT_EQ(json::parse(r.Body)["status"], 401);
    tokens.clear();
    EXPECT_EQ(Api("POST", "/loc", {{"tipoCob", "cob"}}).first, 201);

    bank->AddSwitch({"PUT", "/cob/", 503, 1, 0, ""});
    auto [failed, problem] = Api("PUT", "/cob/" + NewTxid(), {{"valor", {{"original", "1.00"}}}, {"chave", "pix@frigorifico.com.br"}});
    EXPECT_EQ(failed, 503);
    EXPECT_EQ(problem["type"], "https://pix.bcb.gov.br/api/v2/error/ServicoIndisponivel");
}

TEST_F(PixBankTest, ClientCertificateIsRequestedAndRenewed) {
    std::string key = peer::pki::NewKey();
    std::string csr = peer::pki::MakeRequest(key, "cid", "FRIGORIFICO DEMONSTRACAO", "Faturamento");
    Call request{"POST", bank->CertificateUrl(true, false), csr, "text/plain", {{"Authorization", "Bearer temporario-1"}}};
    // The production request goes without a client certificate.
    auto issued = Send(request, false);
    ASSERT_EQ(issued.StatusCode, 200) << issued.Body;
    EXPECT_EQ(peer::pki::CertificateCommonName(issued.Body), "cid");

    // The new certificate opens the production token at once.
    net::THttpClientCertificate fresh;
    fresh.Cert = issued.Body;
    fresh.Key = key;
    Call token{"POST", bank->TokenUrl(true), kCredentials, kForm};
    token.Certificate = fresh;
    EXPECT_EQ(peertest::Send(token, pki.CaFile).StatusCode, 200);

    struct Case {
        const char* name;
        std::string token, body;
        long status;
    } refused[] = {
        {"wrong temporary token", "Bearer outro", csr, 401},
        {"no token", "", csr, 401},
        {"request for another client", "Bearer temporario-1", peer::pki::MakeRequest(key, "outro-cliente"), 400},
        {"not a certificate request", "Bearer temporario-1", "-----BEGIN CERTIFICATE REQUEST-----\nxx\n", 400},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        Call call{"POST", bank->CertificateUrl(true, false), c.body, "text/plain"};
        if (!c.token.empty()) call.Headers = {{"Authorization", c.token}};
        auto r = Send(call, false);
        EXPECT_EQ(r.StatusCode, c.status);
        EXPECT_EQ(json::parse(r.Body)["status"], c.status);
    }

    // Renewal: in production with the certificate in use and a token.
    Call renew{"POST", bank->CertificateUrl(true, true), csr, "text/plain", {{"Authorization", "Bearer " + Token(true)}}};
    EXPECT_EQ(Send(renew, false).StatusCode, 403);
    auto renewed = Send(renew, true);
    EXPECT_EQ(renewed.StatusCode, 200);
    EXPECT_NE(renewed.Body.find("BEGIN CERTIFICATE"), std::string::npos);
    // In the sandbox the sandbox token serves for both.
    Call sandbox{"POST", bank->CertificateUrl(false, false), csr, "text/plain",
                 {{"Authorization", "Bearer " + Token(false)}, {"x-sandbox-token", Token(false)}}};
    EXPECT_EQ(Send(sandbox, false).StatusCode, 200);
    sandbox.Url = bank->CertificateUrl(false, true);
    EXPECT_EQ(Send(sandbox, false).StatusCode, 200);
}

TEST(PixBrCode, DynamicPayloadOfALocation) {
    EXPECT_EQ(pixbank::DynamicBrCode("pix.example.com/qr/v2/9d36b84f", "Frigorífico Aço e Cia", "Brasília"),
              "00020101021226520014br.gov.bcb.pix2530pix.example.com/qr/v2/9d36b84f5204000053039865802BR5921"
              "FRIGORIFICO ACO E CIA6008BRASILIA62070503***630487BB");
}

}  // namespace
