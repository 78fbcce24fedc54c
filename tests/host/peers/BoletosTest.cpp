// fat-boletos' contract: the identification headers, inclusion with its
// successes and failures, status by id, the print protocol and its PDF,
// discard over HTTPS, bodies in the Windows ANSI code page and state kept
// in the peer's own database.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PeerTestSupport.h"
#include "boletos/Boletos.h"
#include "rtl/CodePage.h"

namespace {

using nlohmann::json;
using peertest::Call;

// Runs the boletos service inside the test process and talks to it over HTTP and HTTPS as its
// client would. The fixture opens each test on an empty in-memory database; Send adds the
// identification headers and converts the body, and Include and StatusOf build on Send to add
// slips and to read them back. Settings and Slip have to agree, since a slip is accepted only
// while its account, check digit, bank and agreement match those listed for kPayee. Ids and
// protocols are taken from one answer and carried into the next request, so the order of the calls
// inside a test matters.
const char* kHouse = "11222333000181";
const char* kToken = "0123456789abcdef0123456789abcdef";
const char* kPayee = "60701190000104";

// Two payees are registered. The first owns the single account that Slip names; the second has no
// account and serves to show that one payee cannot reach the slips or protocols of another. The
// certificate and key are what give the service its HTTPS endpoint beside the plain ones.
json Settings(const peertest::TestPki& pki) {
    return {{"software_house", {{"cnpj", kHouse}, {"token", kToken}}},
            {"cedentes",
             {{{"cnpj", kPayee},
               {"razao_social", "FRIGORÍFICO DEMONSTRAÇÃO LTDA"},
               {"contas", {{{"banco", "341"}, {"agencia", "1234"}, {"conta", "54321"}, {"dv", "0"}, {"convenios", {"7"}}}}}},
              {{"cnpj", "11444777000161"}, {"contas", json::array()}}}},
            {"tls", {{"certificate", pki.ServerCertFile}, {"key", pki.ServerKeyFile}}}};
}

// A slip as the module sends it: its field names and spellings, amounts and dates as display texts.
json Slip(const std::string& nossoNumero) {
    // The result passes every check as it stands, so a test that wants a failure changes or erases
    // just the field it is about. Only the nosso número is a parameter, because two accepted slips
    // of one payee may not share it.
    return {{"CedenteContaNumero", "54321"},      {"CedenteContaNumeroDV", "0"},
            {"CedenteConvenioNumero", "7"},       {"CedenteContaCodigoBanco", "341"},
            {"SacadoCPFCNPJ", "28436161661"},     {"SacadoNome", "João do Açougue"},
            {"SacadoEnderecoLogradouro", "Rua Ipiranga"}, {"SacadoEnderecoNumero", "987"},
            {"SacadoEnderecoCidade", "Maringá"},  {"SacadoEnderecoUf", "PR"},
            {"SacadoEnderecoCep", "87098-765"},   {"TituloDataEmissao", "01/02/2030"},
            {"TituloDataVencimento", "03/03/2030"}, {"TituloNossoNumero", nossoNumero},
            {"TituloNumeroDocumento", "NF1020/1"}, {"TituloValor", "1.234,50"},
            {"titulocodprotesto", ""},            {"hibrido", true},
            {"TituloMensagem01", "Nao receber apos 30 dias."}};
}

// Members are built in the order written and destroyed in reverse: pki needs dir for its files,
// and the service goes before the folder that may hold its database.
class BoletosTest : public ::testing::Test {
protected:
    peertest::TempFolder dir;
    peertest::TestPki pki = peertest::MakePki(dir, "unused");
    std::unique_ptr<boletos::Boletos> service;

    void SetUp() override { Open(":memory:"); }
    // Also restarts the service: the running instance is stopped and destroyed before the next one
    // is built, so two instances never hold the same database file. Calling it with ":memory:"
    // gives an empty state, with a file path the state kept there.
    void Open(const std::string& db) {
        if (service) service->Stop();
        service.reset();
        service = std::make_unique<boletos::Boletos>(peer::Settings(Settings(pki)), db);
        service->Start();
    }

