// KORVA_FIS.PKG_CTE: the CT-e's database cancellation and the undoing of its billing.
#include "erpdb/routines/Routines.h"
#include "erpdb/routines/TituloRecebido.h"

namespace erpdb::routines {

namespace {

// The billing of one CT-e undone: refused for an authorised CT-e and for
// one with a title received in part or in whole; its titles (with what
// hangs on them) and their links removed, the links named by `vinculos`
// freed and the CT-e back in typing.
void DesfazFaturamento(oraemu::Engine& engine, oraemu::Params& p, const std::string& vinculos) {
    auto cte = engine.Execute("SELECT SITUACAO, NUMERO_DOCUMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = :CTE", p);
    if (cte.Rows.empty()) throw oraemu::EOracleError(20001, "CT-e não encontrado");
    if (cte.Rows[0][0].AsString() == "A")
        throw oraemu::EOracleError(20001, "CT-e autorizado: cancele o CT-e antes de desfazer o faturamento");
    const std::string titulos =
        " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER "
        "FROM KORVA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = :CTE)";
    RecusaTituloRecebido(engine, p, titulos, "O CT-e " + rtl::VarToStr(cte.Rows[0][1]));
    ExcluiTitulosReceber(engine, p, titulos);
    engine.Execute("DELETE FROM KORVA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = :CTE", p);
    engine.Execute(vinculos, p);
    engine.Execute("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = :CTE", p);
}

}  // namespace

ERPDB_ROUTINES(KORVA_FIS, PKG_CTE) {
    // CANCELAR_CTE(id_cte, data_cancelamento (a DATE, or its text
    // dd/mm/yyyy [hh24:mi:ss]), situacao): the CT-e takes the kind letter as
    // its situation ('C' cancelled, 'G' denied) and the cancellation date
    // unless it has one already (the resolve writes the tax service's date
    // first and calls this with sysdate); its receivable titles nothing was
    // received on are cancelled.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CTE.CANCELAR_CTE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "CANCELAR_CTE";
            const rtl::Variant& data = Arg(args, 1, nome);
            oraemu::Params p{{"CTE", Arg(args, 0, nome), false},
                             {"DATA", data, false},
                             {"SITUACAO", Arg(args, 2, nome), false}};
            auto existe = engine.Execute("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = :CTE", p);
            if (existe.Rows.empty() || existe.Rows[0][0].AsInteger() == 0)
                throw oraemu::EOracleError(20001, "CT-e não encontrado para cancelamento");
            // A DATE is stored as it is, time included; the text is read with
            // or without its time by its length.
            const std::string dataCancelamento =
                data.Type() == rtl::VarType::DateTime
                    ? ":DATA"
                    : "TO_DATE(SUBSTR(:DATA, 1, 19), CASE WHEN LENGTH(:DATA) > 10 THEN 'DD/MM/YYYY HH24:MI:SS' "
                      "ELSE 'DD/MM/YYYY' END)";
            engine.Execute("UPDATE KORVA_FIS.CTE SET DATA_CANCELAMENTO = NVL(DATA_CANCELAMENTO, " + dataCancelamento +
                               "), SITUACAO = :SITUACAO WHERE ID_CTE = :CTE",
                           p);
            CancelaTitulosSemRecebimento(engine,
                                         "SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER "
                                         "FROM KORVA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = :CTE)",
                                         p);
            return rtl::Variant();
        });

    // DESFATURAR_CTE(id_viagem, id_cte): a trip's CT-e unbilled; its rows
    // among the trip's orders (of that trip when one is given) freed.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CTE.DESFATURAR_CTE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "DESFATURAR_CTE";
            oraemu::Params p{{"VIAGEM", Arg(args, 0, nome), false}, {"CTE", Arg(args, 1, nome), false}};
            DesfazFaturamento(engine, p,
                              "DELETE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :CTE "
                              "AND (NVL(:VIAGEM, 0) = 0 OR ID_CTE_VIAGEM = :VIAGEM)");
            return rtl::Variant();
        });

    // DESFATURAR_CTE_ROMANEIO(id_romaneio, id_cte): a loading list's CT-e
    // unbilled; its links to the list's outbound notes (every link when the
    // list is 0) freed.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "DESFATURAR_CTE_ROMANEIO";
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}, {"CTE", Arg(args, 1, nome), false}};
            DesfazFaturamento(engine, p,
                              "DELETE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = :CTE AND (NVL(:ROMANEIO, 0) = 0 "
                              "OR SEQUENCIAL_NOTA_SAIDA IN (SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                              "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO))");
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
