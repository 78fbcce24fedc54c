#pragma once
// The manual invoice on the Parvel firm's form: the product items in their
// area from line 25, the service items in theirs from line 39, each carried
// over to further pages with its own sum; the job proposed as a preview
// whose print button is inactive, and a note marked printed only when the
// user switched the preview off in the set-up.
#include <string>
#include <utility>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}
namespace ImpressaoNotaAvulsa {
struct Nota;
}

namespace U_Impressao_Nota_Avulsa_Parvel {

// AOwner: the calling manual-invoice screen; RDprint: the host's
// text-printing component.
void ImpressaoNotaAvulsaParvel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// What the forms built on this one (Sarvik) take from it: the items query
// of the products or of the services, the note's key bound to SEQ_NOTA; the
// carrier's tax number ("." as it stands, nothing when empty, any other
// through the conversion, which refuses one without digits); the products'
// total of the note.
std::vector<std::string> SQLItens(bool Produtos);
ImpressaoComum::Conteudo CNPJTransportadora();
double TotalProdutos(const ImpressaoNotaAvulsa::Nota& n);
// The services' total and the ISS of the note's tax rows.
double TotalServicos(const ImpressaoNotaAvulsa::Nota& n);
double ValorISS(const ImpressaoNotaAvulsa::Nota& n);
// The note's titles by due date, as many as there are, side by side from
// Linha: a line's worth at the (due date, amount) columns, the next title
// on the line below; the amount right-aligned to 10. The last line they
// printed on (0: none).
int ImprimeTitulos(ImpressaoNotaAvulsa::Nota& n, int Linha, const std::vector<std::pair<int, int>>& Colunas);

}  // namespace U_Impressao_Nota_Avulsa_Parvel
