// The billing workspace at a plant's scale, on the generator's history: the
// loading-list search over 1 000 to 100 000 lists against the same
// translated SQL stepped by plain SQLite, and billing a list of 10 to 200
// orders of 20 items against plain SQLite writing the same rows; the order
// list of the newest list over the whole history against its plain SQL; the
// invoiced-notes screen's opening of a billed list of 30 orders.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "PlantData.h"
#include "billing/detail/ConsultaNotasFaturadas.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "rtl/Variant.h"

namespace {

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
    static const std::string sql =
        plant::ScreenStatement(FAT_SOURCE_DIR "/src/billing/U_Faturamento_Pesquisa.cpp", "LinhasConsulta(Q_Romaneio, {");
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

rtl::Variant NewestList(Plant& p) {
    return p.Db->Execute("SELECT MAX(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO").Rows[0][0];
}

void BM_OrderList(benchmark::State& state) {
    Plant& p = History(int(state.range(0)));
    oraemu::Params params{{"SEQUENCIAL_ROMANEIO", NewestList(p)}};
    size_t rows = 0;
    for (auto _ : state) {
        rows = p.Db->Execute(OrderListSql(), params).Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["orders_shown"] = double(rows);
}
BENCHMARK(BM_OrderList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Its translation stepped by SQLite itself, every bind the list's key.
void BM_PlainOrderList(benchmark::State& state) {
    Plant& p = History(int(state.range(0)));
    sqlite3_stmt* s = PreparePlain(state, p, OrderListSql());
    if (!s) return;
    const double lista = NewestList(p).AsFloat();
    size_t rows = 0;
    for (auto _ : state) {
        for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) sqlite3_bind_double(s, i, lista);
        rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) ++rows;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    state.counters["orders_shown"] = double(rows);
}
BENCHMARK(BM_PlainOrderList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

constexpr int kItems = 20;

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

// Billing one new list of `orders` orders per iteration, on a 1 000-list history.
void BM_Billing(benchmark::State& state) {
    Plant& p = History(1000);
    const int orders = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t lista = plant::NewList(*p.Db, 1, plant::LastDay(p.Sizes), orders, kItems);
        oraemu::Params args{{"L", rtl::Variant(static_cast<long long>(lista))}};
        state.ResumeTiming();
        p.Db->StartTransaction();
        p.Db->Execute("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:L); END;", args);
        p.Db->Commit();
    }
}
BENCHMARK(BM_Billing)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The rows billing writes, written by plain prepared statements: per order an
// invoice, its NF-e record, a title and a tax line, per item an invoice item
// and its box, and the updates of the item's tax code, the invoice's totals
// and key, and the order.
void BM_PlainBillingWrites(benchmark::State& state) {
    Plant& p = History(1000);
    sqlite3* db = p.Db->Handle();
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* nota = prepare(
        "INSERT INTO \"KORVA_MAT.NOTA_SAIDA\" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
        "SEQUENCIAL_ROMANEIO, SITUACAO, DATA_EMISSAO) VALUES (?1, ?1, ?2, 1, ?3, 'G', 46000)");
    sqlite3_stmt* item = prepare(
        "INSERT INTO \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, VALOR_UNITARIO, VALOR_TOTAL) VALUES (?1, ?2, ?3, 1, 10, 8.5, 85)");
    sqlite3_stmt* lote = prepare(
        "INSERT INTO \"KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE\" (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO) "
        "VALUES (?1, ?1, 10)");
    sqlite3_stmt* cfop = prepare(
        "UPDATE \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" SET CODIGO_NATUREZA_OPERACAO = 5101 WHERE ID_ITEM_SAIDA_PRODUTO = ?1");
    sqlite3_stmt* trib = prepare(
        "INSERT INTO \"KORVA_FIS.TRIBUTACAO_SAIDA\" (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
        "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO) VALUES (?1, 1, 0, 1700)");
    sqlite3_stmt* titulo = prepare(
        "INSERT INTO \"KORVA_FIN.TITULO_RECEBER\" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (?1, 1, ?1)");
    sqlite3_stmt* nfe = prepare(
        "INSERT INTO \"KORVA_NFE.NOTA_FISCAL\" (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, VALOR_TOTAL) "
        "VALUES (?1, ?1, 1, 1700)");
    sqlite3_stmt* totais = prepare(
        "UPDATE \"KORVA_MAT.NOTA_SAIDA\" SET VALOR_TOTAL = 1700, PESO_LIQUIDO = 200 WHERE SEQUENCIAL_NOTA_SAIDA = ?1");
    sqlite3_stmt* chave =
        prepare("UPDATE \"KORVA_MAT.NOTA_SAIDA\" SET ID_NOTA_FISCAL = ?1 WHERE SEQUENCIAL_NOTA_SAIDA = ?1");
    sqlite3_stmt* pedido =
        prepare("UPDATE \"KORVA_VEN.PEDIDO\" SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ?1");
    auto run = [](sqlite3_stmt* s, int64_t a, int64_t b = 0, int64_t c = 0) {
        sqlite3_bind_int64(s, 1, a);
        if (sqlite3_bind_parameter_count(s) > 1) sqlite3_bind_int64(s, 2, b);
        if (sqlite3_bind_parameter_count(s) > 2) sqlite3_bind_int64(s, 3, c);
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    const int orders = int(state.range(0));
    int64_t key = 2000000000;  // apart from the history's and billing's keys
    for (auto _ : state) {
        sqlite3_exec(db, "SAVEPOINT plain", nullptr, nullptr, nullptr);
        for (int o = 0; o < orders; ++o) {
            const int64_t n = ++key;
            run(nota, n, o + 1, 1);
            for (int i = 0; i < kItems; ++i) {
                const int64_t it = ++key;
                run(item, it, n, i + 1);
                run(lote, it);
                run(cfop, it);
            }
            run(trib, n);
            run(totais, n);
            run(titulo, n);
            run(nfe, n);
            run(chave, n);
            run(pedido, o + 1);
        }
        sqlite3_exec(db, "RELEASE plain", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* s : {nota, item, lote, cfop, trib, titulo, nfe, totais, chave, pedido}) sqlite3_finalize(s);
}
BENCHMARK(BM_PlainBillingWrites)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
