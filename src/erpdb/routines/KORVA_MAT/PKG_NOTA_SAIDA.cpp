// KORVA_MAT.PKG_NOTA_SAIDA: opening and closing a company's billing date.
#include "erpdb/routines/Routines.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

namespace {

// Opens ("A") or closes ("F") the billing date of a company: the control row
// of that date is created when there is none, stamped with the user and the
// time of the change.
rtl::Variant MudaSituacao(oraemu::Engine& engine, oraemu::RoutineArgs& args, const char* routine,
                          const char* situacao) {
    oraemu::Params p{{"EMPRESA", Arg(args, 0, routine), false},
                     {"DATA", Arg(args, 1, routine), false},
                     {"SITUACAO", rtl::Variant(situacao), false}};
    const bool abre = situacao[0] == 'A';
    auto r = engine.Execute(abre ? "UPDATE KORVA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = :SITUACAO, "
                                   "USUARIO_ABERTURA = USER, DATA_ABERTURA = SYSDATE "
                                   "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)"
                                 : "UPDATE KORVA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = :SITUACAO, "
                                   "USUARIO_FECHAMENTO = USER, DATA_FECHAMENTO = SYSDATE "
                                   "WHERE CODIGO_EMPRESA = :EMPRESA AND DATA_FATURAMENTO = TRUNC(:DATA)",
                            p);
    if (r.RowsAffected == 0)
        engine.Execute(abre ? "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, "
                              "CODIGO_EMPRESA, DATA_FATURAMENTO, USUARIO_ABERTURA, DATA_ABERTURA, SITUACAO) "
                              "VALUES (KORVA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :EMPRESA, TRUNC(:DATA), "
                              "USER, SYSDATE, :SITUACAO)"
                            : "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, "
                              "CODIGO_EMPRESA, DATA_FATURAMENTO, USUARIO_FECHAMENTO, DATA_FECHAMENTO, SITUACAO) "
                              "VALUES (KORVA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :EMPRESA, TRUNC(:DATA), "
                              "USER, SYSDATE, :SITUACAO)",
                       p);
    return rtl::Variant();
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, PKG_NOTA_SAIDA) {
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                return MudaSituacao(engine, args, "ABRIR_DATA_FATURAMENTO", "A");
                            });
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                return MudaSituacao(engine, args, "FECHAR_DATA_FATURAMENTO", "F");
                            });
}

}  // namespace erpdb::routines
