// KORVA_FIS.BASE_ICMS, VALOR_ICMS, BASE_ICMS_SUBSTITUICAO and
// VALOR_ICMS_SUBSTITUICAO (outbound notes); KORVA_MAT.F_BASE_ICMS,
// F_VALOR_ICMS and KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR,
// VALOR_ICMS_SUBSTITUICAO_ENTR (inbound notes): a note's ICMS totals from
// its tax rows.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, BASE_ICMS) {
    // f(nota): the sum over the note's ICMS rows (tax type 1) of the own
    // operation (taxation 1) or of the substitution (taxation 5); 0 when the
    // note has none. Outbound rows hold the tax debited, inbound ones the
    // tax credited.
    struct Total {
        const char* nome;
        bool entrada;
        bool valor;
        int tributacao;
    };
    for (const Total& t : {Total{"KORVA_FIS.BASE_ICMS", false, false, 1}, {"KORVA_FIS.VALOR_ICMS", false, true, 1},
                           {"KORVA_FIS.BASE_ICMS_SUBSTITUICAO", false, false, 5},
                           {"KORVA_FIS.VALOR_ICMS_SUBSTITUICAO", false, true, 5},
                           {"KORVA_MAT.F_BASE_ICMS", true, false, 1}, {"KORVA_MAT.F_VALOR_ICMS", true, true, 1},
                           {"KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", true, false, 5},
                           {"KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", true, true, 5}}) {
        const std::string coluna = !t.valor ? "BASE_CALCULO" : t.entrada ? "IMPOSTO_CREDITADO" : "IMPOSTO_DEBITADO";
        const std::string sql = "SELECT NVL(SUM(" + coluna + "), 0) FROM " +
                                (t.entrada ? "KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA"
                                           : "KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA") +
                                " = :NOTA AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = " +
                                std::to_string(t.tributacao);
        RegistraValorDaNota(t.nome, sql);
    }
}

}  // namespace erpdb::routines
