/*
 * Starts a simulated Manager server with sample settings, sends it HTTP requests and takes its
 * text answers apart for the tests. Abrir builds the server from the virtual Configuracao, so a
 * derived fixture changes the settings by overriding that method. Get and Post return the raw
 * response; Ok and Excecao then check which of the two kinds of answer it is, and Linhas, Campos
 * and Cdata cut out lines, fields and embedded XML. The remaining helpers write sample documents
 * and check XML against schemas and signatures.
 */
#include "ManagerFixture.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <fstream>
#include <sstream>

#include "EdocTextos.h"
#include "edoc/Schema.h"
#include "edoc/Signature.h"
#include "foundation/U_KORVA.h"

namespace mgrtest {

std::string Esquemas() { return FAT_SCHEMAS_DIR; }

std::string ParametrosDoManager(const manager::Manager& peer, int empresa, const std::string& delimitador) {
    const std::string url = peer.Url("api");
    return "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
           "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) VALUES (" + std::to_string(empresa) + ", 'M', '127.0.0.1', '" +
           url.substr(url.rfind(':') + 1) + "', '" + kGrupo + "', '" + kUsuario + "', '" + kSenha + "', '" +
           delimitador + "')";
}

std::string Codificar(const std::string& texto) { return U_KORVA::CodificaURL(texto); }

// Accepts both CRLF and LF. Empty lines in the middle are kept, while a final line break adds no
// element: "a\r\n\r\nb\r\n" gives a, an empty line and b.
std::vector<std::string> Linhas(const std::string& resposta) {
    std::vector<std::string> r;
    std::stringstream s(resposta);
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(l);
    }
    return r;
}

// A maximo of 0 means no limit. Otherwise the last field takes the rest of the line, separators
// included: "a|b|c" with 2 gives a and b|c. The result has at least one field, even for an empty
// line.
std::vector<std::string> Campos(const std::string& linha, char d, size_t maximo) {
    std::vector<std::string> r;
    size_t i = 0;
    for (size_t f = linha.find(d); f != std::string::npos && (!maximo || r.size() + 1 < maximo); f = linha.find(d, i)) {
        r.push_back(linha.substr(i, f - i));
        i = f + 1;
    }
    r.push_back(linha.substr(i));
    // A short answer fails the test that reads it instead of being indexed past its end.
    if (maximo && r.size() < maximo) {
        ADD_FAILURE() << "a line of " << r.size() << " fields where " << maximo << " were expected: " << linha;
        r.resize(maximo);
    }
    return r;
}

// Takes from the first opening mark to the last closing one; 9 is the length of the opening mark.
// Without a complete section it returns an empty string.
std::string Cdata(const std::string& campo) {
    auto a = campo.find("<![CDATA[");
    auto b = campo.rfind("]]>");
    if (a == std::string::npos || b == std::string::npos || b < a) return {};
    return campo.substr(a + 9, b - a - 9);
}

