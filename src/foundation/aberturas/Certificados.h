#pragma once
// The certificate and guide print dialog as the host's print call reaches
// it. Printlayouts registers it.
#include <optional>
#include <string>

#include "rdprint/Job.h"

namespace Aberturas {

// The dialog of one invoice (its sequential key) with the document kind
// chosen (0 guide, 1 certificate) and the layout exported as `Layout`
// printing that kind in place of the configured one. With windows the clerk
// fills it in and prints; without, it previews at once as it stands. The
// last job it printed or previewed, if any.
struct TF_Rel_Nota_Avulsa_Certificado_Inspecao {
    static constexpr const char* Nome = "TF_Rel_Nota_Avulsa_Certificado_Inspecao";
    using Fabrica = std::optional<rdprint::TJob>(double SequencialNotaSaida, int Tipo, const std::string& Layout,
                                                 bool Janelas);
};

}  // namespace Aberturas
