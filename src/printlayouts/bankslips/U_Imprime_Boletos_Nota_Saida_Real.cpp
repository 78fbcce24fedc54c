/*
 * Describes the Real form, with shared payer lines and an invoice note, and passes it to
 * ImprimeBoletos::Imprime.
 */
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Real.h"

#include "printlayouts/bankslips/ImprimeBoletos.h"
#include "printlayouts/bankslips/Pagadores.h"

namespace U_Imprime_Boletos_Nota_Saida_Real {

void ImprimeBoletosNotaSaidaReal(db::TQuery** Boletos, rdprint::TRDprint** RDprint) {
    using namespace ImprimeBoletos;
    using namespace ImpressaoComum;
    Formulario F;
    F.Pagina = Folha{24, 82};
    F.Desvio = -1;
    F.Celulas = {
        {2, 2, Campo("CIDADE")},
        {2, 69, Campo("DATA_VENCIMENTO"), {rdprint::negrito, rdprint::comp12}},
        {6, 2, Campo("DATA_EMISSAO")},
        {6, 14, Campo("NUMERO_TITULO")},
        {6, 48, Campo("DATA_EMISSAO")},
        {7, 78, Numero2("VALOR"), {}, true},
        {9, 2, Fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%")},
        {10, 2, Fixo("AO MES")},
    };
    Pagadores::Poe(F.Celulas, 15, 6, {rdprint::comp20});
    F.LinhaNota1 = 12;
    F.LinhaNota2 = 13;
    Imprime(Boletos, RDprint, F);
}

}  // namespace U_Imprime_Boletos_Nota_Saida_Real
