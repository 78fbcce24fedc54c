// KORVA_VEN.PKG_DEVOLUCAO_PEDIDO: the return of goods recorded on a billed
// order.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

rtl::Variant Proximo(oraemu::Engine& engine, const char* sequencia) {
    oraemu::Params p;
    auto r = engine.Execute(std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL", p);
    return r.Rows[0][0];
}

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_DEVOLUCAO_PEDIDO) {
    // INCLUI_DEVOLUCAO(p_sequencial_pedido, p_sequencial_nota_saida,
    // p_codigo_motivo_devolucao, p_tipo_devolucao,
    // p_sequencial_pedido_abatimento, out p_id_devolucao_pedido): one
    // DEVOLUCAO_PEDIDO row for the return, its id answered. An unknown order
    // is refused.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "INCLUI_DEVOLUCAO";
            oraemu::Params q{{"PEDIDO", Arg(args, 0, kNome), false}};
            if (engine.Execute("SELECT 1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", q).Rows.empty())
                throw oraemu::EOracleError(20001, "Pedido " + rtl::VarToStr(Arg(args, 0, kNome)) + " não encontrado.");
            Arg(args, 5, kNome);
            const rtl::Variant id = Proximo(engine, "KORVA_VEN.SQ_DEVOLUCAO_PEDIDO");
            oraemu::Params p{{"ID", id, false},
                             {"PEDIDO", Arg(args, 0, kNome), false},
                             {"NOTA", Arg(args, 1, kNome), false},
                             {"MOTIVO", Arg(args, 2, kNome), false},
                             {"TIPO", Arg(args, 3, kNome), false},
                             {"ABATIMENTO", Arg(args, 4, kNome), false}};
            engine.Execute(
                "INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, DATA, "
                "USUARIO) VALUES (:ID, :PEDIDO, :NOTA, :MOTIVO, :TIPO, :ABATIMENTO, SYSDATE, USER)",
                p);
            args[5].Value = id;
            return rtl::Variant();
        });

    // RELACIONA_INSTRUCAO(id_devolucao_pedido, sequencial_instrucao_receber):
    // the instruction recorded for the return, kept with it.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ID", Arg(args, 0, "RELACIONA_INSTRUCAO"), false},
                             {"INSTRUCAO", Arg(args, 1, "RELACIONA_INSTRUCAO"), false}};
            engine.Execute("INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, "
                           "SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (:ID, :INSTRUCAO)",
                           p);
            return rtl::Variant();
        });

    // ATUALIZA_PEDIDO(id_devolucao_pedido, sequencial_pedido,
    // codigo_motivo_devolucao, sequencial_produto, tipo_devolucao, desconto,
    // quantidade_devolvida, sequencial_pedido_abatimento): the returned
    // quantity is taken off the order's item of the product (never below
    // zero) and recorded on the return. A product the order lacks is refused.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "ATUALIZA_PEDIDO";
            oraemu::Params q{{"PEDIDO", Arg(args, 1, kNome), false}, {"PRODUTO", Arg(args, 3, kNome), false}};
            auto item = engine.Execute(
                "SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO "
                " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_PRODUTO = :PRODUTO",
                q);
            if (item.Rows.empty() || item.Rows[0][0].IsNullOrEmpty())
                throw oraemu::EOracleError(20001, "Produto " + rtl::VarToStr(Arg(args, 3, kNome)) +
                                                      " não pertence ao pedido " + rtl::VarToStr(Arg(args, 1, kNome)) +
                                                      ".");
            const rtl::Variant seqItem = item.Rows[0][0];
            oraemu::Params u{{"ITEM", seqItem, false}, {"QTD", Arg(args, 6, kNome), false}};
            engine.Execute(
                "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = GREATEST(NVL(QUANTIDADE, 0) - NVL(:QTD, 0), 0), "
                "       QUANTIDADE_FATURAR = CASE WHEN QUANTIDADE_FATURAR IS NULL THEN NULL "
                "                                 ELSE GREATEST(QUANTIDADE_FATURAR - NVL(:QTD, 0), 0) END "
                " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                u);
            oraemu::Params p{{"ID", Proximo(engine, "KORVA_VEN.SQ_ITEM_DEVOLUCAO_PEDIDO"), false},
                             {"DEVOLUCAO", Arg(args, 0, kNome), false},
                             {"PEDIDO", Arg(args, 1, kNome), false},
                             {"ITEM", seqItem, false},
                             {"PRODUTO", Arg(args, 3, kNome), false},
                             {"MOTIVO", Arg(args, 2, kNome), false},
                             {"TIPO", Arg(args, 4, kNome), false},
                             {"DESCONTO", Arg(args, 5, kNome), false},
                             {"QTD", Arg(args, 6, kNome), false},
                             {"ABATIMENTO", Arg(args, 7, kNome), false}};
            engine.Execute(
                "INSERT INTO KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_ITEM_DEVOLUCAO_PEDIDO, ID_DEVOLUCAO_PEDIDO, "
                "SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_MOTIVO_DEVOLUCAO, "
                "TIPO_DEVOLUCAO, DESCONTO, QUANTIDADE_DEVOLVIDA, SEQUENCIAL_PEDIDO_ABATIMENTO) VALUES (:ID, "
                ":DEVOLUCAO, :PEDIDO, :ITEM, :PRODUTO, :MOTIVO, :TIPO, :DESCONTO, :QTD, :ABATIMENTO)",
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
