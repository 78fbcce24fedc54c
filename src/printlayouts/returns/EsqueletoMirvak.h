#pragma once
// What the return layouts of Mirvak, Oskel and Zendor share: the returned
// invoices listed, the items' quantities as volumes, no substitution
// columns, the inbound invoice's own number in "000000", the discounts (and
// for Mirvak and Oskel the returned invoices' body observations) among the
// items, a line per carriage return of an observation row; and the
// continued pages of the 66-line forms.
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"

namespace EsqueletoMirvak {

// The shared steps; with `ObservacoesCorpo` the body observations too.
ImpressaoNotaDevolucao::Layout Base(bool ObservacoesCorpo);

// Pages of the 66-line forms: 14 rows on the first, the brought-forward line
// and 13 on the next ones; the first row on Inicio + 1, on a continued page
// the brought-forward line on Reinicio + 1.
void Continuacao(ImpressaoNotaDevolucao::Layout& L, int Inicio, int Reinicio);

inline constexpr const char* Autorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

}  // namespace EsqueletoMirvak
