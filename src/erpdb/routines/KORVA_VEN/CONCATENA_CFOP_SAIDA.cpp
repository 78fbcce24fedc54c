// KORVA_VEN.CONCATENA_CFOP_SAIDA, KORVA_MAT.CONCATENA_CFOP_ENTRADA: the
// operation natures of an outbound or an inbound note.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, CONCATENA_CFOP_SAIDA) {
    // concatena_cfop_saida(nota), concatena_cfop_entrada(nota): the distinct
    // natures of the note's items, in ascending order, separated by "/";
    // null when the note has none. Not every kind of note keeps its items
    // with the products': manual invoices have service items (their nature,
    // else the note's), returns to a supplier the return's nature, customer
    // returns the returned items and members' notes the milk received. An
    // outbound note whose items name no nature takes its own.
    struct Rotina {
        const char* nome;
        const char* itens;  // the NAT of each item of note :NOTA
        const char* daNota;  // the nature when no item names one; null for none
    };
    for (const Rotina& r :
         {Rotina{"KORVA_VEN.CONCATENA_CFOP_SAIDA",
                 "SELECT I.CODIGO_NATUREZA_OPERACAO NAT FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I"
                 " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA"
                 " UNION ALL SELECT NVL(S.CODIGO_NATUREZA_OPERACAO, N.CODIGO_NATUREZA_OPERACAO)"
                 " FROM KORVA_MAT.ITEM_NOTA_SERVICO S, KORVA_MAT.NOTA_SAIDA N"
                 " WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA AND N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA"
                 " UNION ALL SELECT D.CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.NOTA_DEVOLUCAO D"
                 " WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                 "SELECT TO_CHAR(CODIGO_NATUREZA_OPERACAO) FROM KORVA_MAT.NOTA_SAIDA"
                 " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND CODIGO_NATUREZA_OPERACAO IS NOT NULL"},
          {"KORVA_MAT.CONCATENA_CFOP_ENTRADA",
           "SELECT I.CODIGO_NATUREZA_OPERACAO NAT FROM KORVA_MAT.ITEM_ENTRADA I"
           " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
           " UNION ALL SELECT DI.CODIGO_NATUREZA_OPERACAO"
           " FROM KORVA_VEN.DEVOLUCAO_CLIENTE DC, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN, KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM DI"
           " WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE"
           " AND DI.ID_DEVOLUCAO_CLIENTE_NOTA = DN.ID_DEVOLUCAO_CLIENTE_NOTA"
           " UNION ALL SELECT R.CODIGO_NATUREZA_OPERACAO FROM KORVA_COOP.RECEBIMENTO_LEITE R"
           " WHERE R.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
           nullptr}}) {
        const std::string nome = r.nome;
        const std::string sql = std::string("SELECT DISTINCT TO_CHAR(X.NAT), X.NAT FROM (") + r.itens +
                                ") X WHERE X.NAT IS NOT NULL ORDER BY 2";
        const std::string daNota = r.daNota ? r.daNota : "";
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Function,
            [nome, sql, daNota](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}};
                auto res = engine.Execute(sql, p);
                if (res.Rows.empty() && !daNota.empty()) res = engine.Execute(daNota, p);
                std::string lista;
                for (const auto& l : res.Rows) lista += (lista.empty() ? "" : "/") + l[0].AsString();
                return lista.empty() ? rtl::Variant() : rtl::Variant(lista);
            },
            oraemu::RoutineType::String);
    }
}

}  // namespace erpdb::routines
