#pragma once
// What hangs on a receivable title by its key, for the screens that delete
// titles through their own SQL: deleted with the title, or the next title
// given its key would find it as its own (a slip stored for another value,
// an abatement taking its value off the new slip).
#include <string>

namespace foundation {

// PL/SQL statements, each ended by ';', deleting what hangs on the
// receivable title whose key `Chave` (an expression of the block) gives:
// its stored slips, instructions, observations, comments and attachments.
inline std::string SqlExcluiDependentesTituloReceber(const std::string& Chave) {
    std::string sql;
    for (const char* tabela : {"KORVA_FIN.TITULO_RECEBER_BOLETO", "KORVA_FIN.INSTRUCAO_TITULO",
                               "KORVA_FIN.TITULO_RECEBER_OBSERVACAO", "KORVA_FIN.COMENTARIO_TITULO_RECEBER",
                               "KORVA_FIN.TITULO_RECEBER_ANEXO"})
        sql += std::string(" DELETE FROM ") + tabela + " WHERE SEQUENCIAL_TITULO_RECEBER = " + Chave + ";";
    return sql;
}

}  // namespace foundation
