// KORVA_VEN.PKG_TABELA_PRECO: the prices a sale of a product from a price
// table is held to.
#include <algorithm>
#include <string>
#include <vector>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

const char* const kLiberacaoEmVigor =
    " TRUNC(NVL(L.DATA_VENCIMENTO, :DATA)) <= TRUNC(:DATA)"
    " AND TRUNC(NVL(L.DATA_VENCIMENTO_FINAL, NVL(L.DATA_VENCIMENTO, :DATA))) >= TRUNC(:DATA) ";

namespace {

constexpr const char* kPpl = "PPL_TABELA_PRECO";

double NumPreco(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

// The first value of the first row, or `vazio` without a row.
rtl::Variant PrimeiroPreco(const oraemu::ExecResult& r, rtl::Variant vazio = rtl::Variant(0.0)) {
    return r.Rows.empty() ? vazio : r.Rows[0][0];
}

// The item's row of the table: the one for the payment condition before the
// one for any condition.
const char* const kItemDaCondicao =
    " I.SEQUENCIAL_TABELA_PRECO = :TABELA AND I.SEQUENCIAL_PRODUTO = :PRODUTO"
    " AND (I.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)";
const char* const kOrdemDaCondicao = "NVL2(I.SEQUENCIAL_CONDICAO_PAGAMENTO, 0, 1)";

struct Coluna {
    std::string expressao;  // over the item row I
    std::string nome;
};

// The item's row of the table as the columns `repassadas` and, for each
// price of `precos`, that price as the table sells it for :CONDICAO at
// :QUANTIDADE, by the table's own price formula (the one the price release
// compares with): the item's own discount and the quantity bands when the
// table varies by quantity, then the condition's increase less its discount
// limit, each rounded to the condition's precision. Without bands, increase
// or limit a price is the item's own.
std::string PrecosDoItem(const std::vector<Coluna>& repassadas, const std::vector<Coluna>& precos) {
    std::string x, y, fora;
    for (const Coluna& c : repassadas) {
        x += c.expressao + " " + c.nome + ", ";
        y += "X." + c.nome + ", ";
        fora += "Y." + c.nome + ", ";
    }
    for (const Coluna& c : precos) {
        const std::string& b = c.expressao;
        const std::string n = c.nome;
        x += "DECODE(NVL(I.PERMITE_DESCONTO, 0), 1, " + b + " - (" + b + " * (NVL(I.DESCONTO, 0) / 100)), " + b + ") " + n +
             ", " + b + " " + n + "_ORIGINAL, ";
        y += "CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN"
             " CASE WHEN (:QUANTIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X." + n + " + X.VLR_DESCONTO_FAIXA";
        for (int f = 2; f <= 5; ++f) {
            const std::string i = std::to_string(f);
            y += " WHEN (:QUANTIDADE <= X.FAIXA" + i + ") OR (X.FAIXA" + std::to_string(f + 1) + " IS NULL) THEN X." +
                 n + " + X.VLR_DESCONTO_FAIXA" + i;
        }
        y += " ELSE X." + n + " + X.VLR_DESCONTO_FAIXA6 END ELSE X." + n + "_ORIGINAL END " + n + ", ";
        fora += "Y." + n + " + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y." + n + " * Y.ACRESCIMO / 100, Y.PRECISAO))"
                " - DECODE(Y.LIMITE_DESCONTO, 0, 0, ROUND(Y." + n + " * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) " + n +
                ", ";
    }
    fora.resize(fora.size() - 2);
    return "SELECT " + fora +
           "  FROM (SELECT " + y +
           "X.ACRESCIMO, X.PRECISAO, X.LIMITE_DESCONTO, X.ORDEM"
           "          FROM (SELECT " + x +
           "I.FAIXA1, I.FAIXA2, I.FAIXA3, I.FAIXA4, I.FAIXA5, I.FAIXA6,"
           "                       NVL(I.VLR_DESCONTO_FAIXA, 0) VLR_DESCONTO_FAIXA,"
           "                       NVL(I.VLR_DESCONTO_FAIXA2, 0) VLR_DESCONTO_FAIXA2,"
           "                       NVL(I.VLR_DESCONTO_FAIXA3, 0) VLR_DESCONTO_FAIXA3,"
           "                       NVL(I.VLR_DESCONTO_FAIXA4, 0) VLR_DESCONTO_FAIXA4,"
           "                       NVL(I.VLR_DESCONTO_FAIXA5, 0) VLR_DESCONTO_FAIXA5,"
           "                       NVL(I.VLR_DESCONTO_FAIXA6, 0) VLR_DESCONTO_FAIXA6,"
           "                       (SELECT NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) FROM KORVA_VEN.TABELA_PRECO T"
           "                         WHERE T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO) VARIACAO_UNIDADE_VENDIDA,"
           "                       NVL(TC.ACRESCIMO, 0) ACRESCIMO, NVL(TC.PRECISAO, 0) PRECISAO,"
           "                       NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO,"
           "                       " + kOrdemDaCondicao + " ORDEM"
           "                  FROM KORVA_VEN.ITEM_PRECO I,"
           "                       (SELECT C.* FROM KORVA_VEN.TABELA_PRECO_CONDICAO C"
           "                         WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO) TC"
           "                 WHERE" + kItemDaCondicao +
           "                   AND TC.SEQUENCIAL_TABELA_PRECO(+) = I.SEQUENCIAL_TABELA_PRECO) X) Y"
           " ORDER BY Y.ORDEM";
}

// (tabela, produto, empresa, cliente, condicao, data, linha, regiao,
// representante, especie, secao, peso, quantidade_prevista, item, campanha):
// one row of the prices that bind the sale, none for a product the table
// does not hold.
oraemu::PipeRows PrecoTabela(oraemu::Engine& engine, oraemu::RoutineArgs& a) {
    oraemu::Params p{{"TABELA", Arg(a, 0, kPpl), false},        {"PRODUTO", Arg(a, 1, kPpl), false},
                     {"EMPRESA", rtl::Variant(NumPreco(Arg(a, 2, kPpl))), false},
                     {"CLIENTE", Arg(a, 3, kPpl), false},       {"CONDICAO", Arg(a, 4, kPpl), false},
                     {"DATA", Arg(a, 5, kPpl), false},          {"REPRESENTANTE", Arg(a, 8, kPpl), false},
                     {"ESPECIE", rtl::Variant(NumPreco(Arg(a, 9, kPpl))), false},
                     {"SECAO", rtl::Variant(NumPreco(Arg(a, 10, kPpl))), false},
                     // the weight or the quantity the sale reaches: where a release
                     // binds from and which quantity band prices it
                     {"QUANTIDADE", rtl::Variant(std::max(NumPreco(Arg(a, 11, kPpl)), NumPreco(Arg(a, 12, kPpl)))), false},
                     {"ITEM", rtl::Variant(NumPreco(Arg(a, 13, kPpl))), false},
                     {"CAMPANHA", rtl::Variant(NumPreco(Arg(a, 14, kPpl))), false}};
    oraemu::ExecResult item = engine.Execute(
        PrecosDoItem({{"NVL(I.VENDA_LIBERADA, 1)", "VENDA_LIBERADA"},
                      {"NVL(I.PRECO_MAXIMO, 0)", "PRECO_MAXIMO"},
                      {"CASE WHEN NVL(I.PRECO_PROMOCAO, 0) > 0"
                       "      AND NVL(I.DATA_INICIO_PROMOCAO, TRUNC(:DATA)) <= TRUNC(:DATA)"
                       "      AND NVL(I.DATA_FIM_PROMOCAO, TRUNC(:DATA)) >= TRUNC(:DATA)"
                       "     THEN I.PRECO_PROMOCAO ELSE 0 END",
                       "PRECO_PROMOCAO"},
                      {"(SELECT NVL(T.SEQUENCIAL_TABELA_BASE, 0) FROM KORVA_VEN.TABELA_PRECO T"
                       "  WHERE T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO)",
                       "TABELA_PRECO_BASE"}},
                     {{"NVL(I.PRECO, 0)", "PRECO_TABELA"},
                      {"NVL(I.PRECO_MINIMO_TABELA, NVL(I.PRECO_MINIMO, NVL(I.PRECO, 0)))", "PRECO_MINIMO_TABELA"},
                      {"NVL(I.PRECO_MINIMO, NVL(I.PRECO, 0))", "PRECO_MINIMO"}}),
        p);
    if (item.Rows.empty()) return {};
    // VENDA_LIBERADA, PRECO_MAXIMO, PRECO_PROMOCAO, TABELA_PRECO_BASE, then
    // the prices PRECO_TABELA, PRECO_MINIMO_TABELA and PRECO_MINIMO
    const std::vector<rtl::Variant>& ip = item.Rows[0];
    const double precoTabela = NumPreco(ip[4]);

    // A release in force for the customer, agent, table and product: the
    // one tied to this item before one for any item, the newest first.
    oraemu::ExecResult liberacao = engine.Execute(
        std::string("SELECT L.PRECO_LIBERADO, NVL(L.PESO_MINIMO_LIBERACAO, 0), NVL(L.VENDA_LIBERADA, 1)"
                    "  FROM KORVA_VEN.LIBERACAO_PRECO L"
                    " WHERE NVL(L.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA AND L.CODIGO_CLIENTE = :CLIENTE"
                    "   AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE AND L.SEQUENCIAL_TABELA_PRECO = :TABELA"
                    "   AND L.SEQUENCIAL_PRODUTO = :PRODUTO"
                    "   AND (L.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR L.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"
                    "   AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :ITEM)"
                    "   AND NVL(L.PESO_MINIMO_LIBERACAO, 0) <= :QUANTIDADE AND NVL(L.PRECO_LIBERADO, 0) > 0"
                    "   AND") +
            kLiberacaoEmVigor +
            " ORDER BY NVL2(L.SEQUENCIAL_ITEM_PEDIDO, 0, 1), L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC",
        p);
    const double precoLiberado = liberacao.Rows.empty() ? 0.0 : NumPreco(liberacao.Rows[0][0]);
    const double pesoMinimo = liberacao.Rows.empty() ? 0.0 : NumPreco(liberacao.Rows[0][1]);
    // A release that forces the sale sells the product the table bars.
    rtl::Variant vendaLiberada = ip[0];
    if (!liberacao.Rows.empty() && NumPreco(liberacao.Rows[0][2]) == 1) vendaLiberada = rtl::Variant(1.0);
    // A release lets the sale go down to its price: below the table's
    // minimum it is the minimum; above it, it lowers nothing (there it is a
    // ceiling over the table's maximum).
    rtl::Variant precoMinimo = ip[6];
    if (precoLiberado > 0 && precoLiberado < NumPreco(ip[6])) precoMinimo = rtl::Variant(precoLiberado);

    // The commercial agreement: the instruction discount of the most
    // specific discount condition, taken off the table price.
    oraemu::ExecResult acordo = engine.Execute(
        "SELECT NVL(DESCONTO_INSTRUCAO, 0) FROM KORVA_VEN.CONDICAO_DESCONTO"
        " WHERE NVL(CODIGO_EMPRESA, :EMPRESA) = :EMPRESA"
        "   AND NVL(CODIGO_REPRESENTANTE, :REPRESENTANTE) = :REPRESENTANTE"
        "   AND NVL(CODIGO_CLIENTE, :CLIENTE) = :CLIENTE"
        "   AND NVL(ID_ESPECIE_COBRANCA, :ESPECIE) = :ESPECIE"
        "   AND NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, :CONDICAO) = :CONDICAO"
        "   AND NVL(ID_SECAO_COMERCIAL, :SECAO) = :SECAO"
        " ORDER BY NVL2(CODIGO_CLIENTE, 1, 0) + NVL2(CODIGO_REPRESENTANTE, 1, 0) + NVL2(ID_ESPECIE_COBRANCA, 1, 0)"
        "        + NVL2(SEQUENCIAL_CONDICAO_PAGAMENTO, 1, 0) + NVL2(CODIGO_EMPRESA, 1, 0)"
        "        + NVL2(ID_SECAO_COMERCIAL, 1, 0) DESC, ID_CONDICAO_DESCONTO",
        p);
    const double descontoAcordo = NumPreco(PrimeiroPreco(acordo));
    rtl::Variant precoAcordo(0.0);
    if (descontoAcordo > 0 && precoTabela > 0) {
        oraemu::Params v{{"PRECO", rtl::Variant(precoTabela), false}, {"DESCONTO", rtl::Variant(descontoAcordo), false}};
        precoAcordo = PrimeiroPreco(engine.Execute("SELECT ROUND(:PRECO * (1 - :DESCONTO / 100), 4) FROM DUAL", v));
    }

    // The campaign's price of the product while the campaign is in force.
    rtl::Variant precoFifo(0.0);
    if (NumPreco(Arg(a, 14, kPpl)) > 0)
        precoFifo = PrimeiroPreco(engine.Execute(
            "SELECT NVL(CI.PRECO_FIFO, 0) FROM KORVA_VEN.CAMPANHA_FIFO C, KORVA_VEN.CAMPANHA_FIFO_ITEM CI"
            " WHERE C.ID_CAMPANHA_FIFO = :CAMPANHA AND CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO"
            "   AND CI.SEQUENCIAL_PRODUTO = :PRODUTO"
            "   AND NVL(C.DATA_VIGENCIA_INICIAL, TRUNC(:DATA)) <= TRUNC(:DATA)"
            "   AND NVL(C.DATA_VIGENCIA_FINAL, TRUNC(:DATA)) >= TRUNC(:DATA)",
            p));

    // The base table: its number, and the product's price there (no product
    // when the base table lacks it).
    const double tabelaBase = NumPreco(ip[3]);
    rtl::Variant numeroBase, produtoBase, precoBase(0.0);
    if (tabelaBase != 0) {
        oraemu::Params b{{"TABELA", rtl::Variant(tabelaBase), false}, {"PRODUTO", p[1].Value, false},
                         {"CONDICAO", p[4].Value, false}};
        numeroBase = PrimeiroPreco(
            engine.Execute("SELECT NUMERO_TABELA FROM KORVA_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA", b),
            rtl::Variant());
        oraemu::ExecResult base =
            engine.Execute(std::string("SELECT I.SEQUENCIAL_PRODUTO, NVL(I.PRECO, 0) FROM KORVA_VEN.ITEM_PRECO I WHERE") +
                               kItemDaCondicao + " ORDER BY " + kOrdemDaCondicao,
                           b);
        if (!base.Rows.empty()) {
            produtoBase = base.Rows[0][0];
            precoBase = base.Rows[0][1];
        }
    }

    return {{vendaLiberada, ip[4], ip[5], precoMinimo, ip[1], rtl::Variant(precoLiberado), precoAcordo, ip[2], precoFifo,
             rtl::Variant(pesoMinimo), rtl::Variant(tabelaBase), numeroBase, produtoBase, precoBase}};
}

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_TABELA_PRECO) {
    oraemu::RegisterPipelined("KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
                              {{"VENDA_LIBERADA", "NUMBER(1)"},
                               {"PRECO_TABELA", "NUMBER(15,4)"},
                               {"PRECO_MINIMO_TABELA", "NUMBER(15,4)"},
                               {"PRECO_MINIMO", "NUMBER(15,4)"},
                               {"PRECO_MAXIMO", "NUMBER(15,4)"},
                               {"PRECO_LIBERADO", "NUMBER(15,4)"},
                               {"PRECO_ACORDO", "NUMBER(15,4)"},
                               {"PRECO_PROMOCAO", "NUMBER(15,4)"},
                               {"PRECO_FIFO", "NUMBER(15,4)"},
                               {"PESO_MINIMO_NEGOCIADO", "NUMBER(15,3)"},
                               {"TABELA_PRECO_BASE", "NUMBER"},
                               {"NUMERO_TABELA_BASE", "VARCHAR2(20)"},
                               {"SEQUENCIAL_PRODUTO_BASE", "NUMBER"},
                               {"PRECO_BASE", "NUMBER(15,4)"}},
                              15, PrecoTabela);

    // (tabela, produto, linha, condicao, cliente, regiao): the product's
    // unit price in the table for the condition, 0 when the table does not
    // hold it.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "VALOR_UNITARIO_TABELA";
            // no quantity comes with it: a table by quantity prices it at 0, in the
            // first band whose limit it is within
            oraemu::Params p{{"TABELA", Arg(args, 0, kNome), false},
                             {"PRODUTO", Arg(args, 1, kNome), false},
                             {"CONDICAO", Arg(args, 3, kNome), false},
                             {"QUANTIDADE", rtl::Variant(0.0), false}};
            Arg(args, 5, kNome);  // all six are due, as in the database
            return PrimeiroPreco(engine.Execute(PrecosDoItem({}, {{"NVL(I.PRECO, 0)", "PRECO"}}), p));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
