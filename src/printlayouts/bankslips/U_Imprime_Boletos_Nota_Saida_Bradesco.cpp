/*
 * Describes the Bradesco form, with the shared payer lines added to its own cells, and passes it
 * to ImprimeBoletos::Imprime to be printed and written back.
 */
#include "printlayouts/bankslips/U_Imprime_Boletos_Nota_Saida_Bradesco.h"

#include "printlayouts/bankslips/ImprimeBoletos.h"
#include "printlayouts/bankslips/Pagadores.h"

namespace U_Imprime_Boletos_Nota_Saida_Bradesco {

void ImprimeBoletosNotaSaidaBradesco(db::TQuery** Boletos, rdprint::TRDprint** RDprint) {
    using namespace ImprimeBoletos;
    using namespace ImpressaoComum;
    Formulario F;
    F.Pagina = Folha{24, 82};
    // The form's columns as the printer places them one to the left.
    F.Desvio = -1;
    // Columns are stated before the shift: the amount given at 78 ends at printed column 77. The
    // order of the entries is only the order of writing, since each cell carries its own line.
    F.Celulas = {
        {2, 2, Campo("CIDADE")},
        {1, 69, Campo("DATA_VENCIMENTO"), {rdprint::negrito, rdprint::comp12}},
        {5, 2, Campo("DATA_EMISSAO")},
        {5, 14, Campo("NUMERO_TITULO")},
        {5, 44, Campo("DATA_EMISSAO")},
        {6, 78, Numero2("VALOR"), {}, true},
        {8, 2, Moeda("VALOR_DESCONTO")},
        {8, 24, Campo("DATA_DESCONTO")},
        {8, 36, Moeda("MORA_DIARIA")},
        {10, 2, NumeroBoleto()},
        {11, 2, Junta({Fixo("CNPJ cedente: "), Campo("CNPJ")})},
        {12, 2, Fixo("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
        // The fee only for a slip below the collection kind's minimum.
        {13, 2,
         Se([](const Registro& r) {
                // The comparison is strict: with a minimum of 10.00 a slip of 8.00 shows the fee,
                // one of exactly 10.00 does not.
                return r.Dados->FieldByName("VALOR_MINIMO_BOLETO").AsFloat() > r.Dados->FieldByName("VALOR").AsFloat();
            },
            Junta({Fixo("Taxa Adicional: "), Valor("TAXA_ADICIONAL", "###,##0.00")}))},
        {14, 2, Campo("observacao_especie")},
        {17, 78, Junta({Campo("CODIGO_CLIENTE"), Fixo("/"), Campo("CODIGO_REPRESENTANTE")}), {}, true},
    };
    Pagadores::Poe(F.Celulas, 15, 6);
    Imprime(Boletos, RDprint, F);
}

}  // namespace U_Imprime_Boletos_Nota_Saida_Bradesco
