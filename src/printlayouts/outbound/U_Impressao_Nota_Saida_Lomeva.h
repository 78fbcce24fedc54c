#pragma once
// The Lomeva firm's invoice form: the notes of the screen's list in one job
// on the screen's third text printer after the printer set-up, each on a page
// of its own (66 x 80 at 17 cpi): its stored number, two instalments a
// line, the rows of the screen's item query with the observations below
// their line, more than 18 rows carried over to further pages, the totals
// and carrier, and every note recorded as printed (series "U" under the
// form-control mode).
#include <string>

#include "printlayouts/common/ImpressaoComum.h"

class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Lomeva {

void ImpressaoNotaSaidaLomeva(TF_Nota_Faturada** F);

// The form's last-page boxes, which its manual invoices print too: ICMS
// base and tax, the "0,00" boxes, products, freight, IPI (the column
// CampoIpi), total, the carrier's name, freight mode, plate, address, city
// and state and registration, the volumes and weights.
ImpressaoComum::Tabela Totais(const std::string& CampoIpi);

}  // namespace U_Impressao_Nota_Saida_Lomeva
