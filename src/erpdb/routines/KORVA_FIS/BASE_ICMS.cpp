// KORVA_FIS.BASE_ICMS, VALOR_ICMS, BASE_ICMS_SUBSTITUICAO,
// VALOR_ICMS_SUBSTITUICAO: an outbound note's ICMS totals from its tax rows.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, BASE_ICMS) {
    // f(nota): the sum over the note's ICMS rows (tax type 1) of the own
    // operation (taxation 1) or of the substitution (taxation 5); 0 when the
    // note has none.
    struct Total {
        const char* nome;
        const char* coluna;
        int tributacao;
    };
    for (const Total& t : {Total{"KORVA_FIS.BASE_ICMS", "BASE_CALCULO", 1}, {"KORVA_FIS.VALOR_ICMS", "IMPOSTO_DEBITADO", 1},
                           {"KORVA_FIS.BASE_ICMS_SUBSTITUICAO", "BASE_CALCULO", 5},
                           {"KORVA_FIS.VALOR_ICMS_SUBSTITUICAO", "IMPOSTO_DEBITADO", 5}}) {
        const std::string sql = std::string("SELECT NVL(SUM(") + t.coluna +
                                "), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"
                                " AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = " +
                                std::to_string(t.tributacao);
        const std::string nome = t.nome;
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Function,
            [sql, nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}};
                return engine.Execute(sql, p).Rows[0][0];
            },
            oraemu::RoutineType::Number);
    }
}

}  // namespace erpdb::routines