    // A request with the three headers; the body goes in the Windows ANSI code page, as the module sends it.
    net::THttpResponse Send(const std::string& method, const std::string& url, const std::string& utf8Body = {},
                            net::THttpHeaders headers = {{"cnpj-sh", kHouse}, {"token-sh", kToken}, {"cnpj-cedente", kPayee}}) {
        // A caller that passes its own headers replaces all three defaults, which is how the tests
        // leave one out or name another payee. The CA file goes with every call, so the same
        // helper serves the http and the https addresses.
        Call c{method, url, rtl::ToAnsi(utf8Body), "application/json", std::move(headers)};
        c.Headers.emplace_back("Authorization", "Basic Og==");  // the client's empty basic authentication
        return peertest::Send(c, pki.CaFile);
    }
    std::string Service(const std::string& path) const { return service->Url("service") + path; }
    std::string Print(const std::string& path) const { return service->Url("print") + path; }

    // Fits only requests the service takes as a whole. Slips that fail their checks still come in
    // a 200 answer, under "_falha"; a request refused outright has another status and must go
    // through Send.
    json Include(const json& slips) {
        auto r = Send("POST", Service("/api/v1/boletos/lote"), slips.dump());
        EXPECT_EQ(r.StatusCode, 200) << r.Body;
        // The loop variable has to be unsigned: where char is signed, a byte such as 0xE3 would
        // read as -29 and pass the comparison.
        for (unsigned char c : r.Body) EXPECT_LT(c, 0x80) << "answers are plain ASCII";
        return json::parse(r.Body);
    }
    // Takes one id or several joined by commas and gives back the "_dados" list. An unknown id is
    // no error, it is just absent from the list. The key is a parameter because the service
    // accepts more than one spelling of it.
    json StatusOf(const std::string& ids, const char* key = "IdIntegracao") {
        auto r = Send("GET", Service("/api/v1/boletos?") + key + "=" + ids);
        EXPECT_EQ(r.StatusCode, 200);
        return json::parse(r.Body)["_dados"];
    }
};

// Each row changes one header of the accepted set, so a 401 can come only from that header. On the
// print host the protocol "abc" does not exist: good headers get as far as the lookup and its 404,
// bad ones stop at 401 before it.
TEST_F(BoletosTest, EveryRequestCarriesTheSoftwareHouseAndThePayee) {
    struct Case {
        const char* name;
        net::THttpHeaders headers;
        long status;
    } cases[] = {
        {"all three", {{"cnpj-sh", kHouse}, {"token-sh", kToken}, {"cnpj-cedente", kPayee}}, 200},
        {"no token-sh", {{"cnpj-sh", kHouse}, {"cnpj-cedente", kPayee}}, 401},
        {"wrong token-sh", {{"cnpj-sh", kHouse}, {"token-sh", "ffffffffffffffffffffffffffffffff"}, {"cnpj-cedente", kPayee}}, 401},
        {"other software house", {{"cnpj-sh", "99999999000191"}, {"token-sh", kToken}, {"cnpj-cedente", kPayee}}, 401},
        {"no cnpj-cedente", {{"cnpj-sh", kHouse}, {"token-sh", kToken}}, 401},
        {"unknown payee", {{"cnpj-sh", kHouse}, {"token-sh", kToken}, {"cnpj-cedente", "00000000000191"}}, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No slip has the id X, yet the first row expects 200, so the status depends on the
        // headers alone.
        auto r = Send("GET", Service("/api/v1/boletos?IdIntegracao=X"), {}, c.headers);
        EXPECT_EQ(r.StatusCode, c.status);
        EXPECT_EQ(json::parse(r.Body)["_status"], c.status == 200 ? "sucesso" : "erro");
        // The token must not come back in any answer, refusals included.
        EXPECT_EQ(r.Body.find(kToken), std::string::npos);
        // The print host checks them too.
        EXPECT_EQ(Send("GET", Print("/api/v1/boletos/impressao/lote/abc"), {}, c.headers).StatusCode,
                  c.status == 200 ? 404 : c.status);
    }
}

TEST_F(BoletosTest, InclusionSavesGoodSlipsAndKeepsFailedOnesWithTheirErrors) {
    json bad = Slip("8");
    // For 284361616 the two check digits work out as 6 and 1, so an ending of 60 instead of 61 is
    // refused.
    bad["SacadoCPFCNPJ"] = "28436161660";  // check digit off
    bad["TituloValor"] = 0;                // the map's default for a missing amount
    json answer = Include(json::array({Slip("6"), bad}));
    // These are references into answer, which has to live as long as they are used.
    const json& ok = answer["_dados"]["_sucesso"];
    const json& failed = answer["_dados"]["_falha"];
    ASSERT_EQ(ok.size(), 1u);
    ASSERT_EQ(failed.size(), 1u);
    // The id sits at different depths: directly in the entry of a saved slip, but under "_dados"
    // in a failed one, whose entry also holds the message and the errors.
    std::string good = ok[0]["idintegracao"], fail = failed[0]["_dados"]["idintegracao"];
    EXPECT_EQ(ok[0]["situacao"], "SALVO");
    EXPECT_EQ(failed[0]["_erro"]["erros"]["SacadoCPFCNPJ"], "CPF/CNPJ do sacado inválido.");
    EXPECT_EQ(failed[0]["_erro"]["erros"]["TituloValor"], "Valor do título inválido.");
    // The exact count matters as much as the two messages: a field name the service did not
    // recognise would add an error of its own here.
    EXPECT_EQ(failed[0]["_erro"]["erros"].size(), 2u);  // "Uf"/"Cep" spellings and the rest were taken

    // Three ids are asked for and two entries come back, the saved slip first.
    json both = StatusOf(good + "," + fail + ",NAOEXISTE");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]["idintegracao"], good);
    EXPECT_EQ(both[0]["situacao"], "SALVO");
    EXPECT_EQ(both[0]["SacadoNome"], "João do Açougue");  // read from ANSI, answered escaped
    EXPECT_EQ(both[1]["situacao"], "FALHA");
    EXPECT_NE(both[1]["motivo"].get<std::string>().find("CPF/CNPJ"), std::string::npos);
    // The key is accepted with a small first letter too.
    EXPECT_EQ(StatusOf(good, "idIntegracao").size(), 1u);
    EXPECT_EQ(StatusOf("NAOEXISTE"), json::array());
    // An empty id selects nothing; it does not list all slips of the payee.
    EXPECT_EQ(StatusOf(""), json::array());

