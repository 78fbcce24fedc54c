#pragma once
// The bank's PIX API (the Itaú peer, fat-pixbank) on 127.0.0.1 with a client
// certificate of its own CA; the Itaú hosts point at it while it lives. A
// test that includes it links fat_pixbank and sees host/peers.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "finance/pix/PixCDPSPItau.h"
#include "lib/Pki.h"
#include "pixbank/PixBank.h"
#include "rtl/Files.h"

namespace testsupport {

struct BancoPix {
    const std::string cliente = "estrada-pix", segredo = "segredo-da-estrada";
    std::string certificado, chave;
    std::unique_ptr<pixbank::PixBank> banco;
    TItauHosts antes = ItauHosts();
    explicit BancoPix(const std::filesystem::path& pasta) {
        std::filesystem::create_directories(pasta);
        const auto escreve = [&](const char* nome, const std::string& texto) {
            const std::string caminho = (pasta / nome).string();
            rtl::WriteFileText(caminho, texto);
            return caminho;
        };
        const auto ca = peer::pki::MakeCa("PIX test CA");
        const auto servidor = peer::pki::Issue(ca, "127.0.0.1", peer::pki::TUsage::Server);
        const auto doCliente = peer::pki::Issue(ca, cliente, peer::pki::TUsage::Client);
        const std::string caPem = escreve("ca.pem", ca.CertificatePem);
        certificado = escreve("cliente.pem", doCliente.CertificatePem);
        chave = escreve("cliente.key", doCliente.KeyPem);
        const nlohmann::json s = {
            {"client_id", cliente},
            {"client_secret", segredo},
            {"chaves", {"60701190000104"}},
            {"recebedor", {{"nome", "FRIGORIFICO DEMONSTRACAO LTDA"}, {"cidade", "SAO PAULO"}}},
            {"tls", {{"certificate", escreve("srv.pem", servidor.CertificatePem)},
                     {"key", escreve("srv.key", servidor.KeyPem)}}},
            {"client_ca", {{"certificate", caPem}, {"key", escreve("ca.key", ca.KeyPem)}}}};
        banco = std::make_unique<pixbank::PixBank>(peer::Settings(s), ":memory:");
        banco->Start();
        const std::string base = banco->TokenUrl(true).substr(0, banco->TokenUrl(true).find("/as/"));
        ItauHosts() = {base, base, base, caPem};
    }
    ~BancoPix() { ItauHosts() = antes; }
    BancoPix(const BancoPix&) = delete;
    BancoPix& operator=(const BancoPix&) = delete;

    // The SET list of a KORVA_FIN.PARAMETROS_COBRANCA row that draws the
    // account's PIX charges from this bank with the company's client,
    // secret and certificate, for the receiver's key 60701190000104.
    std::string ColunasCobranca() const {
        return "QR_CODE_GERAR = 1, QR_CODE_CLIENT_ID = '" + cliente + "', QR_CODE_CLIENT_SECRET = '" + segredo +
               "', QR_CODE_CAMINHO_CERTIFICADO = '" + certificado + "', QR_CODE_CAMINHO_ARQ_KEY = '" + chave +
               "', QR_CODE_CHAVE_PIX = '60701190000104'";
    }
};

}  // namespace testsupport
