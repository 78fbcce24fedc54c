// The SAT endpoint's CF-e, the taxpayer registry, the login and the
// requests the server cannot read; the control routes; state in a file.
#include <openssl/evp.h>

#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "edoc/AccessKey.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace {

using namespace mgrtest;

// A CF-e as the SAT client writes it: control lines, header, items, payments.
std::string Cupom(bool comItens = true, const std::string& caixa = "001", const std::string& id = "5501") {
    // The issuer is CNPJ_C02; CNPJ_B11 is a different number, so a key built from the wrong one
    // would show. `caixa` goes in as written, with or without leading zeros.
    std::vector<std::string> l{"Formato=tx2", "IdIntegracao=" + id, "INCLUIR", "versaoDadosEnt_A03=0.08",
                               "CNPJ_B11=22222222222222", "signAC_B12=SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT",
                               "numeroCaixa_B14=" + caixa, "CNPJ_C02=11111111111111", "IE_C12=111111111111", "IM_C13= ",
                               "indRatISSQN_C16=N", "CNPJ_E02= "};
    // The item's tax base follows from its quantity and price: 1.2500 x 59.90 = 74.875, rounded to
    // 74.88. The payment of 80.00 covers it.
    if (comItens)
        l.insert(l.end(), {"INCLUIRITEM", "nItem_H02=1", "cProd_I02=1001", "xProd_I04=PICANHA BOVINA KG",
                           "NCM_I05=02013000", "CFOP_I06=5102", "uCom_I07=KG", "qCom_I08=1.2500", "vUnCom_I09=59.90",
                           "indRegra_I11=A", "Orig_N06=0", "CST_N07=00", "pICMS_N08=18.00", "CST_Q07=01",
                           "vBC_Q08=74.88", "pPIS_Q09=0.0165", "CST_S07=01", "vBC_S08=74.88", "pCOFINS_S09=0.0760",
                           "SALVARITEM"});
    // The payment stays even without items, so the missing items are the only difference between
    // the two coupons.
    l.insert(l.end(), {"INCLUIRPARTE=PAGAMENTO", "cMP_WA03=01", "vMP_WA04=80.00", "SALVARPARTE=PAGAMENTO", "SALVAR"});
    return edoc_test::Texto(l);
}

// Points of sale 1 and 12 each with an equipment activated for an issuer in
// Paraná, while the login's company is in São Paulo.
class SatTest : public ManagerTest {
protected:
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        // One point of sale is given as a number and the other as text with a leading zero, and
        // "4020" is shorter than the nine digits a key reserves for the series, so the key test
        // can see both being normalised.
        c["sat"] = {{{"caixa", 1}, {"serie", "900004019"}, {"uf", "PR"}}, {{"caixa", "012"}, {"serie", "4020"}, {"uf", "PR"}}};
        return c;
    }
};

