// KORVA_MAT.PKG_NOTA_ENTRADA: the inbound-invoice package's session switch,
// the ties of complement notes to the console's occurrences, the received quantities of the
// delivered orders, the related-notes restriction of the distribution and
// the validation that records the note's divergences.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "erpdb/routines/EntregaOrdem.h"
#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"
#include "oraemu/Decimal.h"

namespace erpdb::routines {

namespace {
constexpr const char* kNotaSuprimento = "KORVA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO";

// The number's decimal value rounded half away from zero, as the stored
// NUMBER prints: items of 1.005 show 1,01, not the 1,00 of its double.
std::string Texto(double v, int casas) {
    const oraemu::Decimal d = oraemu::Decimal::Of(v).Round(casas);
    std::string s = (d.Sign() < 0 ? "-" : "") + d.Fixed(casas);
    for (char& ch : s)
        if (ch == '.') ch = ',';
    return s;
}

void Divergencia(oraemu::Engine& engine, const rtl::Variant& nota, const char* tipo, const std::string& descricao,
                 const std::string& a, const std::string& b, const char* origem = "NO") {
    oraemu::Params p{{"ID", ChaveLivre(engine, "", "KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", "ID_NOTA_ENTRADA_DIVERGENCIA"),
                      false},
                     {"N", nota, false},
                     {"D", rtl::Variant(descricao), false},
                     {"A", rtl::Variant(a), false},
                     {"B", rtl::Variant(b), false},
                     {"T", rtl::Variant(std::string(tipo)), false},
                     {"O", rtl::Variant(std::string(origem)), false}};
    engine.Execute("INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA,"
                   " DESCRICAO, VALOR_A, VALOR_B, TIPO, TIPO_DIVERGENCIA, SITUACAO) VALUES (:ID, :N, :D, :A, :B, :T,"
                   " :O, 'P')",
                   p);
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, PKG_NOTA_ENTRADA) {
    // set_nota_suprimento(valor): kept in the session's package state, as
    // the package variable is (the inbound workspace sets 1 while it lives).
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                engine.GetSession().Vars[kNotaSuprimento] = Arg(args, 0, "SET_NOTA_SUPRIMENTO");
                                return rtl::Variant();
                            });
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                auto& vars = engine.GetSession().Vars;
                                auto it = vars.find(kNotaSuprimento);
                                return it == vars.end() ? rtl::Variant(0) : it->second;
                            },
                            oraemu::RoutineType::Number);
    // vincular_ocorrencia(complemento, origem): the origin note's approved
    // complement occurrences of the physical-reception kind ('NF') tied to
    // the complement note; desvincular_ocorrencia(nota) unties those the
    // note holds. The note's return bulletins are not console occurrences.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VINCULAR_OCORRENCIA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"COMPLEMENTO", Arg(args, 0, "VINCULAR_OCORRENCIA"), false},
                             {"ORIGEM", Arg(args, 1, "VINCULAR_OCORRENCIA"), false}};
            engine.Execute(
                "UPDATE KORVA_MAT.NOTA_ENTRADA_OCORRENCIA O SET O.SEQUENCIAL_NOTA_COMPLEMENTO = :COMPLEMENTO"
                " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :ORIGEM AND O.DATA_APROVACAO IS NOT NULL"
                "   AND EXISTS (SELECT 1 FROM KORVA_MAT.OCORRENCIAS_COMPRAS C"
                "                WHERE C.ID_OCORRENCIA_COMPRAS = O.ID_OCORRENCIA_COMPRAS AND C.TIPO_OPERACAO = 'C')"
                "   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I"
                "                WHERE I.ID_NOTA_ENTRADA_OCORRENCIA = O.ID_NOTA_ENTRADA_OCORRENCIA"
                "                  AND I.TIPO_DIVERGENCIA = 'NF')",
                p);
            return rtl::Variant();
        });
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA.DESVINCULAR_OCORRENCIA", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"NOTA", Arg(args, 0, "DESVINCULAR_OCORRENCIA"), false}};
                                engine.Execute("UPDATE KORVA_MAT.NOTA_ENTRADA_OCORRENCIA"
                                               "   SET SEQUENCIAL_NOTA_COMPLEMENTO = NULL"
                                               " WHERE SEQUENCIAL_NOTA_COMPLEMENTO = :NOTA",
                                               p);
                                return rtl::Variant();
                            });
    // AtualizaOrdemCompra(nota): every item of this note's orders gets what
    // the live delivering notes gave it (Recebido; nothing once the only
    // note that brought it is cancelled), so that the call made once per
    // delivered order counts each note once; an order whose items are all
    // received is closed, and one this closed by its quantities opens again
    // when an item falls short. DATA_BAIXA is otherwise the purchasing's
    // closing by hand, which an order closed with items still short shows;
    // that one stays.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "ATUALIZAORDEMCOMPRA"), false}};
            const char* daNota = " EXISTS (SELECT 1 FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE WHERE"
                                 " OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND OE.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND"
                                 " OE.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA)";
            const char* pendente = " EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_COMPRA C WHERE C.ANO_ORDEM_COMPRA ="
                                   " O.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND"
                                   " NVL(C.QUANTIDADE_RECEBIDA, 0) < NVL(C.QUANTIDADE, 0))";
            const auto fechadasPelaQuantidade = engine.Execute(
                std::string("SELECT O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA O"
                            " WHERE O.DATA_BAIXA IS NOT NULL AND") +
                    daNota + " AND NOT" + pendente,
                p);
            const std::map<long long, oraemu::Decimal> recebido = Recebido(engine);
            const auto itens = engine.Execute(
                "SELECT C.ID_ITEM_COMPRA FROM KORVA_MAT.ITEM_COMPRA C, KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE"
                " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND C.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA"
                " AND C.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA",
                p);
            for (const auto& c : itens.Rows) {
                const auto it = recebido.find(c[0].AsInteger());
                const double q = it == recebido.end() ? 0.0 : it->second.ToDouble();
                oraemu::Params u{{"ITEM", c[0], false}, {"Q", rtl::Variant(q), false}};
                engine.Execute("UPDATE KORVA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = :Q WHERE ID_ITEM_COMPRA = :ITEM",
                               u);
            }
            for (const auto& o : fechadasPelaQuantidade.Rows) {
                oraemu::Params r{{"ANO", o[0], false}, {"NUMERO", o[1], false}};
                engine.Execute(std::string("UPDATE KORVA_MAT.ORDEM_COMPRA O SET DATA_BAIXA = NULL"
                                           " WHERE O.ANO_ORDEM_COMPRA = :ANO AND O.NUMERO_ORDEM_COMPRA = :NUMERO AND") +
                                   pendente,
                               r);
            }
            engine.Execute(std::string("UPDATE KORVA_MAT.ORDEM_COMPRA O SET DATA_BAIXA = SYSDATE WHERE O.DATA_BAIXA IS NULL"
                                       " AND") +
                               daNota + " AND NOT" + pendente,
                           p);
            return rtl::Variant();
        });
    // verificanotareferenciada(nota): 1 when a note related to this one
    // (NOTA_ENTRADA_DOCUMENTOS) has distribution lines, else 0.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "VERIFICANOTAREFERENCIADA"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_MAT.NOTA_ENTRADA_CUSTO C"
                " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND C.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA",
                p);
            return rtl::Variant(!r.Rows.empty() && r.Rows[0][0].AsInteger() > 0 ? 1 : 0);
        },
        oraemu::RoutineType::Number);
    // validar_nota(nota): the note's unsettled divergences rebuilt (those
    // sent to the console stay): mandatory ('O') when the items' products
    // differ from the note's products plus services or an item asks more than its
    // order item still has; a warning ('A') when an item's unit value differs
    // from its order item's or, for a category that receives physically,
    // the reception weighs off the note beyond the tolerance ('RF').
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "VALIDAR_NOTA"), false}};
            engine.Execute("DELETE FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                           " AND NVL(D.SITUACAO, 'P') <> 'R' AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I"
                           " WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)",
                           p);
            // The items' products as the note states them: each item's
            // merchandise before its own discount (by its percentage when it
            // has one) and without its IPI and ST, which VALOR_TOTAL may hold.
            auto total = engine.Execute(
                "SELECT NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0), (SELECT NVL(SUM("
                "   CASE WHEN NVL(I.PERCENTUAL_DESCONTO_ITEM, 0) > 0 AND I.PERCENTUAL_DESCONTO_ITEM < 100"
                "        THEN NVL(I.VALOR_MERCADORIA, I.VALOR_TOTAL) * 100 / (100 - I.PERCENTUAL_DESCONTO_ITEM)"
                "        ELSE NVL(I.VALOR_MERCADORIA, I.VALOR_TOTAL) + NVL(I.VALOR_DESCONTO_ITEM, 0) END), 0)"
                " FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"
                " FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                p);
            if (total.Rows.empty()) return rtl::Variant();
            const double nota = total.Rows[0][0].AsFloat(), itens = total.Rows[0][1].AsFloat();
            if (Centavos(nota) != Centavos(itens))
                Divergencia(engine, p[0].Value, "O", "Total dos itens difere do total de produtos e serviços da nota",
                            Texto(itens, 2), Texto(nota, 2));
            // The order item's balance before this note: what the other
            // delivering notes brought, whether or not this note's own share
            // is already in QUANTIDADE_RECEBIDA (the import counts it).
            const std::map<long long, oraemu::Decimal> recebido = Recebido(engine, p[0].Value);
            // Each material once: the note's quantity of it against the
            // balance of all its order items together, as the receipt spreads
            // the one over the other; both in the unit of its first order
            // item (stock units compared).
            auto saldos = engine.Execute(
                std::string("SELECT C.CODIGO_MATERIAL, C.ID_ITEM_COMPRA, NVL(C.QUANTIDADE, 0), ") + kFatorItemCompra +
                    ", (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_MAT.ITEM_ENTRADA I"
                    "    WHERE I.SEQUENCIAL_NOTA_ENTRADA = OE.SEQUENCIAL_NOTA_ENTRADA"
                    "      AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL)"
                    " FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.ITEM_COMPRA C"
                    " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                    " AND C.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA"
                    " AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                    "              AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL)"
                    " ORDER BY C.CODIGO_MATERIAL, C.ID_ITEM_COMPRA",
                p);
            for (size_t k = 0; k < saldos.Rows.size();) {
                const std::string material = saldos.Rows[k][0].AsString();
                const oraemu::Decimal unidade = Fator(saldos.Rows[k][3]);
                const oraemu::Decimal naNota = Quantidade(saldos.Rows[k][4]);  // in stock units
                oraemu::Decimal livre;                                          // in stock units
                for (; k < saldos.Rows.size() && saldos.Rows[k][0].AsString() == material; ++k) {
                    const auto& r = saldos.Rows[k];
                    const auto outras = recebido.find(r[1].AsInteger());
                    livre = livre + (Quantidade(r[2]) - (outras == recebido.end() ? oraemu::Decimal() : outras->second)) *
                                        Fator(r[3]);
                }
                const double quantidade = oraemu::Decimal::Divide(naNota, unidade).ToDouble();
                const double saldo = oraemu::Decimal::Divide(livre, unidade).ToDouble();
                if (std::llround(quantidade * 10000) > std::llround(saldo * 10000))
                    Divergencia(engine, p[0].Value, "O", "Quantidade do material " + material +
                                " excede o saldo da ordem de compra", Texto(quantidade, 4), Texto(saldo, 4));
            }
            auto precos = engine.Execute(
                "SELECT I.CODIGO_MATERIAL, NVL(I.VALOR_UNITARIO_ITEM, 0), NVL(C.VALOR_UNITARIO, 0)"
                " FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.ITEM_COMPRA C"
                " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND OE.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
                " AND C.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA"
                " AND C.CODIGO_MATERIAL = I.CODIGO_MATERIAL ORDER BY I.SEQUENCIAL_ITEM_ENTRADA, C.ID_ITEM_COMPRA",
                p);
            for (const auto& r : precos.Rows)
                if (std::llround(r[1].AsFloat() * 1000000) != std::llround(r[2].AsFloat() * 1000000))
                    Divergencia(engine, p[0].Value, "A", "Valor unitário do material " + r[0].AsString() +
                                " difere da ordem de compra", Texto(r[1].AsFloat(), 6), Texto(r[2].AsFloat(), 6));
            // The physical reception of a category that receives physically: a
            // material weighed off the note by more than the tolerance (a
            // percentage of the note's weight), unless it is disregarded.
            auto recepcao = engine.Execute(
                "SELECT CODIGO_MATERIAL, PESO_RECEPCAO, PESO_NOTA, TOLERANCIA"
                "  FROM TABLE(KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:NOTA))"
                " WHERE NVL(DESCONSIDERAR, '0') <> '1' AND NVL(PESO_NOTA, 0) > 0"
                "   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C"
                "                WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                "                  AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
                "                  AND NVL(C.POSSUI_RECEPCAO_FISICA, 0) = 1)"
                "   AND ABS(NVL(PESO_RECEPCAO, 0) - PESO_NOTA) > PESO_NOTA * NVL(TOLERANCIA, 0) / 100"
                " ORDER BY CODIGO_MATERIAL",
                p);
            for (const auto& r : recepcao.Rows)
                Divergencia(engine, p[0].Value, "A", "Peso recebido do material " + r[0].AsString() +
                            " difere do peso da nota além da tolerância de " + Texto(r[3].AsFloat(), 2) + "%",
                            Texto(r[1].AsFloat(), 4), Texto(r[2].AsFloat(), 4), "RF");
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
