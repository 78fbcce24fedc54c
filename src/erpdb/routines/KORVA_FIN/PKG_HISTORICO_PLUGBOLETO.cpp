// KORVA_FIN.PKG_HISTORICO_PLUGBOLETO: the log of the bank-slip service calls.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_HISTORICO_PLUGBOLETO) {
    // inserir_log(p_sequencial_titulo_receber, p_json, p_json_retorno,
    // p_resultado, p_mensagem): one row in KORVA_FIN.HISTORICO_PLUGBOLETO.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "INSERIR_LOG"), false},
                             {"E", Arg(args, 1, "INSERIR_LOG"), false},
                             {"R", Arg(args, 2, "INSERIR_LOG"), false},
                             {"S", Arg(args, 3, "INSERIR_LOG"), false},
                             {"M", Arg(args, 4, "INSERIR_LOG"), false}};
            engine.Execute(
                "INSERT INTO KORVA_FIN.HISTORICO_PLUGBOLETO (ID_HISTORICO_PLUGBOLETO, SEQUENCIAL_TITULO_RECEBER, "
                "JSON_ENVIO, JSON_RETORNO, RESULTADO, MENSAGEM, USUARIO_CRIACAO, DATA_CRIACAO) "
                "VALUES (KORVA_FIN.SQ_HISTORICO_PLUGBOLETO.NEXTVAL, :T, :E, :R, :S, :M, USER, SYSDATE)",
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
