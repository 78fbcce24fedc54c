#pragma once
// The average unit cost of an inbound item: what the company paid per stock
// unit, net of the taxes it takes as credits, with its share of the
// invoice's discounts and expenses and every complement invoice of the same
// goods. Free of any screen: it works on the item record (ITEM_ENTRADA
// columns with ID_CLASSIFICACAO_FISCAL and the header totals CODIGO_EMPRESA,
// TOTAL_PRODUTOS_NOTA, DESCONTOS_NOTA, DESPESAS_ACESSORIAS_NOTA, FRETE_NOTA)
// and the invoice record (NOTA_ENTRADA columns with UF_EMPRESA,
// UF_CLIENTE_FORNECEDOR, NATUREZA_ESTABELECIMENTO and ENQUADRAMENTO), and
// computes in exact decimal.
#include <string>
#include <vector>

#include "oraemu/Decimal.h"

namespace db {
class TDataSet;
}

namespace U_NotaEntradaCustoMedio {

// Int(x) + Trunc(frac(x) * 100 + 0.0001) / 100: two decimals cut towards
// zero, the 0.0001 keeping 0.29 stored as 0.28999... at 0.29.
oraemu::Decimal TruncaDuasCasas(const oraemu::Decimal& Valor);

// The item's DIFAL form (kept when the invoice's category asks for an
// occurrence report, SolicitaBoletimOcorrencia 1) and, for goods of value,
// its DIFAL value and base, written into the item record.
void RecalculaDifalItem(db::TDataSet& Item, const db::TDataSet& Nota, int SolicitaBoletimOcorrencia);

// The situations of a monophasic fuel ("002", "015", "053", "061"): the
// item's ICMS column holds an ad-rem rate per taxable unit there, not a
// percentage of the value.
bool SituacaoMonofasica(const std::string& Cst);

// The ICMS credit of a monophasic fuel row: the ICMS value it carries
// (VALOR_ICMS_NFE) to the cent, since its rate is per litre and would
// read as a percentage of the value otherwise.
oraemu::Decimal CreditoIcmsMonofasico(const db::TDataSet& Linha);

// The ICMS credit of a row on its net value: the rate on the base its
// reduction leaves (on the net value when it leaves none), less the part
// deferred, which the document does not charge and so gives no credit.
oraemu::Decimal CreditoIcms(const oraemu::Decimal& Liquido, const oraemu::Decimal& Reducao,
                            const oraemu::Decimal& Aliquota, const oraemu::Decimal& Diferido);

// The cost of one item row (the item record or another invoice's row of its
// material); the DIFAL of the item record is recomputed first. Divisor
// takes the row's QUANTIDADE_UND.
oraemu::Decimal CustoItemNota(const db::TDataSet& Linha, db::TDataSet& Item, const db::TDataSet& Nota,
                              int SolicitaBoletimOcorrencia, oraemu::Decimal& Divisor);

// A fixed asset of a category under patrimonial control renews its
// depreciation base (unit value less the CIAP base) unless it has one and
// the unit cost did not change.
void AtualizaBaseDepreciacaoBem(db::TDataSet& Item, const db::TDataSet& Nota, const oraemu::Decimal& CustoAntes,
                                const oraemu::Decimal& CustoDepois);

// The stock quantity a complement chain's cost is spread over, given the
// QUANTIDADE_UND of its costed rows from the chain's first invoice on: that
// of the earliest row with units. A price-only complement (quantity 0) adds
// value, never the divisor; a chain without units divides by 1.
oraemu::Decimal QuantidadeDaCadeia(const std::vector<oraemu::Decimal>& QuantidadesDesdeAPrimeira);

// VALOR_UNITARIO of the item record (in edit or insert; otherwise nothing)
// from the costs of the whole complement chain of its invoice divided by
// the chain's quantity (QuantidadeDaCadeia); the depreciation base after a
// positive cost.
void AtualizaCustoMedioUnitario(db::TDataSet& Item, const db::TDataSet& Nota, int SolicitaBoletimOcorrencia = 0);

}  // namespace U_NotaEntradaCustoMedio
