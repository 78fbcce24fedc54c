// KORVA_VEN.PKG_ITEM_PEDIDO: values of order items.
#include <cmath>

#include "erpdb/routines/Routines.h"
#include "rtl/Math.h"

namespace erpdb::routines {

namespace {

double Num(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_ITEM_PEDIDO) {
    // (expedido, tipo_unidade, quantidade_peso, valor_unitario,
    //  quantidade_expedido, quantidade, peso_medio_estoque, unidade_peso,
    //  unidade_medida, peso_liquido, pais, indice, moeda_estrangeira, casas)
    // As the item form prices it: a unit item at a price per kilo (the
    // product's weight unit, else its sale unit, is KG) is worth its kilos,
    // the weighed ones once shipped, else its units at the stock's average
    // weight (else the product's net weight); any other unit item its units,
    // the shipped ones once shipped; an item sold by weight its kilos,
    // weighed or ordered. A price in the company's foreign currency (the
    // order's index is the first foreign currency of a 5860 company) stays
    // in that currency and unrounded, as the item form keeps it: the grids
    // show it beside the table's symbol and the form's total is weighed
    // against it.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "CALCULAR_VALOR_TOTAL";
            const bool expedido = Num(Arg(args, 0, kNome)) == 1;
            const std::string tipo = Arg(args, 1, kNome).IsNullOrEmpty() ? "" : Arg(args, 1, kNome).AsString();
            const double qtdePeso = Num(Arg(args, 2, kNome));
            const double unitario = Num(Arg(args, 3, kNome));
            const double qtdeExpedido = Num(Arg(args, 4, kNome));
            const double quantidade = Num(Arg(args, 5, kNome));
            const double pesoMedio = Num(Arg(args, 6, kNome));
            const rtl::Variant& unidadePeso = Arg(args, 7, kNome);
            const rtl::Variant& unidadeMedida = Arg(args, 8, kNome);
            const double pesoLiquido = Num(Arg(args, 9, kNome));
            const double pais = Num(Arg(args, 10, kNome));
            const rtl::Variant& indice = Arg(args, 11, kNome);
            const rtl::Variant& moeda = Arg(args, 12, kNome);
            const int casas = static_cast<int>(Num(Arg(args, 13, kNome)));

            const rtl::Variant& unidade = unidadePeso.IsNullOrEmpty() ? unidadeMedida : unidadePeso;
            const bool porQuilo = !unidade.IsNullOrEmpty() && unidade.AsString() == "KG";
            const double unidades = expedido && qtdeExpedido != 0 ? qtdeExpedido : quantidade;
            double valor;
            if (tipo == "U" && !porQuilo)
                valor = unidades * unitario;
            else if (expedido && qtdePeso > 0)
                valor = qtdePeso * unitario;
            else if (tipo == "U")
                valor = unidades * (pesoMedio > 0 ? pesoMedio : pesoLiquido) * unitario;
            else
                valor = quantidade * unitario;
            if (pais == 5860 && !indice.IsNullOrEmpty() && !moeda.IsNullOrEmpty() && Num(indice) == Num(moeda))
                return rtl::Variant(valor);
            return rtl::Variant(rtl::SimpleRoundTo(valor, -casas));
        },
        oraemu::RoutineType::Number);

    // (pedido, tabela, empresa, cliente, condicao, data_emissao, regiao,
    //  representante, especie, secao, quantidade_prevista): the order's items
    // priced below their table price with no release that covers them (same
    // company, customer, agent, table and product, in force on the emission
    // date, for this item or for any, at or below the item's price).
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "AGUARDANDO_LIBERACAO_PRECO";
            for (size_t i = 0; i < 11; ++i) Arg(args, i, kNome);
            oraemu::Params p{{"PEDIDO", args[0].Value, false},
                             {"TABELA", args[1].Value, false},
                             {"EMPRESA", args[2].Value, false},
                             {"CLIENTE", args[3].Value, false},
                             {"DATA", args[5].Value, false},
                             {"REPRESENTANTE", args[7].Value, false}};
            oraemu::ExecResult r = engine.Execute(
                std::string("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IT, KORVA_VEN.ITEM_PRECO IP "
                " WHERE IT.SEQUENCIAL_PEDIDO = :PEDIDO "
                "   AND IP.SEQUENCIAL_TABELA_PRECO = :TABELA "
                "   AND IP.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO "
                "   AND NVL(IT.VALOR_UNITARIO, 0) < NVL(IP.PRECO, 0) "
                "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.LIBERACAO_PRECO L "
                "                    WHERE L.CODIGO_EMPRESA = :EMPRESA "
                "                      AND L.CODIGO_CLIENTE = :CLIENTE "
                "                      AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE "
                "                      AND L.SEQUENCIAL_TABELA_PRECO = :TABELA "
                "                      AND L.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO "
                "                      AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL "
                "                           OR L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) "
                "                      AND NVL(L.PRECO_LIBERADO, 0) <= NVL(IT.VALOR_UNITARIO, 0) "
                "                      AND") +
                    kLiberacaoEmVigor + ")",
                p);
            return rtl::Variant(static_cast<long long>(r.Rows.empty() ? 0 : r.Rows[0][0].AsInteger()));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
