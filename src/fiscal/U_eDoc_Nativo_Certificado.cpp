// Where the native manager finds its certificate's expiry: the date the
// kind's fiscal-document component reads from the company's certificate.
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/Strings.h"

std::string TF_eDoc_Nativo::DataVencimentoCertificado(const std::string& tipo) {
    edoc::TspdComponente* c = tipo == "cte"    ? static_cast<edoc::TspdComponente*>(spdCTe)
                              : tipo == "mdfe" ? static_cast<edoc::TspdComponente*>(spdMDFe)
                              : tipo == "nfe"  ? static_cast<edoc::TspdComponente*>(spdNFe)
                                               : nullptr;
    return c ? rtl::FormatDateTime("dd/mm/yyyy", c->VencimentoCertificado()) : std::string();
}

std::string TF_eDoc_Nativo::TextoFalhaCertificado() {
    return "Não foi possível localizar o certificado digital. Favor verifique o parâmetro \"caminho do certificado\"!";
}
