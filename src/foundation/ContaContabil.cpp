#include "foundation/ContaContabil.h"

namespace U_ContaContabil {

std::string SqlContaEmpenho(const std::string& marca) {
    return "SELECT " + marca +
           " TMP.*, O.DESCRICAO\n"
           "  FROM (SELECT E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO,\n"
           "               (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
           "                 WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
           "               CASE WHEN (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
           "                           WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1\n"
           "                    THEN (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
           "                           WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,\n"
           "               C.CODIGO_CONTA_CONTABIL, C.CONTA\n"
           "          FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C\n"
           "         WHERE E.CODIGO_EMPENHO = C.CONTA\n"
           "           AND E.CODIGO_EMPENHO = :codigo_empenho\n"
           "           AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN\n"
           "                (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
           "                  WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))) TMP\n"
           "  LEFT JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = TMP.CODIGO_OBJETO_CUSTO";
}

}  // namespace U_ContaContabil
