#pragma once
// Bank slips on the Credinosp form, one a page, numbered and written back.
namespace db {
class TQuery;
}
namespace rdprint {
class TRDprint;
}

namespace U_Imprime_Boletos_Nota_Saida_Credinosp {

// Boletos: the caller's prepared slip query (opened here); RDprint: its
// text-printing component.
void ImprimeBoletosNotaSaidaCredinosp(db::TQuery** Boletos, rdprint::TRDprint** RDprint);

}  // namespace U_Imprime_Boletos_Nota_Saida_Credinosp
