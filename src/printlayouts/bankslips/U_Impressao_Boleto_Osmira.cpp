/*
 * Describes the Osmira form as a table of cells and hands it to ImprimeBoletos::Imprime, which
 * opens the query, prints and writes back.
 */
#include "printlayouts/bankslips/U_Impressao_Boleto_Osmira.h"

#include "db/DataSet.h"
#include "printlayouts/bankslips/ImprimeBoletos.h"
#include "rtl/Strings.h"

namespace U_Impressao_Boleto_Osmira {

void ImpressaoBoletoOsmira(db::TQuery** Boletos, rdprint::TRDprint** RDprint) {
    using namespace ImprimeBoletos;
    using namespace ImpressaoComum;
    Formulario F;  // the page as the caller set it up
    // Desvio stays 0, so the columns are the printed ones; VALOR is the one right-aligned cell and
    // ends at column 71.
    F.Celulas = {
        {2, 2, Campo("CIDADE")},
        {2, 62, Campo("DATA_VENCIMENTO")},
        {6, 2, Campo("DATA_EMISSAO")},
        {6, 14, Campo("NUMERO_TITULO")},
        {6, 30, Fixo("DUPL.")},
        {6, 39, Fixo("N")},
        {7, 71, Numero2("VALOR"), {}, true},
        // The daily late charge: the rate times the amount.
        {9, 36,
         [](const Registro& r) {
             // A MORA of 0.002 on a VALOR of 1500 gives 3.00, worked out for each row as its page
             // is composed.
             return rtl::FloatToStrF(r.Dados->FieldByName("MORA").AsFloat() * r.Dados->FieldByName("VALOR").AsFloat(),
                                     rtl::TFloatFormat::ffCurrency, 15, 2);
         }},
        {11, 2, Fixo("PROTESTAR APOS 03 DIAS DO VENCIMENTO")},
        {12, 2, Fixo("NAO EFETUAR DEPOSITOS")},
        {16, 9, Campo("NOME_CGC_CLIENTE")},
        {17, 9, Liga({"ENDERECO", "BAIRRO"})},
        {18, 9, Liga({"CEP", "CIDADE"})},
    };
    Imprime(Boletos, RDprint, F);
}

}  // namespace U_Impressao_Boleto_Osmira
