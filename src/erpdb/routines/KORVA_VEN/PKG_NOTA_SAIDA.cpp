// KORVA_VEN.PKG_NOTA_SAIDA: the company's billing date and the undoing of
// a loading list's or an order's billing.
#include <string>
#include <utility>
#include <vector>

#include "erpdb/routines/KORVA_FIS/TotaisMdfe.h"
#include "erpdb/routines/KORVA_NFE/Descricoes.h"
#include "erpdb/routines/Routines.h"
#include "erpdb/routines/TituloRecebido.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_NOTA_SAIDA) {
    // The company's billing date: the latest open date of its billing-date
    // control, else the server's date.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"EMPRESA", Arg(args, 0, "DATA_FATURAMENTO"), false}};
            auto r = engine.Execute("SELECT NVL(MAX(DATA_FATURAMENTO), TRUNC(SYSDATE)) "
                                    "FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO = 'A'",
                                    p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Date);

    // DESFAZER_FATURAMENTO(sequencial_romaneio[, sequencial_pedido]): the
    // outbound notes of the loading list (of that order only, when given) go
    // with their items, tax lines, discounts, referenced documents,
    // prescriptions, receivable titles (with what hangs on them) and NF-e
    // (with its referenced documents); the boxes their
    // items took go back to the load and the billed orders are approved
    // again on that list, without the billing's date. A printed note stops it (its number is used), and so does a
    // note with a title already received (the money would vanish from the
    // receivables). So does a cancelled or denied note and a note whose
    // NF-e the tax authority holds (in processing, authorised, denied,
    // cancelled, improper use): deleting it would free its number for the
    // next NF-e. A manifest still in typing that carries the NF-e loses it
    // and has its totals summed again; one beyond typing (a cancelled one
    // excepted) stops the undo, for it declares the NF-e to the tax
    // authority; so does a freight bill (CTRC) not cancelled that carries
    // the note.
    // An invoice that billed ahead an order of the list (that order, when
    // given), or that is itself among the list's notes, is not deleted: the
    // advance billing is given back instead (the reverse of
    // FATURAMENTO_ANTECIPADO), the invoice is free again and the orders it
    // billed are approved again; its own order keeps it and stays billed.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "DESFAZER_FATURAMENTO";
            const bool doPedido = args.size() > 1 && !args[1].Value.IsNullOrEmpty();
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}};
            if (doPedido) p.push_back({"PEDIDO", args[1].Value, false});
            const std::string filtroPedido =
                doPedido ? "   AND NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = :PEDIDO" : "";
            auto notas = engine.Execute(
                "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.ID_NOTA_FISCAL, NS.SITUACAO, NS.NOTA_SAIDA, NF.SITUACAO, "
                "       NVL(NS.SEQUENCIAL_PEDIDO_FATURADO, 0) "
                "  FROM KORVA_MAT.NOTA_SAIDA NS "
                "  LEFT JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                " WHERE (NS.SEQUENCIAL_ROMANEIO = :ROMANEIO " + filtroPedido + ") "
                "    OR NS.SEQUENCIAL_PEDIDO_FATURADO IN (SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO "
                "        WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO" + (doPedido ? " AND SEQUENCIAL_PEDIDO = :PEDIDO" : "") +
                    ")",
                p);
            if (notas.Rows.empty() && doPedido)
                throw oraemu::EOracleError(20001, "Pedido " + rtl::VarToStr(p[1].Value) +
                                                      " sem nota de saída no romaneio " + rtl::VarToStr(p[0].Value) + ".");
            std::vector<const std::vector<rtl::Variant>*> antecipadas, excluidas;
            for (const auto& n : notas.Rows) (n[5].AsFloat() > 0 ? antecipadas : excluidas).push_back(&n);
            auto recusa = [](const rtl::Variant& numero, const std::string& motivo) {
                throw oraemu::EOracleError(20001, "A nota de saída " + rtl::VarToStr(numero) + " " + motivo +
                                                      ": o faturamento não pode ser desfeito.");
            };
            for (const auto* linha : excluidas) {
                const auto& n = *linha;
                const std::string situacao = n[2].IsNullOrEmpty() ? "" : n[2].AsString();
                if (situacao == "I") recusa(n[3], "já foi impressa");
                if (situacao == "C") recusa(n[3], "está cancelada");
                if (situacao == "R") recusa(n[3], "está denegada");
                static const std::pair<const char*, const char*> kNFeDaSefaz[] = {
                    {"P", "em processamento"}, {"A", "autorizada"}, {"G", "denegada"},
                    {"C", "cancelada"},        {"X", "inutilizada"}};
                const std::string nfe = n[4].IsNullOrEmpty() ? "" : n[4].AsString();
                for (const auto& [letra, palavra] : kNFeDaSefaz)
                    if (nfe == letra) recusa(n[3], std::string("tem NF-e ") + palavra);
                oraemu::Params nota{{"NFE", n[1], false}, {"NOTA", n[0], false}};
                auto manifesto = engine.Execute(
                    "SELECT M.NUMERO_MDFE, M.SITUACAO_MDFE FROM KORVA_FIS.MDFE M, KORVA_FIS.MDFE_DOCUMENTO D "
                    " WHERE D.ID_NOTA_FISCAL = :NFE AND M.ID_MDFE = D.ID_MDFE "
                    "   AND NVL(M.SITUACAO_MDFE, 'D') NOT IN ('D', 'C') ORDER BY M.ID_MDFE",
                    nota);
                if (!manifesto.Rows.empty())
                    recusa(n[3], "está no MDF-e " + rtl::VarToStr(manifesto.Rows[0][0]) + " (" +
                                     DescricaoSituacaoDocumento(rtl::VarToStr(manifesto.Rows[0][1])) + ")");
                // A freight bill in force carries the note's number and totals:
                // billed again, the number would be taken anew and its freight
                // billed a second time.
                auto frete = engine.Execute(
                    "SELECT F.NUMERO_CTRC FROM KORVA_PEC.FRETE_CTRC F, KORVA_PEC.FRETE_CTRC_NOTA FN "
                    " WHERE FN.SEQUENCIAL_NOTA_SAIDA = :NOTA AND F.ID_FRETE_CTRC = FN.ID_FRETE_CTRC "
                    "   AND NVL(F.SITUACAO, 'P') <> 'C' ORDER BY F.NUMERO_CTRC", nota);
                if (!frete.Rows.empty()) recusa(n[3], "está no CTRC " + rtl::VarToStr(frete.Rows[0][0]));
            }
            static const std::string kTitulosDaNota =
                " FROM KORVA_FIN.TITULO_RECEBER WHERE " + TitulosDasNotas(":NOTA");
            for (const auto* linha : excluidas) {
                const auto& n = *linha;
                oraemu::Params nota{{"NOTA", n[0], false}};
                RecusaTituloRecebido(engine, nota, kTitulosDaNota, "A nota de saída " + rtl::VarToStr(n[3]));
            }
            // An order approved again is no longer billed: the billing's
            // date goes with its situation (nothing else writes the date),
            // or the order would still read as billed that day.
            static const char* const kAprovadoDeNovo = "SITUACAO = 'A', DATA_FATURAMENTO = NULL";
            // The order P has no note of its own on the list.
            auto semNotaPropria = [](const char* romaneio) {
                return std::string(" AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA O WHERE O.SEQUENCIAL_ROMANEIO = ") +
                       romaneio + "   AND NVL(O.SQ_PEDIDO_REMESSA_CONTA_ORDEM, O.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO)";
            };
            // The orders an invoice billed ahead: those of its customer on the
            // billed order's list without a note of their own there.
            for (const auto* linha : antecipadas) {
                oraemu::Params nota{{"NOTA", (*linha)[0], false}};
                engine.Execute(std::string("UPDATE KORVA_VEN.PEDIDO P SET ") + kAprovadoDeNovo +
                                   " WHERE P.SITUACAO = 'F' "
                                   "   AND P.CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM KORVA_MAT.NOTA_SAIDA "
                                   "        WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA) "
                                   "   AND P.SEQUENCIAL_ROMANEIO = (SELECT B.SEQUENCIAL_ROMANEIO "
                                   "        FROM KORVA_VEN.PEDIDO B, KORVA_MAT.NOTA_SAIDA V "
                                   "       WHERE V.SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                   "         AND B.SEQUENCIAL_PEDIDO = V.SEQUENCIAL_PEDIDO_FATURADO)" +
                                   semNotaPropria("P.SEQUENCIAL_ROMANEIO"),
                               nota);
                engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = NULL "
                               " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                               nota);
            }
            // Off the manifests in typing, or the next NF-e taking a deleted one's key would travel on them.
            std::vector<rtl::Variant> notasFiscais;
            for (const auto* linha : excluidas) notasFiscais.push_back((*linha)[1]);
            TiraDosMdfeEmDigitacao(engine, notasFiscais);
            for (const auto* linha : excluidas) {
                const auto& n = *linha;
                oraemu::Params nota{{"NOTA", n[0], false}, {"NFE", n[1], false}};
                engine.Execute("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                               " WHERE ID_ITEM_SAIDA_PRODUTO IN (SELECT ID_ITEM_SAIDA_PRODUTO "
                               "   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA)",
                               nota);
                engine.Execute("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO IN "
                               " (SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"
                               "   WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA)",
                               nota);
                engine.Execute("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", nota);
                engine.Execute("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", nota);
                ExcluiTitulosReceber(engine, nota, kTitulosDaNota);
                engine.Execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                               nota);
                // The next NF-e may take this one's key: nothing kept under it
                // stays (referenced and returned documents, the persons
                // authorised to its XML, producer notes) for the new one to carry.
                static const char* const kDaNFe[] = {
                    "KORVA_NFE.ITEM_NOTA", "KORVA_NFE.NOTA_FISCAL_REFERENCIADA", "KORVA_NFE.NOTA_FISCAL_DEVOLUCAO",
                    "KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML", "KORVA_NFE.NOTA_FISCAL_PRODUTOR", "KORVA_NFE.NOTA_FISCAL"};
                for (const char* tabela : kDaNFe)
                    engine.Execute(std::string("DELETE FROM ") + tabela + " WHERE ID_NOTA_FISCAL = :NFE", nota);
                // The next billing may take the note's key: what was kept under
                // it (the discounts typed on it, the documents it refers to, the
                // prescriptions of its items) goes with it, or the new invoice
                // would take the discounts off its total and refer to the documents.
                static const char* const kDaNota[] = {"KORVA_MAT.NOTA_SAIDA_DESCONTO", "KORVA_MAT.NOTA_SAIDA_DOCUMENTOS",
                                                      "KORVA_AGR.EMISSAO_RECEITUARIO", "KORVA_MAT.NOTA_SAIDA"};
                for (const char* tabela : kDaNota)
                    engine.Execute(std::string("DELETE FROM ") + tabela + " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", nota);
            }
            // An order whose kept invoice is still its note stays billed.
            if (doPedido)
                engine.Execute(std::string("UPDATE KORVA_VEN.PEDIDO P SET ") + kAprovadoDeNovo +
                                   ", SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                   " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO" + semNotaPropria(":ROMANEIO"),
                               p);
            else  // an order pending or refused was never billed: it stays so
                engine.Execute(std::string("UPDATE KORVA_VEN.PEDIDO P SET ") + kAprovadoDeNovo +
                                   " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO = 'F'" +
                                   semNotaPropria(":ROMANEIO"),
                               p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
