#include "SefazDemonstracao.h"

#include <utility>

#include "rtl/Files.h"

namespace inbound_test {

namespace {

// The documents of scripts/peers' list, with those their issuers cancelled.
struct Recebido {
    const char* tipo;
    const char* arquivo;
    bool cancelado;
};
constexpr Recebido kRecebidos[] = {
    {"NFe", "99zzzk_nfe_9956001.xml", false},
    {"NFe", "99zzzk_nfe_9993001_cancelada.xml", true},
    {"NFe", "99zzzk_nfe_9993002.xml", false},
    {"NFe", "99zzzzq_nfe_9934001.xml", false},
    {"NFe", "99zzzzq_nfe_9934002_cancelada.xml", true},
    {"CTe", "99zzzzq_cte_9934004_cancelado.xml", true},
};

}  // namespace

void SefazDemonstracao::Inicia(testsupport::ErpDatabase& erp) {
    SetUp();
    iniciado_ = true;
    const std::string demo = std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/";
    for (const Recebido& r : kRecebidos) {
        const std::string chave = peer_->Receber(r.tipo, rtl::ReadFileText(demo + r.arquivo));
        if (r.cancelado) peer_->Cancelar(chave);
    }
    // The components' settings files beside the program, as scripts/peers
    // writes them beside fat-host; the certificate in company 1's parameters.
    rtl::SetApplicationDir(Pasta());
    EscreverConfiguracoes();
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :C, SENHA_CERTIFICADO = :S WHERE CODIGO_EMPRESA = 1",
             oraemu::Params{{"C", rtl::Variant(edoc_test::Certificados().demonstracao), false},
                            {"S", rtl::Variant(std::string(edoc_test::kSenha)), false}});
}

void SefazDemonstracao::Para() {
    if (!iniciado_) return;
    rtl::SetApplicationDir("");
    TearDown();
    iniciado_ = false;
}

}  // namespace inbound_test
