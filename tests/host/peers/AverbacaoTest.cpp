// The insurer peer's contract: its login checked before any answer, the
// password kept out of its fault texts, only the operation it serves.
#include <gtest/gtest.h>

#include <string>

#include "PeerTestSupport.h"
#include "averbacao/Averbacao.h"

namespace {

// The arguments go into the XML unescaped, so they must not contain markup characters. The
// document in xmlCTe is escaped and so arrives as text, not as child elements.
std::string Pedido(const std::string& operacao, const std::string& usuario, const std::string& senha,
                   const std::string& codatm) {
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><NS1:" + operacao + " xmlns:NS1=\"urn:ATMWebSvr\"><usuario>" + usuario +
           "</usuario><senha>" + senha + "</senha><codatm>" + codatm +
           "</codatm><xmlCTe>&lt;x/&gt;</xmlCTe></NS1:" + operacao + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TEST(AverbacaoPeer, LoginAndOperationAreCheckedAndThePasswordNeverEchoed) {
    averbacao::Averbacao p(peer::Settings(nlohmann::json{{"usuario", "u"}, {"senha", "s3nha"}, {"codatm", "c"}}),
                           ":memory:");
    p.Start();
    // The operation in the body and the one in the SOAPAction are separate fields so that the last
    // case can make them disagree. Three cases each spoil one part of the login and expect the
    // same text, so the fault does not tell which part was wrong.
    struct Caso {
        std::string operacao, acao, usuario, senha, codatm;
        int status;
        std::string contem;
    } casos[] = {
        {"averbaCTe20", "averbaCTe20", "u", "s3nha", "c", 200, "&lt;CODIGO&gt;002&lt;/CODIGO&gt;"},
        {"averbaCTe20", "averbaCTe20", "x", "s3nha", "c", 500, "Usuario, senha ou codigo ATM invalido"},
        {"averbaCTe20", "averbaCTe20", "u", "errada", "c", 500, "Usuario, senha ou codigo ATM invalido"},
        {"averbaCTe20", "averbaCTe20", "u", "s3nha", "z", 500, "Usuario, senha ou codigo ATM invalido"},
        {"averbaNFe20", "averbaNFe20", "u", "s3nha", "c", 500, "is not available"},
        {"averbaCTe20", "averbaCTe", "u", "s3nha", "c", 500, "SOAPAction does not match"},
    };
    for (const Caso& c : casos) {
        auto r = peertest::Send(peertest::Call("POST", p.Url("ws") + "/index.soap",
                                               Pedido(c.operacao, c.usuario, c.senha, c.codatm), "text/xml",
                                               {{"SOAPAction", "\"urn:ATMWebSvr#" + c.acao + "\""}}));
        // The message names the values of the case, because the loop runs them all through this
        // one line.
        EXPECT_EQ(r.StatusCode, c.status) << c.usuario << c.senha << c.codatm << c.acao;
        EXPECT_NE(r.Body.find(c.contem), std::string::npos) << r.Body;
        // Searches the whole fault for the password just sent, whether right or wrong: "errada"
        // must be as absent as "s3nha". The accepted call is left out of this check.
        if (c.status != 200) {
            EXPECT_EQ(r.Body.find(c.senha), std::string::npos) << r.Body;
        }
    }
    p.Stop();
}

}  // namespace