    // The same nosso número twice is a failure of the second slip.
    json again = Include(json::array({Slip("0006")}));
    // "0006" collides with the "6" saved above, so leading zeros do not make a different number.
    EXPECT_EQ(again["_dados"]["_sucesso"], json::array());
    EXPECT_EQ(again["_dados"]["_falha"][0]["_erro"]["erros"]["TituloNossoNumero"], "Já existe boleto com este nosso número.");
    // Another payee does not see this one's slips.
    auto other = Send("GET", Service("/api/v1/boletos?IdIntegracao=" + good), {},
                      {{"cnpj-sh", kHouse}, {"token-sh", kToken}, {"cnpj-cedente", "11444777000161"}});
    // The id exists, but the lookup is limited to the payee in the header, so it looks the same as
    // an unknown one.
    EXPECT_EQ(json::parse(other.Body)["_dados"], json::array());
}

// A refusal of the bank: the next good slip is kept as failed, with its id,
// and the failure tells only its reason; the one after it is saved.
TEST_F(BoletosTest, ARefusedSlipIsKeptAsFailedWithoutFieldErrors) {
    // The refusal is used up by one slip. "6" meets it although its fields are good, and "7" in
    // the same request is saved.
    service->RefuseNextInclusion("Convênio bloqueado no banco.");
    json answer = Include(json::array({Slip("6"), Slip("7")}));
    ASSERT_EQ(answer["_dados"]["_falha"].size(), 1u);
    const json& refused = answer["_dados"]["_falha"][0];
    EXPECT_EQ(refused["_mensagem"], "Convênio bloqueado no banco.");
    // The absence of "_erro" is what tells a refusal by the bank from a slip with bad fields.
    EXPECT_FALSE(refused.contains("_erro"));
    const std::string id = refused["_dados"]["idintegracao"];
    EXPECT_EQ(StatusOf(id)[0]["situacao"], "FALHA");
    EXPECT_EQ(StatusOf(id)[0]["motivo"], "Convênio bloqueado no banco.");
    EXPECT_EQ(answer["_dados"]["_sucesso"][0]["TituloNossoNumero"], "7");
    // Its nosso número stays free for the slip sent again.
    EXPECT_EQ(Include(json::array({Slip("6")}))["_dados"]["_sucesso"].size(), 1u);
}