TEST_F(SatTest, CouponIssuedQueriedPrintedAndCancelled) {
    // The whole text encoded as the form's single line.
    auto e = Campos(Ok(Post("/ManagerAPIWeb/nfce/envia", Codificar(Cupom()))));
    // The fields are protocol, key, return code and message; a refusal keeps the same four.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[2], "06000");
    const std::string chave = e[1];
    EXPECT_EQ(chave.size(), 44u);
    EXPECT_EQ(chave.substr(20, 2), "59");
    EXPECT_EQ(chave.substr(6, 14), "11111111111111");

    // The id is the default one of Cupom, which ties this query to the coupon just issued.
    auto q = Campos(Ok(Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=5501")));
    ASSERT_EQ(q.size(), 10u);
    EXPECT_EQ(q[0], chave);
    EXPECT_EQ(q[2], "06000");
    EXPECT_EQ(q[4].size(), 8u) << "yyyymmdd";
    EXPECT_EQ(q[5].size(), 6u) << "hhnnss";
    EXPECT_EQ(q[6], "000001");
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=9")),
              "Nenhum registro foi encontrado");

    std::string url = Ok(Get("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chave + "&Url=1&ModoImpressao=PDF"));
    EXPECT_EQ(Get(url.substr(Url("").size()), "").Body.rfind("%PDF", 0), 0u);

    auto c = Campos(Ok(Post("/ManagerAPIWeb/nfce/cancela", Codificar("chavenota=" + chave))));
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1], "07000");
    EXPECT_EQ(Campos(Ok(Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=5501")))[2], "07000");
    // A second cancellation is an ordinary answer line with a code of its own, not the error form,
    // so Ok still accepts it.
    EXPECT_EQ(Campos(Ok(Post("/ManagerAPIWeb/nfce/cancela", Codificar("chavenota=" + chave))))[1], "07001");

    // A refused coupon also comes back as a normal line: the code in field 2 and the reason in
    // field 3 tell it from an issued one.
    auto sem = Campos(Ok(Post("/ManagerAPIWeb/nfce/envia", Codificar(Cupom(false)))));
    EXPECT_EQ(sem[2], "06010");
    EXPECT_EQ(sem[3], "Erro de validação do conteúdo: cupom sem itens");
}

// The key is the equipment's: the issuer's state, the month, the issuer's
// tax number, model 59, the point of sale's equipment series, the coupon's
// number in that series, a code and the mod-11 digit.
TEST_F(SatTest, TheKeyCarriesTheIssuersStateAndThePointOfSalesSeries) {
    // The order of the cases matters. "001" and "1" are the same point of sale, so the third case
    // gets number 000002 in series 900004019, while "12" starts at 000001 in its own series.
    const struct {
        std::string caixa, serie, numero;
    } casos[] = {{"001", "900004019", "000001"}, {"12", "000004020", "000001"}, {"1", "900004019", "000002"}};
    int id = 6000;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caixa);
        // Each coupon gets its own id, 6001 to 6003, so the query further down finds this one and
        // not an earlier case's.
        auto e = Campos(Ok(Post("/ManagerAPIWeb/nfce/envia", Codificar(Cupom(true, k.caixa, std::to_string(++id))))));
        ASSERT_EQ(e.size(), 4u);
        ASSERT_EQ(e[2], "06000") << e[3];
        const std::string& chave = e[1];
        ASSERT_EQ(chave.size(), 44u);
        // 41 is the code of Paraná; the login's company, in São Paulo, would give 35.
        EXPECT_EQ(chave.substr(0, 2), "41");
        EXPECT_EQ(chave.substr(2, 4), rtl::FormatDateTime("yymm", rtl::Now()));
        EXPECT_EQ(chave.substr(6, 14), "11111111111111");
        EXPECT_EQ(chave.substr(20, 2), "59");
        // State, month, tax number and model take 2 + 4 + 14 + 2 = 22 digits, so the series starts
        // at 22 and the number at 31. From 37 on, seven digits remain for the code and the check
        // digit.
        EXPECT_EQ(chave.substr(22, 9), k.serie);
        EXPECT_EQ(chave.substr(31, 6), k.numero);
        EXPECT_TRUE(edoc::ChaveValida(chave)) << chave;
        EXPECT_EQ(e[0].substr(0, 3), "141") << "the protocol of the issuer's state";
        auto q = Campos(Ok(Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=" + std::to_string(id))));
        ASSERT_EQ(q.size(), 10u);
        EXPECT_EQ(q[7], k.serie);
    }
    // A point of sale with no equipment activated issues nothing.
    auto e = Campos(Ok(Post("/ManagerAPIWeb/nfce/envia", Codificar(Cupom(true, "002", "6100")))));
    ASSERT_EQ(e.size(), 4u);
    // The line keeps its four fields with the key left empty, and the query below shows that the
    // refused coupon was not recorded under its id.
    EXPECT_EQ(e[1], "");
    EXPECT_EQ(e[2], "06002");
    EXPECT_EQ(e[3], "SAT ainda não ativado para o caixa 002");
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=6100")),
              "Nenhum registro foi encontrado");
}

using CadastroTest = ManagerTest;

TEST_F(CadastroTest, RegistryAnswersWithBasicAuthenticationAndHeaders) {
    // Company and group go both in the address and in the headers, while user and password go only
    // in the Basic header; no login cookie is sent.
    auto consultar = [&](const std::string& cnpj, const std::string& senha) {
        peertest::Call c("GET", Url(std::string("/ManagerAPIWeb/nfe/conscad?grupo=") + kGrupo + "&cnpj=" +
                                    edoc_test::kCnpjEmitente + "&CNPJConsCad=" + cnpj + "&UF=SP"));
        // Base64 writes 4 characters for every 3 bytes, and EVP_EncodeBlock adds a terminating
        // zero. For the right password, 33 bytes need 44 + 1, and the buffer has 70.
        std::string cred = std::string(kUsuario) + ":" + senha, b64(cred.size() * 2 + 4, '\0');
        // The returned length leaves out the terminating zero, so the resize drops it together
        // with the unused room; otherwise they would end up in the header.
        b64.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                          reinterpret_cast<const unsigned char*>(cred.data()), int(cred.size()))));
        c.Headers = {{"encode", "true"}, {"cnpj", edoc_test::kCnpjEmitente}, {"grupo", kGrupo},
                     {"Authorization", "Basic " + b64}};
        return peertest::Send(c);
    };
    // The number is sent with its punctuation here and as bare digits in the last call; the
    // registry has to recognise the taxpayer in this form.
    std::string xml = Ok(consultar("60.701.190/0001-04", kSenha));
    EXPECT_EQ(Validar(xml, "nfe_4.00/retConsCad_v2.00.xsd"), "");
    EXPECT_NE(xml.find("<cStat>111</cStat>"), std::string::npos);
    EXPECT_NE(xml.find("<cSit>1</cSit>"), std::string::npos);
    EXPECT_NE(xml.find("<xNome>FRIGORIFICO DEMONSTRACAO LTDA</xNome>"), std::string::npos);
    // A taxpayer the registry does not know is a regular answer with its own cStat, not the error
    // form.
    EXPECT_NE(Ok(consultar("11222333000181", kSenha)).find("<cStat>259</cStat>"), std::string::npos);
    EXPECT_EQ(Excecao(consultar("60701190000104", "errada")).first, "EspdAPIWebAuthenticationException");
}

