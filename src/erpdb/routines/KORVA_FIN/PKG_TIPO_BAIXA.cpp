// KORVA_FIN.PKG_TIPO_BAIXA: write-off types.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// 1 when the type names no rows in `tabela` or one whose `coluna` is
// `valor`; else 0: a type without a list is open to all.
rtl::Variant PermitidoNaLista(oraemu::Engine& engine, const char* tabela, const char* coluna, const rtl::Variant& tipo,
                              const rtl::Variant& valor) {
    oraemu::Params p{{"TIPO", tipo, false}, {"VALOR", valor, false}};
    auto r = engine.Execute(std::string("SELECT COUNT(*), NVL(SUM(DECODE(") + coluna + ", :VALOR, 1, 0)), 0) FROM " +
                                tabela + " WHERE CODIGO_TIPO_BAIXA = :TIPO",
                            p);
    const bool permitido = r.Rows[0][0].AsInteger() == 0 || r.Rows[0][1].AsInteger() > 0;
    return rtl::Variant(permitido ? 1 : 0);
}

}  // namespace

ERPDB_ROUTINES(KORVA_FIN, PKG_TIPO_BAIXA) {
    // permissao_usuario(codigo_tipo_baixa): the connected user among the
    // type's users in KORVA_FIN.TIPO_BAIXA_USUARIO.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return PermitidoNaLista(engine, "KORVA_FIN.TIPO_BAIXA_USUARIO", "USUARIO",
                                    Arg(args, 0, "PERMISSAO_USUARIO"), rtl::Variant(engine.GetSession().User));
        },
        oraemu::RoutineType::Number);
    // permissao_conta_corrente(codigo_tipo_baixa, sequencial_conta_corrente):
    // the account among the type's accounts in
    // KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return PermitidoNaLista(engine, "KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE",
                                    Arg(args, 0, "PERMISSAO_CONTA_CORRENTE"), Arg(args, 1, "PERMISSAO_CONTA_CORRENTE"));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
