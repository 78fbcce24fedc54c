#pragma once
// The Holvar firm's invoice forms (the older one and the newer one with IPI
// columns): every note of the screen's list in one job on RDprint1, a note
// not printed yet numbered and recorded in a transaction before it prints,
// the customer's address and registrations from the note's rural property
// when it has one, the order's first title under the header, item rows
// that run over to further forms with their carried total, the fiscal-post
// line and the freight ICMS notice. One frame; each form states its
// differences in a Forma.
#include <string>
#include <string_view>

#include "printlayouts/common/ImpressaoComum.h"

class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Holvar {

// The screen's print query with the eight customer items of the same alias
// taken from the rural property (the customer's where the note has none),
// KORVA_COOP.PROPRIEDADE_RURAL after the customer in the FROM list and its
// outer join before the carrier's; with CnpjPropriedade also the
// property's own tax number (CNPJ_PR) right after the customer's. Derived
// from the screen's text, so the two never drift; a text without the
// customer or carrier it expects raises instead of giving a query that
// silently loses the property.
std::string SqlImpressao(std::string_view Base, bool CnpjPropriedade = false);

struct Forma {
    bool UsaGerenciadorImpr = false;  // set on the component; else left as the screen has it
    // CNPJ_PR in the print query; a customer who is not a legal person
    // prints the tax number in the company pattern when the note's property
    // has one of its own.
    bool CnpjPropriedade = false;
    ImpressaoComum::Tabela Produto;  // a product row's cells (line 0: the row's)
};

// The older form (its product row begins with the group, code, name,
// quantity and "PC", which the newer form keeps).
Forma Holvar();
// Runs a form on the screen behind the form variable.
void Imprime(const Forma& F, TF_Nota_Faturada** Tela);

// The fiscal-post line both footers print (the plant's post code).
inline constexpr const char* PostoFiscal = "POSTO FISCAL 0457 - DRT-13 RIBEIRAO PRETO";

void ImpressaoNotaSaidaHolvar(TF_Nota_Faturada** F);

}  // namespace U_Impressao_Nota_Saida_Holvar
