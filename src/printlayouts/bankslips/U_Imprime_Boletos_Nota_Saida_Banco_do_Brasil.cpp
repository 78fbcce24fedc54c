/*
 * Describes the Banco do Brasil form, its page and its cells, and leaves opening, numbering and
 * printing to ImprimeBoletos::Imprime.
 */
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

#include "printlayouts/bankslips/ImprimeBoletos.h"

namespace U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil {

void ImprimeBoletosNotaSaidaBancoDoBrasil(db::TQuery** Boletos, rdprint::TRDprint** RDprint) {
    using namespace ImprimeBoletos;
    using namespace ImpressaoComum;
    Formulario F;
    // No line pitch is given, so the component keeps the one it has.
    F.Pagina = Folha{24, 82};
    // Without a Desvio the columns are the printed ones. The two right-aligned cells end at column
    // 80: an amount of 8 characters starts at 73. The payer's lines are listed here because they
    // start with NOME_CGC_CLIENTE, unlike those of Pagadores::Poe.
    F.Celulas = {
        {2, 67, Campo("DATA_VENCIMENTO"), {rdprint::negrito, rdprint::comp12}},
        {5, 2, Campo("DATA_EMISSAO")},
        {5, 14, Campo("NUMERO_TITULO")},
        {5, 38, Fixo("DM")},
        {5, 47, Fixo("N")},
        {5, 51, Campo("DATA_EMISSAO")},
        {6, 80, Numero2("VALOR"), {}, true},
        {8, 2, NumeroBoleto()},
        {9, 2, Junta({Fixo("Permanencia por dia: "), Moeda("MORA_DIARIA")})},
        {10, 2, Fixo("Apos o vencimento pagar somente no Banco do Brasil.")},
        {11, 2, Junta({Fixo("CNPJ cedente : "), Campo("CNPJ")})},
        {12, 2, Fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
        {15, 6, Campo("NOME_CGC_CLIENTE")},
        {16, 6, Liga({"ENDERECO", "BAIRRO"})},
        {17, 6, Liga({"CEP", "CIDADE"})},
        {17, 80, Campo("CODIGO_CLIENTE_REPRESENTANTE"), {}, true},
    };
    Imprime(Boletos, RDprint, F);
}

}  // namespace U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil
