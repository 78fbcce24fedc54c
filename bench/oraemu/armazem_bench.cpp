// The check of a warehouse's reception file as the load's screen runs it on
// the ERP database: each line validated by the stored routine and written to
// the work table, then each order and product's totals validated. The file
// of 2 000 lines must cost about four times the file of 500 (linear), where
// each line's check used to count the whole work table again.
#include <benchmark/benchmark.h>

#include <string>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"

namespace {

// Load 7001 with two orders (7101: product 123, 7102: product 45) and the
// warehouse's layout of five fields, 34 columns a line.
std::unique_ptr<oraemu::Engine> Banco() {
    auto e = erpdb::CreateDatabase(":memory:", "KORVA");
    e->ExecuteScript(
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 123, 'PICANHA');\n"
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 45, 'COSTELA');\n"
        "INSERT INTO KORVA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, ID_LAYOUT_INTEGRACAO_RET_FAT)"
        " VALUES (5, 'ARMAZEM PORTO', 4, 8);\n"
        "INSERT INTO KORVA_VEN.LAYOUT_IMP (ID_LAYOUT_IMP, DESCRICAO) VALUES (8, 'RETORNO ARMAZEM');\n"
        "INSERT INTO KORVA_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_IMP) VALUES (80, 8);\n"
        "INSERT INTO KORVA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO)"
        " VALUES (801, 80, 'SEQUENCIAL_PEDIDO', 1, 7);\n"
        "INSERT INTO KORVA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, TAMANHO)"
        " VALUES (802, 80, 'CODIGO_PRODUTO', 8, 27);\n"
        "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, ID_ARMAZEM_EXPORTACAO)"
        " VALUES (7001, 1, 'A', 5);\n"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO)"
        " VALUES (7101, 7101, 1, 'A', 7001);\n"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO)"
        " VALUES (7102, 7102, 1, 'A', 7001);\n"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)"
        " VALUES (7201, 7101, 1, 5000);\n"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)"
        " VALUES (7202, 7102, 2, 5000);\n");
    return e;
}

constexpr const char* kValida =
    "BEGIN\n"
    "  KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(:p_sequencial_romaneio, :p_sequencial_pedido,\n"
    "    :p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso, :p_codigo_barras, :p_linha,\n"
    "    :p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota, :p_peso_nota, :p_valida_totais,\n"
    "    :p_valida_total_geral);\n"
    "END;";
constexpr const char* kInsere =
    "INSERT INTO KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, UNIDADE, PESO, CODIGO_BARRAS,"
    " CARGA, SEQUENCIAL_PEDIDO, LINHA_ENTREGA) VALUES (:CODIGO_PRODUTO, :QUANTIDADE, :UNIDADE, :PESO,"
    " :CODIGO_BARRAS, :CARGA, :SEQUENCIAL_PEDIDO, :LINHA_ENTREGA)";

oraemu::Params Valida(double pedido, const std::string& produto, const std::string& barras, int linha, int totais) {
    auto v = [](auto x) { return rtl::Variant(x); };
    return {{"p_sequencial_romaneio", v(7001.0)}, {"p_sequencial_pedido", v(pedido)},
            {"p_quantidade_caracteres", v(34LL)}, {"p_codigo_produto", v(produto)},
            {"p_quantidade", v(1.0)},             {"p_peso", v(10.5)},
            {"p_codigo_barras", v(barras)},       {"p_linha", v(std::to_string(linha))},
            {"p_quantidade_expedido", v(0.0)},    {"p_quantidade_peso", v(0.0)},
            {"p_quantidade_nota", v(0.0)},        {"p_peso_nota", v(0.0)},
            {"p_valida_totais", v(double(totais))}, {"p_valida_total_geral", v(double(totais))}};
}

void BM_ValidaArquivoRemessa(benchmark::State& state) {
    auto e = Banco();
    const int linhas = int(state.range(0));
    for (auto _ : state) {
        e->StartTransaction();
        for (int i = 1; i <= linhas; ++i) {
            const double pedido = i % 2 ? 7101 : 7102;
            const std::string produto = i % 2 ? "123" : "45";
            const std::string barras = "CX" + std::to_string(100000 + i);
            oraemu::Params v = Valida(pedido, produto, barras, i, 0);
            e->Execute(kValida, v);
            oraemu::Params t{{"CODIGO_PRODUTO", rtl::Variant(produto)},
                             {"QUANTIDADE", rtl::Variant(1.0)},          {"UNIDADE", rtl::Variant(std::string())},
                             {"PESO", rtl::Variant(10.5)},              {"CODIGO_BARRAS", rtl::Variant(barras)},
                             {"CARGA", rtl::Variant(std::string())},     {"SEQUENCIAL_PEDIDO", rtl::Variant(std::to_string(int(pedido)))},
                             {"LINHA_ENTREGA", rtl::Variant(std::string())}};
            e->Execute(kInsere, t);
        }
        for (const auto& [pedido, produto] : {std::pair{7101.0, "123"}, std::pair{7102.0, "45"}}) {
            oraemu::Params v = Valida(pedido, produto, " ", 0, 1);
            e->Execute(kValida, v);
        }
        e->Rollback();
    }
    state.counters["lines"] = linhas;
}
BENCHMARK(BM_ValidaArquivoRemessa)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