TEST_F(BoletosTest, InclusionWithoutAKnownAccountIsRefusedWhole) {
    // Both helpers start from a good slip and spoil one field, so the status in the table belongs
    // to that field.
    auto without = [](const char* field) {
        json s = Slip("1");
        s.erase(field);
        return s;
    };
    auto with = [](const char* field, const char* value) {
        json s = Slip("1");
        s[field] = value;
        return s;
    };
    // A missing or unknown account, bank or agreement and a malformed body give 400, while a known
    // account with the wrong check digit gives 403. One such slip is enough to refuse the whole
    // list, unlike a bad payer or amount, which fails only its own slip.
    struct Case {
        const char* name;
        std::string body;
        long status;
    } cases[] = {
        {"no account number", json::array({without("CedenteContaNumero")}).dump(), 400},
        {"no bank", json::array({without("CedenteContaCodigoBanco")}).dump(), 400},
        {"no agreement", json::array({without("CedenteConvenioNumero")}).dump(), 400},
        {"unknown account", json::array({with("CedenteContaNumero", "99999")}).dump(), 400},
        {"unknown agreement", json::array({with("CedenteConvenioNumero", "8")}).dump(), 400},
        {"wrong check digit", json::array({with("CedenteContaNumeroDV", "5")}).dump(), 403},
        {"one good, one wrong digit", json::array({Slip("2"), with("CedenteContaNumeroDV", "5")}).dump(), 403},
        {"not JSON", "[{\"CedenteContaNumero\":", 400},
        {"no slip", "[]", 400},
        {"an object, not a list", Slip("3").dump(), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Send("POST", Service("/api/v1/boletos/lote"), c.body);
        EXPECT_EQ(r.StatusCode, c.status);
        EXPECT_EQ(json::parse(r.Body)["_status"], "erro");
    }
    // Slip "2" was the good one in the mixed list. Had it been stored then, its nosso número would
    // now be taken and this inclusion would land in "_falha".
    EXPECT_EQ(Include(json::array({Slip("2")}))["_dados"]["_sucesso"].size(), 1u);  // nothing of the refused requests was kept
}

TEST_F(BoletosTest, PrintAnswersProcessingThenThePdf) {
    // With one processing poll the first download request answers that the work goes on and the
    // second brings the PDF; the two GET calls below depend on that count.
    service->SetProcessingPolls(1);
    std::string id = Include(json::array({Slip("6")}))["_dados"]["_sucesso"][0]["idintegracao"];
    std::string second = Include(json::array({Slip("7")}))["_dados"]["_sucesso"][0]["idintegracao"];
    auto r = Send("POST", Service("/api/v1/boletos/impressao/lote"),
                  json{{"TipoImpressao", 0}, {"Boletos", {id, second}}}.dump());
    ASSERT_EQ(r.StatusCode, 200);
    // The two words are looked for in the raw body, because a print request for a failed slip also
    // answers 200 and differs only in its text.
    EXPECT_NE(r.Body.find("PROCESSANDO"), std::string::npos);
    EXPECT_EQ(r.Body.find("FALHA"), std::string::npos);
    std::string protocolo = json::parse(r.Body)["_dados"]["protocolo"];
    // The print request itself turns the slip into an issued one, before any PDF is fetched.
    EXPECT_EQ(StatusOf(id)[0]["situacao"], "EMITIDO");

    auto waiting = Send("GET", Print("/api/v1/boletos/impressao/lote/" + protocolo));
    EXPECT_EQ(waiting.StatusCode, 200);
    EXPECT_EQ(json::parse(waiting.Body)["_dados"]["situacao"], "PROCESSANDO");
    auto pdf = Send("GET", Print("/api/v1/boletos/impressao/lote/" + protocolo));
    EXPECT_EQ(pdf.StatusCode, 200);
    EXPECT_EQ(pdf.Header("Content-Type"), "application/pdf");
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(pdf.Body.rfind("%PDF-1.4", 0), 0u);
    // Two slips were requested and the page tree counts two pages, one for each.
    EXPECT_NE(pdf.Body.find("/Count 2"), std::string::npos);
    // Text is searched in the raw bytes of the file, which works only while the page contents are
    // written uncompressed. In the literals a \x escape takes in every hex digit after it, so the
    // letter that follows must not be one of a to f, as with the m here.
    EXPECT_NE(pdf.Body.find("(Nosso n\xFAmero: 6   Documento: NF1020/1) Tj"), std::string::npos);  // WinAnsi text
    EXPECT_NE(pdf.Body.find("Jo\xE3o do A\xE7ougue"), std::string::npos);
    EXPECT_NE(pdf.Body.find("R$ 1.234,50"), std::string::npos);
    // Five characters and the line feed make the six bytes compared, so nothing may follow the end
    // marker.
    EXPECT_EQ(pdf.Body.substr(pdf.Body.size() - 6), "%%EOF\n");

    // The last row uses a slip that exists, so its 400 comes from the print type.
    struct Case {
        const char* name;
        std::string body;
        long status;
    } refused[] = {
        {"unknown slip", json{{"TipoImpressao", 0}, {"Boletos", {"NAOEXISTE"}}}.dump(), 404},
        {"no slips", json{{"TipoImpressao", 0}, {"Boletos", json::array()}}.dump(), 400},
        {"no list", json{{"TipoImpressao", 0}}.dump(), 400},
        {"print type not an integer", json{{"TipoImpressao", "x"}, {"Boletos", {id}}}.dump(), 400},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Send("POST", Service("/api/v1/boletos/impressao/lote"), c.body).StatusCode, c.status);
    }
    auto unknown = Send("GET", Print("/api/v1/boletos/impressao/lote/0000"));
    EXPECT_EQ(unknown.StatusCode, 404);
    EXPECT_EQ(json::parse(unknown.Body)["_mensagem"], "Protocolo inválido ou inexistente.");
    // The protocol belongs to its payee; the service host does not serve downloads.
    EXPECT_EQ(Send("GET", Print("/api/v1/boletos/impressao/lote/" + protocolo), {},
                   {{"cnpj-sh", kHouse}, {"token-sh", kToken}, {"cnpj-cedente", "11444777000161"}})
                  .StatusCode,
              404);
    EXPECT_EQ(Send("GET", Service("/api/v1/boletos/impressao/lote/" + protocolo)).StatusCode, 404);
}

