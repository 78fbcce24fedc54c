#pragma once
// What the return layouts of Parvel, Tebrin and Sarvik share: the inbound
// invoice's own number in "000000", the printer set-up, the items'
// quantities as volumes, the returned invoices listed, the write-back of a
// return neither printed nor cancelled; and, for Parvel and Sarvik, their
// item query (the order item's unit and description, the reversing nature
// of operation, the discounts with the tax-incentive one, the SUFRAMA
// line), their continued pages and their foreign recipients.
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"

namespace EsqueletoParvel {

ImpressaoNotaDevolucao::Layout Base();

// Parvel's and Sarvik's: rows from LinhaAntes + 1, LinhasPorPagina rows on
// every page (the brought-forward line none of them); `Ordenada`: the rows
// by product code, those without code last.
ImpressaoNotaDevolucao::Layout BaseSuframa(int LinhaAntes, int LinhasPorPagina, bool Ordenada);

// The recipient's tax number ("00.000.000/0000-00" for a foreign one, TIPO_PESSOA
// "E") and state registration ("ISENTO" for a foreign one).
ImpressaoComum::Conteudo CGCRecebedor();
ImpressaoComum::Conteudo InscricaoRecebedor();
// The gross weight: a foreign recipient's only.
ImpressaoComum::Conteudo PesoBrutoEstrangeiro();
// The carrier's tax number formatted; "." as it stands; nothing without one.
ImpressaoComum::Conteudo CGCTransportadora();
// The nature of operation as "1.202": its first character, ".", the rest.
ImpressaoComum::Conteudo CodigoNatureza();
// A row's unit is the kilogram.
bool Quilo(const ImpressaoComum::Registro& r);
// The header's SUFRAMA code is empty (the item's or header's row).
bool SemSuframa(const ImpressaoComum::Registro& r);

}  // namespace EsqueletoParvel
