// KORVA.VERIFICA_REGISTROS_FILHOS: the refusal the plant's foreign keys give
// a delete that would leave rows pointing at nothing. The engine keeps no
// foreign keys, so the parents' delete triggers ask it for each child table.
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

namespace {

// OWNER.NAME or NAME in Oracle's plain identifier characters: the triggers
// name their tables and columns themselves, nothing else reaches the text.
bool NomeSimples(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) return false;
    return true;
}

}  // namespace

ERPDB_ROUTINES(KORVA, VERIFICA_REGISTROS_FILHOS) {
    // verifica_registros_filhos(restricao, tabela, coluna, chave): ORA-02292
    // naming the constraint (OWNER.NAME), as Oracle raises it, when a row of
    // `tabela` has `coluna` = `chave`; nothing for a null key.
    oraemu::RegisterRoutine(
        "KORVA.VERIFICA_REGISTROS_FILHOS", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "VERIFICA_REGISTROS_FILHOS";
            const std::string restricao = rtl::VarToStr(Arg(args, 0, nome));
            const std::string tabela = rtl::VarToStr(Arg(args, 1, nome));
            const std::string coluna = rtl::VarToStr(Arg(args, 2, nome));
            if (!NomeSimples(tabela)) throw oraemu::EOracleError(903, "invalid table name");
            if (!NomeSimples(coluna)) throw oraemu::EOracleError(904, "invalid identifier");
            oraemu::Params p{{"CHAVE", Arg(args, 3, nome), false}};
            auto r = engine.Execute("SELECT COUNT(*) FROM " + tabela + " WHERE " + coluna + " = :CHAVE AND ROWNUM = 1",
                                    p);
            if (!r.Rows.empty() && r.Rows[0][0].AsInteger() > 0)
                throw oraemu::EOracleError(2292,
                                           "integrity constraint (" + restricao + ") violated - child record found");
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