TEST_F(BoletosTest, FailedSlipIsNotPrintedAndIsDiscardedOverHttps) {
    json bad = Slip("9");
    // An empty payer name is enough for the slip to fail.
    bad["SacadoNome"] = "";
    std::string failed = Include(json::array({bad}))["_dados"]["_falha"][0]["_dados"]["idintegracao"];
    std::string printed = Include(json::array({Slip("10")}))["_dados"]["_sucesso"][0]["idintegracao"];
    auto r = Send("POST", Service("/api/v1/boletos/impressao/lote"), json{{"TipoImpressao", 0}, {"Boletos", {failed}}}.dump());
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_NE(r.Body.find("FALHA"), std::string::npos);
    EXPECT_FALSE(json::parse(r.Body)["_dados"].is_object());  // no protocol to read
    // Issues the second slip, which the discard below relies on to be turned down.
    ASSERT_EQ(Send("POST", Service("/api/v1/boletos/impressao/lote"),
                   json{{"TipoImpressao", 0}, {"Boletos", {printed}}}.dump())
                  .StatusCode,
              200);

    std::string tls = service->Url("service-tls");
    ASSERT_EQ(tls.rfind("https://127.0.0.1:", 0), 0u);
    // The body is a bare list of ids. The request as a whole succeeds and each id is judged on its
    // own, so one answer holds both a success and a failure.
    auto discard = Send("POST", tls + "/api/v1/boletos/descarta/lote", json{failed, printed}.dump());
    ASSERT_EQ(discard.StatusCode, 200);
    json d = json::parse(discard.Body)["_dados"];
    ASSERT_EQ(d["_sucesso"].size(), 1u);
    EXPECT_EQ(d["_sucesso"][0]["idintegracao"], failed);
    EXPECT_EQ(d["_falha"][0]["idintegracao"], printed);  // an issued slip is not discarded
    // A discarded slip is gone from the status query, while the one that was turned down stays.
    EXPECT_EQ(StatusOf(failed), json::array());
    EXPECT_EQ(StatusOf(printed).size(), 1u);
    EXPECT_EQ(Send("POST", tls + "/api/v1/boletos/descarta/lote", "{\"id\":1}").StatusCode, 400);

    // What the bank does next is set from outside: a rejected slip can be discarded.
    service->SetSituation(printed, "REJEITADO", "Conta encerrada");
    EXPECT_EQ(StatusOf(printed)[0]["motivo"], "Conta encerrada");
    // The same id was refused a moment ago; only its situation has changed since.
    EXPECT_EQ(json::parse(Send("POST", tls + "/api/v1/boletos/descarta/lote", json{printed}.dump()).Body)["_dados"]["_sucesso"].size(),
              1u);
}

TEST_F(BoletosTest, StateSurvivesARestartOnItsDatabaseFile) {
    std::string db = dir.Path() + "/boletos.db";
    // Replaces the in-memory service from SetUp by one on a file in the test's folder. The second
    // Open with the same path is the restart, and the id from before it must still be found.
    Open(db);
    std::string id = Include(json::array({Slip("6")}))["_dados"]["_sucesso"][0]["idintegracao"];
    Open(db);
    ASSERT_EQ(StatusOf(id).size(), 1u);
    EXPECT_EQ(StatusOf(id)[0]["TituloNossoNumero"], "6");
}

}  // namespace
