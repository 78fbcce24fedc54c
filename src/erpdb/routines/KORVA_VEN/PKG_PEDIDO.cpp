// KORVA_VEN.PKG_PEDIDO: what the database decides about a sales order: the
// due dates of its payment condition, whether it may be closed, and the
// orders its store-chain or delivery-date distribution generates.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

namespace pkg_pedido {

double NumPedido(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

// One destination of the distribution: the customer and, in child-order
// mode, the delivery date of column `coluna`.
struct Destino {
    int coluna = 0;
    rtl::Variant cliente;
    rtl::Variant entrega;
};

// The order's freight, additional expense and insurance are the whole
// order's: each generated order takes its part of each to the cent, by the
// value of its items (each valued to the cent as CALCULAR_VALOR_TOTAL values
// an order item), the parts adding up to the amount (an amount left empty
// stays empty), so that the invoices of the generated orders carry the
// freight once.
void RateiaValoresDoPedido(oraemu::Engine& engine, const Linha& origem, const std::vector<rtl::Variant>& filhos) {
    if (filhos.empty()) return;
    std::vector<oraemu::Decimal> valores;
    for (const rtl::Variant& filho : filhos) {
        oraemu::Params f{{"F", filho, false}};
        const auto valor = engine.Execute(
            "SELECT NVL(SUM(KORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(I.EXPEDIDO, I.TIPO_UNIDADE_MEDIDA,"
            "         I.QUANTIDADE_PESO, I.VALOR_UNITARIO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE, I.PESO_MEDIO_ESTOQUE,"
            "         P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA, P.PESO_LIQUIDO, NULL, NULL, NULL, 2)), 0)"
            "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P"
            " WHERE I.SEQUENCIAL_PEDIDO = :F AND P.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO"
            "   AND NVL(I.ROTULO, ' ') <> 'CANCELADO'",
            f);
        valores.push_back(oraemu::Decimal::Of(NumPedido(valor.Rows[0][0])));
    }
    for (const char* coluna : {"VALOR_FRETE", "DESPESA_ADICIONAL", "VALOR_SEGURO"}) {
        const rtl::Variant valor = origem.Valor(coluna);
        if (valor.IsNullOrEmpty()) continue;
        const std::vector<oraemu::Decimal> partes = RateiaNoCentavo(oraemu::Decimal::Of(valor.AsFloat()), valores);
        const std::string sql =
            std::string("UPDATE KORVA_VEN.PEDIDO SET ") + coluna + " = :V WHERE SEQUENCIAL_PEDIDO = :F";
        for (size_t k = 0; k < filhos.size(); ++k) {
            oraemu::Params v{{"V", rtl::Variant(partes[k].ToDouble()), false}, {"F", filhos[k], false}};
            engine.Execute(sql, v);
        }
    }
}

// A copied item's key, from the sequence the items typed on an order draw:
// an item typed after a generated or moved order must not find it taken.
rtl::Variant ChaveItem(oraemu::Engine& engine) {
    return ChaveLivre(engine, "KORVA_VEN.SQ_ITEM_PEDIDO", "KORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO");
}

// The orders a closed, approved order distributed over stores (`rede`) or
// over its delivery dates: one per destination that received a quantity,
// with the distributed quantities, pointing back to the order, which is
// then cancelled. An order already generated is left as it is.
void GeraDistribuicao(oraemu::Engine& engine, const rtl::Variant& pedido, bool rede) {
    oraemu::Params p{{"P", pedido, false}};
    auto cab = engine.Execute("SELECT * FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", p);
    if (cab.Rows.empty()) return;
    Linha origem{&cab.Columns, cab.Rows[0]};
    if (NumPedido(origem.Valor(rede ? "DISTRIBUICAO_REDE" : "DISTRIBUIR_PEDIDO_FILHO")) != 1) return;
    if (origem.Valor("SITUACAO").AsString() != "A") return;  // generated when the order is approved
    if (!engine.Execute("SELECT 1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P", p).Rows.empty()) return;

    auto itens = engine.Execute(
        "SELECT * FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_ITEM_PEDIDO", p);
    auto dist = engine.Execute(
        "SELECT D.* FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D, KORVA_VEN.ITEM_PEDIDO I "
        " WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P",
        p);
    std::vector<Linha> distribuicao;
    for (auto& r : dist.Rows) distribuicao.push_back({&dist.Columns, r});
    auto distribuicaoDoItem = [&](const rtl::Variant& item) -> const Linha* {
        for (const Linha& d : distribuicao)
            if (NumPedido(d.Valor("SEQUENCIAL_ITEM_PEDIDO")) == NumPedido(item)) return &d;
        return nullptr;
    };

    std::vector<Destino> destinos;
    if (rede) {
        for (int n = 1; n <= 50; ++n)
            for (const Linha& d : distribuicao) {
                const rtl::Variant c = d.Valor("CODIGO_CLIENTE_" + std::to_string(n));
                if (c.IsNullOrEmpty()) continue;
                destinos.push_back({n, c, origem.Valor("DATA_ENTREGA")});
                break;
            }
    } else {
        auto datas = engine.Execute(
            "SELECT DATA_ENTREGA FROM KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA WHERE SEQUENCIAL_PEDIDO = :P "
            " ORDER BY DATA_ENTREGA",
            p);
        for (size_t k = 0; k < datas.Rows.size() && k < 50; ++k)
            destinos.push_back({static_cast<int>(k + 1), origem.Valor("CODIGO_CLIENTE"), datas.Rows[k][0]});
    }

    // Each destination's item rows, by item of the order (none where the
    // item gave it nothing).
    std::vector<std::vector<std::optional<Linha>>> partes(destinos.size(),
                                                          std::vector<std::optional<Linha>>(itens.Rows.size()));
    for (size_t i = 0; i < itens.Rows.size(); ++i) {
        const Linha item{&itens.Columns, itens.Rows[i]};
        const Linha* d = distribuicaoDoItem(item.Valor("SEQUENCIAL_ITEM_PEDIDO"));
        std::vector<oraemu::Decimal> quantidades(destinos.size());
        oraemu::Decimal distribuido;
        for (size_t k = 0; k < destinos.size(); ++k) {
            const double q = d ? NumPedido(d->Valor("QUANTIDADE_" + std::to_string(destinos[k].coluna))) : 0;
            if (q <= 0) continue;
            quantidades[k] = oraemu::Decimal::Of(q);
            distribuido = distribuido + quantidades[k];
            Linha parte = item;
            parte.Define("QUANTIDADE", rtl::Variant(q));
            parte.Define("QUANTIDADE_ORIGINAL", rtl::Variant(q));
            for (const char* c : {"QUANTIDADE_PESO", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_CORTE"})
                parte.Define(c, rtl::Variant());
            parte.Define("EXPEDIDO", rtl::Variant(0.0));
            partes[k][i] = parte;
        }
        // The quantity typed in the billing unit and the auxiliary one are
        // the whole item's: each destination takes its part of them by its
        // quantity, the parts adding up to what the distributed quantity
        // stands for (all of it when the item is distributed whole).
        const double quantidade = NumPedido(item.Valor("QUANTIDADE"));
        if (quantidade <= 0 || distribuido.Sign() <= 0) continue;
        for (const auto& [coluna, casas] :
             {std::pair{"QUANTIDADE_FATURAMENTO", 4}, std::pair{"QUANTIDADE_AUXILIAR", 3}}) {
            const rtl::Variant total = item.Valor(coluna);
            if (total.IsNullOrEmpty()) continue;
            const oraemu::Decimal aRatear = oraemu::Decimal::Divide(oraemu::Decimal::Of(total.AsFloat()) * distribuido,
                                                                    oraemu::Decimal::Of(quantidade))
                                                .Round(casas);
            const std::vector<oraemu::Decimal> fatias = RateiaNasCasas(aRatear, quantidades, casas);
            for (size_t k = 0; k < destinos.size(); ++k)
                if (partes[k][i]) partes[k][i]->Define(coluna, rtl::Variant(fatias[k].ToDouble()));
        }
    }

    std::vector<rtl::Variant> filhos;
    for (size_t k = 0; k < destinos.size(); ++k) {
        const Destino& destino = destinos[k];
        std::vector<Linha> novos;
        for (std::optional<Linha>& parte : partes[k])
            if (parte) novos.push_back(*parte);
        if (novos.empty()) continue;
        Linha filho = origem;
        const rtl::Variant chave = ChaveLivre(engine, "KORVA_VEN.SQ_PEDIDO", "KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO");
        filho.Define("SEQUENCIAL_PEDIDO", chave);
        filho.Define("NUMERO_PEDIDO", chave);
        filho.Define("SEQUENCIAL_PEDIDO_ORIGEM", pedido);
        filho.Define("CODIGO_CLIENTE", destino.cliente);
        filho.Define("DATA_ENTREGA", destino.entrega);
        filho.Define("DISTRIBUICAO_REDE", rtl::Variant(0.0));
        filho.Define("DISTRIBUIR_PEDIDO_FILHO", rtl::Variant(0.0));
        filho.Define("FECHADO", rtl::Variant(1.0));
        filho.Define("SEQUENCIAL_ROMANEIO", rtl::Variant());
        filho.Define("ORDEM_CARREGAMENTO", rtl::Variant());
        if (rede) filho.Define("SEQUENCIAL_LOCAL_ENTREGA", rtl::Variant());  // a place of the head office
        Insere(engine, "KORVA_VEN.PEDIDO", filho);
        for (Linha& item : novos) {
            item.Define("SEQUENCIAL_ITEM_PEDIDO", ChaveItem(engine));
            item.Define("SEQUENCIAL_PEDIDO", chave);
            Insere(engine, "KORVA_VEN.ITEM_PEDIDO", item);
        }
        filhos.push_back(chave);
    }
    RateiaValoresDoPedido(engine, origem, filhos);
    const bool gerou = !filhos.empty();
    if (gerou)
        engine.Execute(
            "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE WHERE SEQUENCIAL_PEDIDO = :P", p);
}

// The order moved to another company: cancelled in its own, created again
// in the destination with its items and the same number, remembering the
// company it came from and the situation it had there.
void MoveEmpresa(oraemu::Engine& engine, const rtl::Variant& pedido, const rtl::Variant& destino) {
    oraemu::Params p{{"P", pedido, false}};
    auto cab = engine.Execute("SELECT * FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", p);
    if (cab.Rows.empty()) throw oraemu::EOracleError(20001, "Pedido " + rtl::VarToStr(pedido) + " não encontrado.");
    if (destino.IsNullOrEmpty()) throw oraemu::EOracleError(20001, "Empresa destino não informada.");
    Linha origem{&cab.Columns, cab.Rows[0]};
    Linha movido = origem;
    const rtl::Variant chave = ChaveLivre(engine, "KORVA_VEN.SQ_PEDIDO", "KORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO");
    movido.Define("SEQUENCIAL_PEDIDO", chave);
    movido.Define("CODIGO_EMPRESA", destino);
    movido.Define("CODIGO_EMPRESA_MOVIDO", origem.Valor("CODIGO_EMPRESA"));
    movido.Define("SITUACAO_MOVIDO", origem.Valor("SITUACAO"));
    movido.Define("SEQUENCIAL_ROMANEIO", rtl::Variant());
    movido.Define("ORDEM_CARREGAMENTO", rtl::Variant());
    Insere(engine, "KORVA_VEN.PEDIDO", movido);
    auto itens = engine.Execute(
        "SELECT * FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_ITEM_PEDIDO", p);
    for (auto& r : itens.Rows) {
        Linha item{&itens.Columns, r};
        item.Define("SEQUENCIAL_ITEM_PEDIDO", ChaveItem(engine));
        item.Define("SEQUENCIAL_PEDIDO", chave);
        Insere(engine, "KORVA_VEN.ITEM_PEDIDO", item);
    }
    engine.Execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE WHERE SEQUENCIAL_PEDIDO = :P",
                   p);
}

}  // namespace pkg_pedido

ERPDB_ROUTINES(KORVA_VEN, PKG_PEDIDO) {
    using namespace pkg_pedido;
    // VENCIMENTO_TITULOS(data_entrega, condicao, empresa): the due dates of
    // the condition's instalments counted from the delivery date (today
    // without one), "dd/mm/yyyy" joined by " - "; null without instalments.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "VENCIMENTO_TITULOS";
            const rtl::Variant& entrega = Arg(args, 0, kNome);
            oraemu::Params p{{"CONDICAO", Arg(args, 1, kNome), false}};
            Arg(args, 2, kNome);
            double base = 0;
            if (entrega.IsNullOrEmpty())
                base = NumPedido(engine.Execute("SELECT TRUNC(SYSDATE) FROM DUAL").Rows[0][0]);
            else
                base = std::floor(entrega.AsFloat());
            auto r = engine.Execute(
                "SELECT NVL(QUANTIDADE_DIAS, 0) FROM KORVA_VEN.PARCELA_CONDICAO "
                " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO ORDER BY NUMERO_PARCELA",
                p);
            std::string texto;
            for (const auto& row : r.Rows)
                texto += (texto.empty() ? "" : " - ") + rtl::FormatDateTime("dd/mm/yyyy", base + NumPedido(row[0]));
            return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
        },
        oraemu::RoutineType::String);

