/*
 * Describes the Credinosp form, with shared payer lines and an invoice note, and passes it to
 * ImprimeBoletos::Imprime.
 */
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Credinosp.h"

#include "printlayouts/bankslips/ImprimeBoletos.h"
#include "printlayouts/bankslips/Pagadores.h"

namespace U_Imprime_Boletos_Nota_Saida_Credinosp {

void ImprimeBoletosNotaSaidaCredinosp(db::TQuery** Boletos, rdprint::TRDprint** RDprint) {
    using namespace ImprimeBoletos;
    using namespace ImpressaoComum;
    Formulario F;
    // The one bank form here that sets its own line pitch, together with 32 lines instead of 24.
    F.Pagina = Folha{32, 82, rdprint::Oito};
    F.Desvio = -1;
    F.Celulas = {
        {3, 63, Campo("DATA_VENCIMENTO"), {rdprint::negrito, rdprint::comp12}},
        {7, 2, Campo("DATA_EMISSAO")},
        {7, 14, Campo("NUMERO_TITULO")},
        {7, 45, Campo("DATA_EMISSAO"), {rdprint::comp17}},
        {9, 70, Numero2("VALOR"), {}, true},
        {12, 2, Fixo("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), {rdprint::comp12}},
        {13, 2, Fixo("DE 5% AO MES"), {rdprint::comp12}},
    };
    Pagadores::Poe(F.Celulas, 21, 4, {rdprint::comp20});
    F.LinhaNota1 = 15;
    F.LinhaNota2 = 16;
    Imprime(Boletos, RDprint, F);
}

}  // namespace U_Imprime_Boletos_Nota_Saida_Credinosp