std::string Validar(const std::string& xml, const std::string& esquema) {
    try {
        xmlDoc* doc = edoc::LerXml(xml);
        // The inner try exists to free the parsed document before the error goes on to the outer
        // catch, which turns an rtl::Exception into its message.
        try {
            edoc::Validate(doc, Esquemas() + "/" + esquema);
        } catch (...) {
            xmlFreeDoc(doc);
            throw;
        }
        xmlFreeDoc(doc);
        return {};
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
}

// Empty means the signatures verify against the test authority's certificate; otherwise the text
// is the reason, never empty, so a failure cannot look like success.
std::string Assinaturas(const std::string& xml) {
    std::ifstream f(edoc_test::Certificados().autoridadePem);
    std::stringstream ac;
    ac << f.rdbuf();
    std::string motivo;
    return edoc::VerificarAssinatura(xml, &motivo, ac.str()) ? std::string() : motivo.empty() ? "inválida" : motivo;
}

std::string LoteNFe(long numeroLote, long numeroNota, const std::string& modelo, bool ignorarModo) {
    edoc_test::TNFeTexto o;
    o.numero = numeroNota;
    o.modelo = modelo;
    o.itens = 2;
    std::vector<std::string> l{"NumLote=" + std::to_string(numeroLote), "Formato=tx2"};
    for (const std::string& x : edoc_test::LinhasNFe(o)) l.push_back(x);
    // Added after the note's own lines, at the end of the batch text.
    if (ignorarModo) l.push_back("ignorarmodo=true");
    return edoc_test::Texto(l);
}

std::string TextoCTe(const std::string& cabecalhoLote) {
    return cabecalhoLote + edoc_test::Texto({"Formato=tx2"}) + edoc_test::Texto(edoc_test::LinhasCTe());
}

std::string TextoMDFe() { return edoc_test::Texto(edoc_test::LinhasMDFe()); }

nlohmann::json ManagerTest::Configuracao() {
    const auto& c = edoc_test::Certificados();
    // A JSON list with one object needs its extra pair of braces: ComOutraEmpresa appends to
    // empresas and relies on it being an array.
    return {{"grupos",
             {{{"nome", kGrupo},
               {"usuarios", {{{"usuario", kUsuario}, {"senha", kSenha}}}},
               {"empresas",
                {{{"cnpj", edoc_test::kCnpjEmitente},
                  {"uf", "SP"},
                  {"cidade", "SAO PAULO"},
                  {"certificado", c.valido},
                  {"senha_certificado", edoc_test::kSenha}}}}}}},
            {"esquemas", Esquemas()},
            {"ambiente", 2},
            {"fuso", "-03:00"},
            {"cadastro",
             {{{"cnpj", "60701190000104"}, {"uf", "SP"}, {"ie", "111222333444"}, {"xNome", "FRIGORIFICO DEMONSTRACAO LTDA"},
               {"cSit", "1"}, {"xLgr", "RUA DAS CARNES"}, {"nro", "100"}, {"xBairro", "CENTRO"}, {"cMun", "3550308"},
               {"xMun", "SAO PAULO"}, {"CEP", "01001000"}}}},
            {"control_token", kControle}};
}

nlohmann::json ComOutraEmpresa(nlohmann::json c, const std::string& cnpj) {
    // A full copy, so the new company shares the certificate and password and differs in its CNPJ.
    // The caller's settings are untouched, as c is passed by value.
    nlohmann::json outra = c["grupos"][0]["empresas"][0];
    outra["cnpj"] = cnpj;
    c["grupos"][0]["empresas"].push_back(outra);
    return c;
}

void ManagerTest::Abrir(const std::string& db) {
    // The old server is destroyed before the new one opens, so a test can reopen the same database
    // file without two servers holding it.
    peer.reset();
    peer = std::make_unique<manager::Manager>(peer::Settings(Configuracao()), db);
    peer->Start();
}

// One cookie whose value is itself a list joined by &. An empty cnpj stands for the sample issuer.
std::string ManagerTest::Cookie(const std::string& senha, const std::string& cnpj) const {
    return "ManagerAPIWeb=cnpj=" + (cnpj.empty() ? std::string(edoc_test::kCnpjEmitente) : cnpj) + "&grupo=" + kGrupo +
           "&usuario=" + kUsuario + "&senha=" + senha + ";";
}

net::THttpResponse ManagerTest::Get(const std::string& caminho, const std::string& cookie) {
    net::THttpHeaders h;
    if (!cookie.empty()) h.emplace_back("Cookie", cookie);
    return peertest::Send(peertest::Call("GET", Url(caminho), {}, {}, h));
}

net::THttpResponse ManagerTest::Post(const std::string& caminho, const std::string& corpo, const std::string& cookie) {
    net::THttpHeaders h;
    if (!cookie.empty()) h.emplace_back("Cookie", cookie);
    return peertest::Send(peertest::Call("POST", Url(caminho), corpo, "application/x-www-form-urlencoded", h));
}

// The checks do not stop the test, and the body is returned even when they fail.
std::string ManagerTest::Ok(const net::THttpResponse& r) {
    EXPECT_EQ(r.StatusCode, 200) << r.Body;
    EXPECT_EQ(r.Body.find("EXCEPTION"), std::string::npos) << r.Body;
    return r.Body;
}

// Errors of the service also arrive with status 200, as EXCEPTION|class|message. With any other
// number of fields the class comes back empty and the whole body stands as the message.
std::pair<std::string, std::string> ManagerTest::Excecao(const net::THttpResponse& r) {
    EXPECT_EQ(r.StatusCode, 200) << r.Body;
    auto c = Campos(r.Body);
    EXPECT_EQ(c.size(), 3u) << r.Body;
    EXPECT_EQ(c[0], "EXCEPTION") << r.Body;
    return c.size() == 3 ? std::make_pair(c[1], c[2]) : std::make_pair(std::string(), r.Body);
}

}  // namespace mgrtest
