// The billing workspace at a plant's scale, on the generator's history: the
// loading-list search over 1 000 to 100 000 lists against the same
// translated SQL stepped by plain SQLite, and billing a list of 10 to 200
// orders of 20 items against plain SQLite writing the same rows; the order
// list of the newest list over the whole history against its plain SQL; the
// invoiced-notes screen's opening of a billed list of 30 orders.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Fixed.h"
#include "PlantData.h"
#include "billing/detail/ConsultaNotasFaturadas.h"
#include "billing/detail/ConsultaRomaneios.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "rtl/Variant.h"

namespace {

// With BENCH_ITERATIONS, callgrind's --toggle-collect='*BillList*' or
// '*::BM_PlainBillingWrites(benchmark::State&)' counts billing or its floor
// (the floor's first run also makes the history: take the difference of two
// counts). A pattern that also matches the floor's statement-running lambda
// toggles the count off inside every statement.
using bench::Fixed;

struct Plant {
    std::unique_ptr<oraemu::Engine> Db;
    plant::Sizes Sizes;
};

// One history per size, made once for the program.
Plant& History(int lists) {
    static std::map<int, Plant> made;
    auto [it, fresh] = made.try_emplace(lists);
    if (fresh) {
        it->second.Sizes = plant::Sizes{.Lists = lists, .OrdersPerList = 2, .ItemsPerOrder = 3, .ListsPerDay = 100};
        it->second.Db = erpdb::CreateDatabase(":memory:", "KORVA");
        plant::Seed(*it->second.Db, it->second.Sizes);
    }
    return it->second;
}

// The engine's translation of a statement prepared by SQLite itself; null
// (the benchmark skipped) when SQLite refuses it.
sqlite3_stmt* PreparePlain(benchmark::State& state, Plant& p, const std::string& oracleSql) {
    const std::string sql = p.Db->Translate(oracleSql);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(p.Db->Handle(), sql.c_str(), -1, &s, nullptr) == SQLITE_OK) return s;
    state.SkipWithError(sqlite3_errmsg(p.Db->Handle()));
    return nullptr;
}

const std::string& WorkspaceSql() {
    static const std::string sql = [] {
        std::string r;
        for (const std::string& l : billing_detail::LinhasRomaneios()) r += l + "\n";
        return r;
    }();
    return sql;
}

// The last two days (one billed, one to bill), every kind of list, all companies.
oraemu::Params SearchParams(const Plant& p) {
    const double last = plant::LastDay(p.Sizes);
    return {{"DATA_INICIAL", rtl::Variant(rtl::TDateTime(last - 1))},
            {"DATA_FINAL", rtl::Variant(rtl::TDateTime(last + 86399.0 / 86400))},
            {"CODIGO_EMPRESA", rtl::Variant(0)},
            {"PENDENTES", rtl::Variant(1)},
            {"APTOS", rtl::Variant(1)},
            {"FATURADOS", rtl::Variant(1)},
            {"AURORIZADOS", rtl::Variant(1)}};
}

