#pragma once
// The printed cargo manifest list: the invoices of a freight bill's
// manifests, 33 to a page (lines 9 to 41) under the plate, city, number and
// date header, with the observation and the company's city and date in the
// footer. The freight-bill browse and the manifest browse print it alike.
#include <string>

namespace db {
class TDataSet;
}
namespace rdprint {
class TRDprint;
}

namespace freight_detail {

// Prints every row of `itens` (NUMERO_CTRC, SERIE_CONHECIMENTO, NOTA_SAIDA,
// SERIE_NOTA, VALOR_TOTAL, PLACA, NUMERO_MANIFESTO, OBSERVACAO, EMPRESA,
// CLIENTE, CIDADE_EMPRESA) into the open job; nothing without rows.
void ImprimeListaManifesto(rdprint::TRDprint& rd, db::TDataSet& itens, const std::string& cidadeEmpresa);

}  // namespace freight_detail