    // VALIDAR_PEDIDO(pedido): null when the order may be closed, else the
    // reason: no items, an item without quantity or price (cancelled items
    // aside), or a customer whose latest block record blocks it.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"P", Arg(args, 0, "VALIDAR_PEDIDO"), false}};
            auto pedido = engine.Execute("SELECT CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", p);
            if (pedido.Rows.empty()) return rtl::Variant("Pedido não encontrado.");
            auto itens = engine.Execute(
                "SELECT P.CODIGO_PRODUTO, NVL(I.QUANTIDADE, 0), NVL(I.VALOR_UNITARIO, 0) "
                "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P "
                " WHERE I.SEQUENCIAL_PEDIDO = :P AND P.SEQUENCIAL_PRODUTO (+) = I.SEQUENCIAL_PRODUTO "
                "   AND NVL(I.ROTULO, ' ') <> 'CANCELADO' ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
                p);
            if (itens.Rows.empty()) return rtl::Variant("O pedido não possui itens.");
            for (const auto& r : itens.Rows)
                if (NumPedido(r[1]) <= 0 || NumPedido(r[2]) <= 0)
                    return rtl::Variant("O item do produto " + rtl::VarToStr(r[0]) + " está sem quantidade ou preço.");
            oraemu::Params c{{"C", pedido.Rows[0][0], false}};
            auto bloqueio = engine.Execute(
                "SELECT TIPO, MOTIVO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C "
                " ORDER BY DATA DESC NULLS LAST, ID_HISTORICO_BLOQUEIO DESC",
                c);
            // Rows of the customer screens may lack a type (blocks nothing)
            // or a reason (shown empty).
            if (!bloqueio.Rows.empty() && rtl::VarToStr(bloqueio.Rows[0][0]) == "B")
                return rtl::Variant("Cliente bloqueado: " + rtl::VarToStr(bloqueio.Rows[0][1]));
            return rtl::Variant();
        },
        oraemu::RoutineType::String);

    // GERA_PEDIDO_DISTRIBUICAO_REDE(pedido): one order per store of the
    // distribution rows; GERA_PEDIDO_DISTRIBUICAO_FILHO(pedido): one per
    // delivery date. Both only for an approved order of their mode.
    oraemu::RegisterRoutine("KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                GeraDistribuicao(engine, Arg(args, 0, "GERA_PEDIDO_DISTRIBUICAO_REDE"), true);
                                return rtl::Variant();
                            });
    oraemu::RegisterRoutine("KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                GeraDistribuicao(engine, Arg(args, 0, "GERA_PEDIDO_DISTRIBUICAO_FILHO"), false);
                                return rtl::Variant();
                            });

    // MOVER_PEDIDO_EMPRESA(origem, empresa_destino); the order list undoes
    // the move itself.
    oraemu::RegisterRoutine("KORVA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                MoveEmpresa(engine, Arg(args, 0, "MOVER_PEDIDO_EMPRESA"),
                                            Arg(args, 1, "MOVER_PEDIDO_EMPRESA"));
                                return rtl::Variant();
                            });

    // DESFAZ_PEDIDO_DISTRIB_REDE(pedido): the generated orders and their
    // items are deleted.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"P", Arg(args, 0, "DESFAZ_PEDIDO_DISTRIB_REDE"), false}};
            engine.Execute(
                "DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
                "(SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P)",
                p);
            engine.Execute("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P", p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
