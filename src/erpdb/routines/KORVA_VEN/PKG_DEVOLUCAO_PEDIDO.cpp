// KORVA_VEN.PKG_DEVOLUCAO_PEDIDO: the return of goods recorded on a billed
// order.
#include <string>
#include <utility>
#include <vector>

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
    // quantity is taken off the order's items of the product in item order,
    // what one item lacks coming off the next, and each item's share is
    // recorded on the return with its share of the discount, so that taking
    // the product back out can put back on each item what left it. A product
    // the order lacks, or more than its items hold, is refused.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "ATUALIZA_PEDIDO";
            const rtl::Variant& pedido = Arg(args, 1, kNome);
            const rtl::Variant& produto = Arg(args, 3, kNome);
            oraemu::Params q{{"PEDIDO", pedido, false}, {"PRODUTO", produto, false}};
            auto itens = engine.Execute(
                "SELECT SEQUENCIAL_ITEM_PEDIDO, NVL(QUANTIDADE, 0) FROM KORVA_VEN.ITEM_PEDIDO "
                " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_PRODUTO = :PRODUTO ORDER BY SEQUENCIAL_ITEM_PEDIDO",
                q);
            if (itens.Rows.empty())
                throw oraemu::EOracleError(20001, "Produto " + rtl::VarToStr(produto) + " não pertence ao pedido " +
                                                      rtl::VarToStr(pedido) + ".");
            // In the decimals the return keeps of a quantity.
            const oraemu::Decimal devolvida = oraemu::Decimal::Of(NumOuZero(Arg(args, 6, kNome))).Round(4);
            oraemu::Decimal resta = devolvida.Sign() > 0 ? devolvida : oraemu::Decimal();
            std::vector<std::pair<rtl::Variant, oraemu::Decimal>> partes;
            for (const auto& item : itens.Rows) {
                if (resta.Sign() <= 0) break;
                const oraemu::Decimal tem = oraemu::Decimal::Of(NumOuZero(item[1]));
                if (tem.Sign() <= 0) continue;
                const oraemu::Decimal parte = Compare(tem, resta) < 0 ? tem : resta;
                partes.emplace_back(item[0], parte);
                resta = resta - parte;
            }
            if (resta.Sign() > 0)
                throw oraemu::EOracleError(20001, "Quantidade devolvida do produto " + rtl::VarToStr(produto) +
                                                      " maior que a do pedido " + rtl::VarToStr(pedido) + ".");
            // A product returned without quantity keeps its discount on the
            // return, on the first item.
            if (partes.empty()) partes.emplace_back(itens.Rows[0][0], oraemu::Decimal());
            std::vector<oraemu::Decimal> pesos;
            for (const auto& parte : partes) pesos.push_back(parte.second);
            const rtl::Variant& desconto = Arg(args, 5, kNome);
            const std::vector<oraemu::Decimal> descontos =
                RateiaNoCentavo(oraemu::Decimal::Of(NumOuZero(desconto)), pesos);
            for (size_t i = 0; i < partes.size(); ++i) {
                const rtl::Variant quantidade(partes[i].second.ToDouble());
                oraemu::Params u{{"ITEM", partes[i].first, false}, {"QTD", quantidade, false}};
                // The whole share comes off what is left to bill as well, even
                // below nothing on an item shipped short: taking the product
                // back out adds the recorded share to both, which gives the
                // item back exactly as it was.
                engine.Execute(
                    "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = NVL(QUANTIDADE, 0) - :QTD, "
                    "       QUANTIDADE_FATURAR = QUANTIDADE_FATURAR - :QTD "
                    " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                    u);
                oraemu::Params p{{"ID", Proximo(engine, "KORVA_VEN.SQ_ITEM_DEVOLUCAO_PEDIDO"), false},
                                 {"DEVOLUCAO", Arg(args, 0, kNome), false},
                                 {"PEDIDO", pedido, false},
                                 {"ITEM", partes[i].first, false},
                                 {"PRODUTO", produto, false},
                                 {"MOTIVO", Arg(args, 2, kNome), false},
                                 {"TIPO", Arg(args, 4, kNome), false},
                                 {"DESCONTO",
                                  desconto.IsNullOrEmpty() ? rtl::Variant() : rtl::Variant(descontos[i].ToDouble()),
                                  false},
                                 {"QTD", quantidade, false},
                                 {"ABATIMENTO", Arg(args, 7, kNome), false}};
                engine.Execute(
                    "INSERT INTO KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_ITEM_DEVOLUCAO_PEDIDO, ID_DEVOLUCAO_PEDIDO, "
                    "SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_MOTIVO_DEVOLUCAO, "
                    "TIPO_DEVOLUCAO, DESCONTO, QUANTIDADE_DEVOLVIDA, SEQUENCIAL_PEDIDO_ABATIMENTO) VALUES (:ID, "
                    ":DEVOLUCAO, :PEDIDO, :ITEM, :PRODUTO, :MOTIVO, :TIPO, :DESCONTO, :QTD, :ABATIMENTO)",
                    p);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
