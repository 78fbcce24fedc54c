#pragma once
// Bank slips on Osmira's own slip form, one a page, numbered and written back.
namespace db {
class TQuery;
}
namespace rdprint {
class TRDprint;
}

namespace U_Impressao_Boleto_Osmira {

// Boletos: the caller's prepared slip query (opened here); RDprint: its
// text-printing component.
void ImpressaoBoletoOsmira(db::TQuery** Boletos, rdprint::TRDprint** RDprint);

}  // namespace U_Impressao_Boleto_Osmira
