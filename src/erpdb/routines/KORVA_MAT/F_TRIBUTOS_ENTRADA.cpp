// KORVA_MAT.F_NATUREZA_OPERACAO, NATUREZA_DEVOLUCAO, F_ALIQUOTA_ICMS and
// F_VALOR_IPI: values of an inbound invoice read from its tax rows
// (KORVA_MAT.TRIBUTACAO_ENTRADA), as the return invoices print them.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, F_TRIBUTOS_ENTRADA) {
    struct Funcao {
        const char* nome;
        const char* sql;
    };
    // The operation nature of the invoice: that of its ICMS rows, the own
    // operation's first; Null without ICMS rows. The highest ICMS rate of
    // its own operation (taxation 1, the rows F_BASE_ICMS and F_VALOR_ICMS
    // sum, so a substitution rate never stands beside their figures) and its
    // credited IPI (tax type 2), 0 without rows.
    const char* const natureza =
        "SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.TRIBUTACAO_ENTRADA "
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_TIPO_IMPOSTO = 1 "
        "   AND CODIGO_NATUREZA_OPERACAO IS NOT NULL "
        " ORDER BY CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO";
    for (const Funcao& f :
         {Funcao{"KORVA_MAT.F_NATUREZA_OPERACAO", natureza}, Funcao{"KORVA_MAT.NATUREZA_DEVOLUCAO", natureza},
          Funcao{"KORVA_MAT.F_ALIQUOTA_ICMS",
                 "SELECT NVL(MAX(ALIQUOTA), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA "
                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1"},
          Funcao{"KORVA_MAT.F_VALOR_IPI",
                 "SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA "
                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_TIPO_IMPOSTO = 2"}}) {
        RegistraValorDaNota(f.nome, f.sql);
    }
}

}  // namespace erpdb::routines
