#pragma once
// What the Vantor firm's return layouts share: the skeleton of its forms
// (no print dialog, the printer set-up, the inbound invoice's own number,
// the inbound invoice's observation, the returned invoices' discounts among
// the items) and the choice of the plant's form by the company of the
// return current on the calling screen.
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"

namespace EsqueletoVantor {

// The skeleton on a page of Linhas x Colunas at 8 lines an inch: at most 20
// rows (items and observation pieces), written back unless the return is
// printed or cancelled. Each layout adds its positions.
ImpressaoNotaDevolucao::Layout Base(int Linhas, int Colunas);

// The Trondel and Bexlun forms: the skeleton on 88 x 165 without row limit,
// the rows by description on pages of LinhasPorPagina rows (the brought-
// forward line one of them), the last row moving on when the observation
// would not fit below it. Each layout adds its positions.
ImpressaoNotaDevolucao::Layout BasePlanta(int LinhaItens, int LinhasPorPagina);

// Who asks for the plant's form.
enum class Chamador {
    Geral,     // the general layout: a failing lookup reaches the caller
    Continuo,  // the continuous-form entry: no layout of its own
    Planta,    // the Trondel and Bexlun layouts: a failing lookup warns
};

// Company 4 prints the whole selection on the Selvor form, company 5 on the
// Dovrak form (any company but 4, for the continuous-form entry); the call
// then ends with the silent abort, or returns for the continuous-form
// entry. Returns true when the caller prints its own layout.
bool Despacha(Chamador Quem, rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

inline constexpr const char* AvisoSemNota = "Nota Fiscal não encontrada para impressão.";

}  // namespace EsqueletoVantor
