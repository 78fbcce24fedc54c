// KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO: a container load billed
// by an invoice issued before the goods were loaded.
#include <string>

#include "erpdb/routines/KORVA_VEN/FaturamentoPedido.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

[[noreturn]] void Recusa(const std::string& texto) { throw oraemu::EOracleError(20001, texto); }

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_NOTA_SAIDA_ANTECIPADO) {
    // FATURAMENTO_ANTECIPADO(sequencial_romaneio, sequencial_nota_saida):
    // the invoice bills the loading list's approved orders of its customer,
    // as the list's billing bills them (a pending or refused order is not
    // billed); it keeps the first of them as the order it billed, and they
    // become billed on the list's company's billing date (the day still open
    // when the load is billed after midnight). The invoice must still be
    // free (authorised, or typed in a contingency), of a customer of the
    // list, not the invoice of a container's own order, and the list must
    // hold an advance-billed container.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "FATURAMENTO_ANTECIPADO";
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}, {"NOTA", Arg(args, 1, nome), false}};
            auto container = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_VEN.CONTAINER C, KORVA_VEN.PEDIDO P "
                " WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO "
                "   AND NVL(C.FATURAMENTO_ANTECIPADO, 0) <> 0",
                p);
            if (container.Rows[0][0].AsFloat() == 0)
                Recusa("O romaneio " + rtl::VarToStr(p[0].Value) + " não possui container com faturamento antecipado.");
            auto nota = engine.Execute(
                "SELECT NS.CODIGO_CLIENTE, NS.SEQUENCIAL_PEDIDO_FATURADO, NF.SITUACAO, NVL(NF.FORMA_EMISSAO, 1), "
                "       (SELECT COUNT(*) FROM KORVA_VEN.CONTAINER C WHERE C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) "
                "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF "
                " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
                p);
            if (nota.Rows.empty()) Recusa("Nota fiscal antecipada " + rtl::VarToStr(p[1].Value) + " não encontrada.");
            const auto& n = nota.Rows[0];
            const std::string situacao = n[2].AsString();
            if (!(situacao == "A" || (situacao == "D" && n[3].AsFloat() != 1)))
                Recusa("A nota fiscal antecipada não está autorizada.");
            if (!n[1].IsNullOrEmpty()) Recusa("A nota fiscal antecipada já faturou o pedido " + rtl::VarToStr(n[1]) + ".");
            if (n[4].AsFloat() > 0) Recusa("A nota fiscal antecipada é de um pedido com container.");
            oraemu::Params c{{"ROMANEIO", p[0].Value, false}, {"CLIENTE", n[0], false}};
            auto pedidos = engine.Execute(
                "SELECT P.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO P "
                " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.CODIGO_CLIENTE = :CLIENTE "
                "   AND P.SITUACAO = 'A' "
                " ORDER BY P.SEQUENCIAL_PEDIDO",
                c);
            if (pedidos.Rows.empty())
                Recusa("O romaneio " + rtl::VarToStr(p[0].Value) + " não possui pedido a faturar do cliente da nota.");
            oraemu::Params v{{"PEDIDO", pedidos.Rows[0][0], false}, {"NOTA", p[1].Value, false}};
            engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = :PEDIDO "
                           " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                           v);
            const rtl::Variant data = DataDoFaturamento(engine, p[0].Value);
            for (const auto& pedido : pedidos.Rows) MarcaPedidoFaturado(engine, pedido[0], data);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
