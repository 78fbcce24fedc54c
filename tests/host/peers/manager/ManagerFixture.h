#pragma once
// A document-manager peer on an ephemeral port with one group, one user and
// the test company (its certificate from the fiscal-document tests), and
// requests as the module's features make them: the login cookie, query
// strings, form lines joined with "&", values encoded by CodificaURL.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "PeerTestSupport.h"
#include "manager/Manager.h"

namespace mgrtest {

constexpr const char* kGrupo = "FRIGO";
constexpr const char* kUsuario = "faturamento";
constexpr const char* kSenha = "Senha.Do.Manager-2024";
constexpr const char* kControle = "controle-dos-testes";

std::string Esquemas();
std::string Codificar(const std::string& texto);  // the module's CodificaURL
std::vector<std::string> Linhas(const std::string& resposta);
// The fields of a line; with `maximo`, the last one takes the rest (an XML may hold the delimiter).
std::vector<std::string> Campos(const std::string& linha, char d = '|', size_t maximo = 0);
// The XML of a consult field: the text between "<![CDATA[" and "]]>".
std::string Cdata(const std::string& campo);
// Validates against a schema of the official folder ("nfe_4.00/procNFe_v4.00.xsd");
// the validator's complaint, "" when it validates.
std::string Validar(const std::string& xml, const std::string& esquema);
// The signatures of the XML hold and chain to the test authority; the reason when not.
std::string Assinaturas(const std::string& xml);

// The INSERT of the company's KORVA_NFE.PARAMETROS row of the manager-server
// screen (MENSAGEIRO 'M') pointing at the peer with the test login.
std::string ParametrosDoManager(const manager::Manager& peer, int empresa, const std::string& delimitador = "|");

// The module's batch texts: control lines and the TX2 the builders write.
std::string LoteNFe(long numeroLote, long numeroNota, const std::string& modelo = "55", bool ignorarModo = false);
std::string TextoCTe(const std::string& cabecalhoLote = {});
std::string TextoMDFe();

// The server's configuration `c` serving also a company of CNPJ `cnpj`, a
// copy of the first one, in the same group.
nlohmann::json ComOutraEmpresa(nlohmann::json c, const std::string& cnpj);

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Abrir(":memory:"); }
    void TearDown() override { peer.reset(); }

    virtual nlohmann::json Configuracao();
    void Abrir(const std::string& db);

    std::string Url(const std::string& caminho) const { return peer->Url("api") + caminho; }
    std::string Cookie(const std::string& senha = kSenha, const std::string& cnpj = {}) const;
    net::THttpResponse Get(const std::string& caminho, const std::string& cookie);
    net::THttpResponse Get(const std::string& caminho) { return Get(caminho, Cookie()); }
    net::THttpResponse Post(const std::string& caminho, const std::string& corpo, const std::string& cookie);
    net::THttpResponse Post(const std::string& caminho, const std::string& corpo) { return Post(caminho, corpo, Cookie()); }
    // An answer of HTTP 200 that is not the error form; its text.
    std::string Ok(const net::THttpResponse& r);
    // The error form's class and message.
    std::pair<std::string, std::string> Excecao(const net::THttpResponse& r);
    std::string Enviar(const std::string& tipo, const std::string& lote) {
        return Ok(Post("/ManagerAPIWeb/" + tipo + "/envia", "arquivo=" + Codificar(lote)));
    }

    peertest::TempFolder dir;
    std::unique_ptr<manager::Manager> peer;
};

}  // namespace mgrtest