void BM_WorkspaceSearch(benchmark::State& state) {
    Plant& p = History(int(state.range(0)));
    oraemu::Params params = SearchParams(p);
    size_t rows = 0;
    for (auto _ : state) {
        rows = p.Db->Execute(WorkspaceSql(), params).Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["lists_shown"] = double(rows);
}
BENCHMARK(BM_WorkspaceSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The engine's translation of the same statement, prepared once and stepped
// by SQLite itself; the binds in the order the translation numbers them.
void BM_PlainWorkspaceSearch(benchmark::State& state) {
    Plant& p = History(int(state.range(0)));
    sqlite3_stmt* s = PreparePlain(state, p, WorkspaceSql());
    if (!s) return;
    const double last = plant::LastDay(p.Sizes);
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_bind_double(s, 1, last - 1);
        sqlite3_bind_double(s, 2, last + 86399.0 / 86400);
        sqlite3_bind_int(s, 3, 0);
        for (int i = 4; i <= 7; ++i) sqlite3_bind_int(s, i, 1);
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) ++rows;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    state.counters["lists_shown"] = double(rows);
}
BENCHMARK(BM_PlainWorkspaceSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The billing workspace's order list ("Pedidos") of the newest loading list,
// as its screen writes it, over the whole history.
const std::string& OrderListSql() {
    static const std::string sql = plant::ScreenStatement(
        FAT_SOURCE_DIR "/src/billing/U_Faturamento_Consulta_Pedidos.cpp", "Q_Pedidos->SetDatabaseName");
    return sql;
}

constexpr int kItems = 20;

// The list the order list opens: a truck's 30 orders of 20 items, made once
// per history a month before its last day (outside the search's two days),
// whichever of the screen and its floor runs first.
rtl::Variant ListToOpen(Plant& p) {
    static std::map<const Plant*, rtl::Variant> made;
    rtl::Variant& lista = made[&p];
    if (lista.IsNullOrEmpty())
        lista = rtl::Variant(static_cast<long long>(plant::NewList(*p.Db, 1, plant::LastDay(p.Sizes) - 30, 30, kItems)));
    return lista;
}

// The screen's list opened once, its result let go: one run of the loop
// body, apart for callgrind's --toggle-collect='*OpenOrderList*'.
[[gnu::noinline]] size_t OpenOrderList(oraemu::Engine& db, oraemu::Params& params) {
    return db.Execute(OrderListSql(), params).Rows.size();
}

void BM_OrderList(benchmark::State& state) {
    Plant& p = History(int(state.range(0)));
    oraemu::Params params{{"SEQUENCIAL_ROMANEIO", ListToOpen(p)}};
    size_t rows = 0;
    for (auto _ : state) {
        rows = OpenOrderList(*p.Db, params);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["orders_shown"] = double(rows);
}
BENCHMARK(BM_OrderList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// Its translation stepped by SQLite itself, every bind the list's key
// (--toggle-collect='*StepPlainOrderList*').
[[gnu::noinline]] size_t StepPlainOrderList(sqlite3_stmt* s, double lista) {
    for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) sqlite3_bind_double(s, i, lista);
    size_t rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) ++rows;
    sqlite3_reset(s);
    return rows;
}

void BM_PlainOrderList(benchmark::State& state) {
    Plant& p = History(int(state.range(0)));
    sqlite3_stmt* s = PreparePlain(state, p, OrderListSql());
    if (!s) return;
    const double lista = ListToOpen(p).AsFloat();
    size_t rows = 0;
    for (auto _ : state) rows = StepPlainOrderList(s, lista);
    sqlite3_finalize(s);
    state.counters["orders_shown"] = double(rows);
}
BENCHMARK(BM_PlainOrderList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// The invoiced-notes screen opening a loading list: its list of notes (the
// statement the screen adds line by line) and the list's total, as it opens
// them; on a list of 30 orders billed a month before the last day (outside
// the workspace search's two days) in the 100 000-list history.
void BM_InvoicedNotes(benchmark::State& state) {
    Plant& p = History(int(state.range(0)));
    static std::map<int, rtl::Variant> billed;
    rtl::Variant& lista = billed[int(state.range(0))];
    if (lista.IsNullOrEmpty()) {
        lista = rtl::Variant(static_cast<long long>(plant::NewList(*p.Db, 1, plant::LastDay(p.Sizes) - 30, 30, kItems)));
        p.Db->StartTransaction();
        oraemu::Params args{{"L", lista}};
        p.Db->Execute("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:L); END;", args);
        p.Db->Commit();
    }
    static const std::string notas = [] {
        std::string sql;
        for (const std::string& l : notafaturada_detail::LinhasNotasFaturadas()) sql += l + "\n";
        return sql;
    }();
    static const std::string total = plant::ScreenStatement(FAT_SOURCE_DIR "/src/billing/U_nota_faturada.cpp", "\"Q_Total\",");
    oraemu::Params params{{"romaneio", lista}};
    size_t rows = 0;
    for (auto _ : state) {
        rows = p.Db->Execute(notas, params).Rows.size();
        benchmark::DoNotOptimize(p.Db->Execute(total, params).Rows.size());
    }
    state.counters["notes_shown"] = double(rows);
    if (rows != 30) state.SkipWithError("the billed list shows another number of notes");
}
BENCHMARK(BM_InvoicedNotes)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void BillList(oraemu::Engine& db, oraemu::Params& args) {
    db.StartTransaction();
    db.Execute("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:L); END;", args);
    db.Commit();
}

// Billing one new list of `orders` orders per iteration, on a 1 000-list history.
void BM_Billing(benchmark::State& state) {
    Plant& p = History(1000);
    const int orders = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t lista = plant::NewList(*p.Db, 1, plant::LastDay(p.Sizes), orders, kItems);
        oraemu::Params args{{"L", rtl::Variant(static_cast<long long>(lista))}};
        state.ResumeTiming();
        BillList(*p.Db, args);
    }
}
BENCHMARK(BM_Billing)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// The rows billing writes, with the columns it writes, by plain prepared
// statements: per order the invoice, per item its invoice item, box, tax
// codes and NF-e item, then the invoice's volumes, tax line, totals, title
// (with the creation columns its trigger fills) and the title's link, the
// NF-e record with its recipient, totals and key, the invoice's link to it
// and the order. The keys are the statements' own (no sequence is read).
void BM_PlainBillingWrites(benchmark::State& state) {
    Plant& p = History(1000);
    sqlite3* db = p.Db->Handle();
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
        return s;
    };
    sqlite3_stmt* nota = prepare(
        "INSERT INTO \"KORVA_MAT.NOTA_SAIDA\" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, ESPECIE, SERIE, SEQUENCIAL_PEDIDO,"
        " CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO, TIPO_FRETE, FRETE, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO,"
        " DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO)"
        " VALUES (?1, ?1, 'NFE', '1', ?2, 1, 10001, 1, NULL, 1, 'C', 0, ?3, 'A', 'G', 46000, 46000, 0, 0, 0, 0, 0)");
    sqlite3_stmt* item = prepare(
        "INSERT INTO \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
        " SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, PESO_BRUTO, VALOR_UNITARIO,"
        " TIPO_UNIDADE_MEDIDA, DESCONTO, SEQUENCIAL_CONTA_CORRENTE, VALOR_TOTAL)"
        " VALUES (?1, ?2, ?3, 1, 1, 10, 10.5, 8.5, 'P', 0, NULL, 85)");
    sqlite3_stmt* lote = prepare(
        "INSERT INTO \"KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE\" (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO,"
        " ID_ITEM_PEDIDO_LOTE, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO) VALUES (?1, ?1, ?2, '900001', 10, '1', NULL)");
    sqlite3_stmt* codigos = prepare(
        "UPDATE \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" SET CODIGO_SITUACAO_TRIBUTARIA = '000', CODIGO_NATUREZA_OPERACAO = 5101,"
        " ALIQUOTA_ICMS = 12, ALIQUOTA_REDUCAO = 0, ALIQUOTA_IPI = 0, VALOR_IPI = 0 WHERE ID_ITEM_SAIDA_PRODUTO = ?1");
    sqlite3_stmt* itemNfe = prepare(
        "INSERT INTO \"KORVA_NFE.ITEM_NOTA\" (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO,"
        " NCM, CFOP, UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, UNIDADE_TRIBUTAVEL,"
        " QUANTIDADE_TRIBUTAVEL, VALOR_UNITARIO_TRIBUTAVEL, INDICADOR_TOTAL, SITUACAO_ICMS, MODALIDADE_BC, BASE_ICMS,"
        " ALIQUOTA_ICMS, VALOR_ICMS, REDUCAO_BC, MODALIDADE_BC_ST, MVA_ST, BASE_ICMS_ST, ALIQUOTA_ICMS_ST,"
        " VALOR_ICMS_ST, ENQUADRAMENTO_IPI, CST_IPI, CST_PIS, CST_COFINS, SEQUENCIAL_ITEM_PEDIDO, UNIDADE_COMERCIAL,"
        " QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, PEDIDO_CLIENTE, ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE)"
        " VALUES (?1, ?2, 1, '1', 'PICANHA', '02013000', '5101', 'KG', 10, 8.5, 85, 'KG', 10, 8.5, 1, '000', 3, 85, 12,"
        " 10.2, 0, NULL, NULL, NULL, NULL, NULL, '999', '53', '06', '06', ?3, 'KG', 10, 8.5, 'S/N', NULL, NULL)");
    sqlite3_stmt* volumes = prepare(
        "UPDATE \"KORVA_MAT.NOTA_SAIDA\" SET QUANTIDADE_VOLUMES = 20, PESO_LIQUIDO = 200, PESO_BRUTO = 210,"
        " ESPECIE_VOLUMES = 'CAIXA', MARCA = 'KORVA' WHERE SEQUENCIAL_NOTA_SAIDA = ?1");
    sqlite3_stmt* trib = prepare(
        "INSERT INTO \"KORVA_FIS.TRIBUTACAO_SAIDA\" (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO,"
        " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (?1, 1, 1, 5101, 1700, 12, 204)");
    sqlite3_stmt* totais = prepare(
        "UPDATE \"KORVA_MAT.NOTA_SAIDA\" SET TOTAL_PRODUTOS = 1700, VALOR_TOTAL = 1700, CODIGO_NATUREZA_OPERACAO = 5101,"
        " DESCRICAO_NATUREZA_OPERACAO = 'VENDA' WHERE SEQUENCIAL_NOTA_SAIDA = ?1");
    sqlite3_stmt* titulo = prepare(
        "INSERT INTO \"KORVA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
        " NUMERO_TITULO, PARCELA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,"
        " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, VALOR_RECEBIDO, SITUACAO, ORIGEM,"
        " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_BANCO,"
        " SEQUENCIAL_CONTA_CORRENTE, USUARIO_CRIACAO, DATA_CRIACAO)"
        " VALUES (?1, 1, 1, '1-1', 1, 10001, 55, 1, 46000, 46030, 46030, 1700, 0, 'A', 'F', ?1, NULL,"
        " NULL, NULL, NULL, 'KORVA', 46000.5)");
    sqlite3_stmt* relacao = prepare(
        "INSERT INTO \"KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER\" (ID_RELACIONAMENTO_TITULO_RECEB,"
        " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (?1, ?1, ?2, ?1)");
    sqlite3_stmt* nfe = prepare(
        "INSERT INTO \"KORVA_NFE.NOTA_FISCAL\" (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, SERIE, ESPECIE, MODELO,"
        " SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL,"
        " VALOR_PRODUTOS, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, NATUREZA_OPERACAO, USUARIO_CRIACAO,"
        " DATA_CRIACAO, PLACA_VEICULO, UF_VEICULO, LACRE) VALUES (?1, ?1, 1, 1, 'NFE', '55', 'D', 1, 1, 'F', 46000,"
        " 46000, 1700, 1700, 200, 210, 20, 'VENDA', 'KORVA', 46000.5, 'ABC1D23', 'PR', '000123')");
    sqlite3_stmt* chave =
        prepare("UPDATE \"KORVA_MAT.NOTA_SAIDA\" SET ID_NOTA_FISCAL = ?1 WHERE SEQUENCIAL_NOTA_SAIDA = ?1");
    sqlite3_stmt* destinatario = prepare(
        "UPDATE \"KORVA_NFE.NOTA_FISCAL\" SET ID_ENTIDADE_DEST = 10001, NOME_DEST = 'CLIENTE 10001',"
        " CNPJ_CPF_DEST = '12345678000190', DEST_INDICADOR_IE = 1, INSCRICAO_ESTADUAL_DEST = '1234567890',"
        " LOGRADOURO_DEST = 'RUA A', NUMERO_DEST = '100', BAIRRO_DEST = 'CENTRO', CODIGO_MUNICIPIO_DEST = '4106902',"
        " MUNICIPIO_DEST = 'CURITIBA', UF_DEST = 'PR', CEP_DEST = '80000000', TELEFONE_DEST = '4133330000',"
        " DEST_EMAIL = NULL, MODALIDADE_FRETE = 0,"
        " ID_ENTIDADE_TRANSP = NULL, NOME_TRANSP = NULL, QUANTIDADE_VOLUMES = 20, ESPECIE_VOLUMES = 'CAIXA',"
        " PESO_LIQUIDO = 200, PESO_BRUTO = 210, TIPO_DOCUMENTO = 1, FINALIDADE_EMISSAO = 1, ORIGEM = 'F',"
        " CODIGO_NUMERICO = 12345678 WHERE ID_NOTA_FISCAL = ?1");
    sqlite3_stmt* totaisNfe = prepare(
        "UPDATE \"KORVA_NFE.NOTA_FISCAL\" SET VALOR_BASE_ICMS = 1700, VALOR_ICMS = 204, VALOR_BASE_ICMS_ST = 0,"
        " VALOR_ICMS_ST = 0, VALOR_PRODUTOS = 1700, VALOR_DESCONTO = 0, VALOR_TOTAL = 1700 WHERE ID_NOTA_FISCAL = ?1");
    sqlite3_stmt* acesso = prepare(
        "UPDATE \"KORVA_NFE.NOTA_FISCAL\" SET CHAVE_ACESSO = '41261212345678000190550010000000011123456780'"
        " WHERE ID_NOTA_FISCAL = ?1");
    sqlite3_stmt* pedido = prepare(
        "UPDATE \"KORVA_VEN.PEDIDO\" SET SITUACAO = 'F', DATA_FATURAMENTO = 46000 WHERE SEQUENCIAL_PEDIDO = ?1");
    sqlite3_stmt* const all[] = {nota,   item,     lote, codigos, itemNfe, volumes,      trib,      totais, titulo,
                                 relacao, nfe,     chave, destinatario, totaisNfe, acesso, pedido};
    for (sqlite3_stmt* s : all)
        if (!s) return;
    // a row not written would make the floor cheaper than billing's work;
    // the first refusal's message is kept, as later statements clear it
    std::string failed;
    auto run = [&](sqlite3_stmt* s, int64_t a, int64_t b = 0, int64_t c = 0) {
        sqlite3_bind_int64(s, 1, a);
        if (sqlite3_bind_parameter_count(s) > 1) sqlite3_bind_int64(s, 2, b);
        if (sqlite3_bind_parameter_count(s) > 2) sqlite3_bind_int64(s, 3, c);
        if (sqlite3_step(s) != SQLITE_DONE && failed.empty())
            failed = std::string(sqlite3_errmsg(db)) + " (" + sqlite3_sql(s) + ")";
        sqlite3_reset(s);
    };
    const int orders = int(state.range(0));
    // apart from the history's and billing's keys, and going on from the
    // program's earlier runs of this benchmark (whose rows are committed);
    // above whatever billing wrote when its runs come between this one's
    static int64_t key = 2000000000;
    for (const char* keys : {"SELECT MAX(SEQUENCIAL_NOTA_SAIDA) FROM \"KORVA_MAT.NOTA_SAIDA\"",
                             "SELECT MAX(ID_ITEM_SAIDA_PRODUTO) FROM \"KORVA_VEN.ITEM_SAIDA_PRODUTO\"",
                             "SELECT MAX(ID_ITEM_SAIDA_PRODUTO_LOTE) FROM \"KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE\"",
                             "SELECT MAX(ID_ITEM_NOTA) FROM \"KORVA_NFE.ITEM_NOTA\"",
                             "SELECT MAX(ID_NOTA_FISCAL) FROM \"KORVA_NFE.NOTA_FISCAL\"",
                             "SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM \"KORVA_FIN.TITULO_RECEBER\"",
                             "SELECT MAX(ID_RELACIONAMENTO_TITULO_RECEB) FROM \"KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER\""}) {
        sqlite3_stmt* s = prepare(keys);
        if (!s) return;
        if (sqlite3_step(s) == SQLITE_ROW) key = std::max<int64_t>(key, sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    }
    for (auto _ : state) {
        sqlite3_exec(db, "SAVEPOINT plain", nullptr, nullptr, nullptr);
        for (int o = 0; o < orders; ++o) {
            const int64_t n = ++key;
            run(nota, n, o + 1, 1);
            std::vector<int64_t> itens;
            for (int i = 0; i < kItems; ++i) {
                const int64_t it = ++key;
                itens.push_back(it);
                run(item, it, n, i + 1);
                run(lote, it, i + 1);
            }
            run(volumes, n);
            for (int64_t it : itens) run(codigos, it);
            run(trib, n);
            run(totais, n);
            run(titulo, n);
            run(relacao, n, o + 1);
            run(nfe, n);
            run(chave, n);
            run(destinatario, n);
            for (size_t i = 0; i < itens.size(); ++i) run(itemNfe, itens[i], n, int64_t(i + 1));
            run(totaisNfe, n);
            run(acesso, n);
            run(pedido, o + 1);
        }
        sqlite3_exec(db, "RELEASE plain", nullptr, nullptr, nullptr);
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    for (sqlite3_stmt* s : all) sqlite3_finalize(s);
}
BENCHMARK(BM_PlainBillingWrites)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Apply(Fixed);

}  // namespace
