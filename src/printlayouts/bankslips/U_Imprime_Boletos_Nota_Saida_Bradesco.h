#pragma once
// Bank slips on the Bradesco form, one a page, numbered and written back.
namespace db {
class TQuery;
}
namespace rdprint {
class TRDprint;
}

namespace U_Imprime_Boletos_Nota_Saida_Bradesco {

// Boletos: the caller's prepared slip query (opened here); RDprint: its
// text-printing component.
void ImprimeBoletosNotaSaidaBradesco(db::TQuery** Boletos, rdprint::TRDprint** RDprint);

}  // namespace U_Imprime_Boletos_Nota_Saida_Bradesco
