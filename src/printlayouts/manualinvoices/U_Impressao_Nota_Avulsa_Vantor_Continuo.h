#pragma once
// The manual invoice on the Vantor firm's continuous form: a note whose
// items do not fit goes on to further pages, the sum carried from page to
// page; a selection whose highest company is 4 or 5 prints on that plant's
// form.
#include <initializer_list>
#include <tuple>

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Vantor_Continuo {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaVantorContinuo(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// The form's layout, which the Trondel and Bexlun plants' forms start from.
const ImpressaoNotaAvulsa::Layout& Formulario();

// The family's carry-over: "A TRANSPORTAR....           " and
// "DE TRANSPORTE....           " with the sum in "##,###,##0.00" at column
// 10, past Limite lines of a page, the header leaving the cursor at Cursor;
// the boxes of a carried page filled with the runs given (line, column, run).
ImpressaoNotaAvulsa::Continuacao Quebra(int Limite, int Cursor,
                                        std::initializer_list<std::tuple<int, int, const char*>> Asteriscos);

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Continuo