using AcessoTest = ManagerTest;

TEST_F(AcessoTest, LoginIsCheckedAndSecretsNeverComeBack) {
    const std::string caminho = "/ManagerAPIWeb/nfe/status";
    // In turn: no cookie, a wrong password, another company's CNPJ and an unknown group. The class
    // of the error is the same for the four.
    for (const std::string& cookie :
         {std::string(), Cookie("errada"), Cookie(kSenha, "11222333000181"),
          "ManagerAPIWeb=cnpj=" + std::string(edoc_test::kCnpjEmitente) + "&grupo=OUTRO&usuario=" + kUsuario +
              "&senha=" + kSenha + ";"}) {
        auto r = Get(caminho, cookie);
        EXPECT_EQ(Excecao(r).first, "EspdAPIWebAuthenticationException") << cookie;
        // The last two cookies carry the right password, so an answer that echoed the request
        // would be caught here.
        EXPECT_EQ(r.Body.find(kSenha), std::string::npos);
    }
    // The body is no readable batch, yet the answer is about the login: that check comes before
    // the text is read.
    EXPECT_EQ(Excecao(Post("/ManagerAPIWeb/nfe/envia", "arquivo=x", Cookie("errada"))).first,
              "EspdAPIWebAuthenticationException");
}

TEST_F(AcessoTest, UnknownPathsAndUnreadableRequestsGet400) {
    // Unknown actions and document types, actions not served for that type, a consult without its
    // fields, and a filter, an order and a limit that do not parse. They go with a valid login, so
    // the 400 comes from the request itself.
    for (const char* p : {"/ManagerAPIWeb/nfe/voa", "/ManagerAPIWeb/boleto/envia", "/ManagerAPIWeb/nfse/xml",
                                 "/ManagerAPIWeb/cte/encerra", "/ManagerAPIWeb", "/ManagerAPIWeb/nfe/consulta",
                                 "/ManagerAPIWeb/nfe/consulta?Campos=chave&Filtro=1=1",
                                 "/ManagerAPIWeb/nfe/consulta?Campos=chave&Ordem=chave;drop",
                                 "/ManagerAPIWeb/nfe/consulta?Campos=chave&Limite=muitos"}) {
        auto r = Get(p);
        EXPECT_EQ(r.StatusCode, 400) << p << ": " << r.Body;
        EXPECT_FALSE(r.Body.empty());
    }
    EXPECT_EQ(Post("/ManagerAPIWeb/nfe/resolve", "").StatusCode, 400);
    // One field that may not be consulted refuses the whole request, even next to a permitted one.
    EXPECT_EQ(Excecao(Get("/ManagerAPIWeb/nfe/consulta?Campos=chave,senha&Filtro=chave=1")).first, "EspdManNFeException");
    // Filter values are values, whatever they hold.
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/consulta?Campos=chave&Filtro=chave=1'%20or%20'1'='1")),
              "Nenhum registro foi encontrado");
}

TEST_F(AcessoTest, StateLivesInTheDatabaseFileAndControlRoutesNeedTheirToken) {
    const std::string arquivo = dir.Path() + "/estado.db";
    Abrir(arquivo);
    Enviar("nfe", LoteNFe(90, 123));
    Ok(Get("/ManagerAPIWeb/cte/modo?Modo=FSDA"));
    // Opened again on the same file, so the note and the CT-e mode found below can only come from
    // what was stored there.
    Abrir(arquivo);
    EXPECT_EQ(Campos(Ok(Get("/ManagerAPIWeb/nfe/consulta?Campos=situacao,nnf&Filtro=lote=90")))[0], "AUTORIZADA");
    EXPECT_NE(Ok(Get("/ManagerAPIWeb/cte/status")).find("MODOATUAL=FSDA|"), std::string::npos);

    // The same call is sent twice, first without the header and then with it, so the token alone
    // makes the difference between 403 and 204.
    peertest::Call semToken("POST", Url("/_peer/paralisado"), R"({"ativo": true})", "application/json");
    EXPECT_EQ(peertest::Send(semToken).StatusCode, 403);
    semToken.Headers = {{"x-peer-control", kControle}};
    EXPECT_EQ(peertest::Send(semToken).StatusCode, 204);
    // The accepted call took effect: the status of the normal service now reads 108.
    EXPECT_NE(Ok(Get("/ManagerAPIWeb/nfe/status")).find("NORMAL=108|"), std::string::npos);
}

}  // namespace
