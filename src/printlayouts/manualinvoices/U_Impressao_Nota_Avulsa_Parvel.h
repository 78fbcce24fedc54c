#pragma once
// The manual invoice on the Parvel firm's form: the product items in their
// area from line 25, the service items in theirs from line 39, each carried
// over to further pages with its own sum; the job proposed as a preview
// whose print button is inactive, and a note marked printed only when the
// user switched the preview off in the set-up.
#include <memory>
#include <string>
#include <vector>

#include "printlayouts/common/ImpressaoComum.h"

namespace db {
class TQuery;
}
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
// total of the note; its titles by due date (DATA_VENCIMENTO, VALOR).
std::vector<std::string> SQLItens(bool Produtos);
ImpressaoComum::Conteudo CNPJTransportadora();
double TotalProdutos(const ImpressaoNotaAvulsa::Nota& n);
// The services' total and the ISS of the note's tax rows.
double TotalServicos(const ImpressaoNotaAvulsa::Nota& n);
double ValorISS(const ImpressaoNotaAvulsa::Nota& n);
std::unique_ptr<db::TQuery> AbreTitulos(const ImpressaoNotaAvulsa::Nota& n);

}  // namespace U_Impressao_Nota_Avulsa_Parvel
