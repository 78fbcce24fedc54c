// KORVA_FIS.ALIQUOTA_ICMS and KORVA_FIS.VALOR_IPI: values of an outbound
// note read from its tax rows (KORVA_FIS.TRIBUTACAO_SAIDA), as the manual
// invoices print them.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, ALIQUOTA_ICMS) {
    // The note's highest ICMS rate of its own operation (tax type 1,
    // taxation 1), null without such a row; its debited IPI (tax type 2),
    // 0 without rows.
    RegistraValorDaNota("KORVA_FIS.ALIQUOTA_ICMS",
                        "SELECT MAX(ALIQUOTA) FROM KORVA_FIS.TRIBUTACAO_SAIDA "
                        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_TIPO_IMPOSTO = 1"
                        "   AND CODIGO_TIPO_TRIBUTACAO = 1");
    RegistraValorDaNota("KORVA_FIS.VALOR_IPI",
                        "SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA "
                        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_TIPO_IMPOSTO = 2");
}

}  // namespace erpdb::routines
