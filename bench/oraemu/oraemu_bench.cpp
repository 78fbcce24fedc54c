// Translate-and-run through the engine against plain SQLite on the same
// statements: with the translation cache (the text repeats) and without it
// (every text is new), and a query that computes amounts, where the engine's
// decimal arithmetic takes the place of SQLite's binary one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Fixed.h"
#include "Paired.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"

namespace {

using bench::Fixed;
#define ORA_BENCHMARK(fn) BENCHMARK(fn)->Apply(Fixed)

const char* kOracle =
    "SELECT c.CODIGO, NVL(c.NOME, 'x') NOME, p.VALOR FROM KORVA.CLIENTE c, KORVA_VEN.PEDIDO p "
    "WHERE c.CODIGO = p.CLIENTE(+) AND c.CODIGO = :COD";
const char* kSqlite =
    "SELECT c.CODIGO, coalesce(c.NOME, 'x') AS NOME, p.VALOR FROM \"KORVA.CLIENTE\" c LEFT JOIN "
    "\"KORVA_VEN.PEDIDO\" p ON c.CODIGO = p.CLIENTE WHERE c.CODIGO = ?1";

// Fifty items of one order: totals, a rate, a rounding and a difference per row.
const char* kOracleArith =
    "SELECT i.ITEM, i.PRECO * i.QUANTIDADE TOTAL, ROUND(i.PRECO * i.QUANTIDADE * 1.05, 2) COM_TAXA, "
    "i.PRECO - i.DESCONTO LIQUIDO, i.QUANTIDADE / 3 TERCO FROM KORVA_VEN.ITEM_PEDIDO i WHERE i.PEDIDO = :PED";
const char* kSqliteArith =
    "SELECT i.ITEM, i.PRECO * i.QUANTIDADE AS TOTAL, round(i.PRECO * i.QUANTIDADE * 1.05, 2) AS COM_TAXA, "
    "i.PRECO - i.DESCONTO AS LIQUIDO, i.QUANTIDADE / 3.0 AS TERCO FROM \"KORVA_VEN.ITEM_PEDIDO\" i WHERE i.PEDIDO = ?1";

// The sums of one order's fifty items.
const char* kOracleSum =
    "SELECT SUM(i.PRECO * i.QUANTIDADE), SUM(i.PRECO - i.DESCONTO), AVG(i.PRECO) FROM KORVA_VEN.ITEM_PEDIDO i "
    "WHERE i.PEDIDO = :PED";
const char* kSqliteSum =
    "SELECT sum(i.PRECO * i.QUANTIDADE), sum(i.PRECO - i.DESCONTO), avg(i.PRECO) FROM \"KORVA_VEN.ITEM_PEDIDO\" i "
    "WHERE i.PEDIDO = ?1";

std::unique_ptr<oraemu::Engine> MakeDb() {
    auto db = oraemu::Engine::Open(":memory:", "korva");
    db->ExecuteScript(
        "CREATE TABLE KORVA.CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40));"
        "CREATE TABLE KORVA_VEN.PEDIDO (NUMERO NUMBER(10) PRIMARY KEY, CLIENTE NUMBER(10), VALOR NUMBER(15,2));"
        "CREATE INDEX KORVA_VEN.IX_PEDIDO_CLIENTE ON KORVA_VEN.PEDIDO (CLIENTE);"
        "CREATE TABLE KORVA_VEN.ITEM_PEDIDO (PEDIDO NUMBER(10), ITEM NUMBER(5), PRECO NUMBER(15,4), "
        "QUANTIDADE NUMBER(15,3), DESCONTO NUMBER(15,2), PRIMARY KEY (PEDIDO, ITEM));");
    db->StartTransaction();
    for (int i = 1; i <= 1000; ++i) {
        oraemu::Params p = {{"I", i}, {"N", "Cliente " + std::to_string(i)}};
        db->Execute("INSERT INTO KORVA.CLIENTE VALUES (:I, :N)", p);
        db->Execute("INSERT INTO KORVA_VEN.PEDIDO VALUES (:I, :I, :I * 1.5)", p);
    }
    for (int o = 1; o <= 100; ++o)
        for (int it = 1; it <= 50; ++it) {
            oraemu::Params p = {{"O", o},
                                {"I", it},
                                {"P", 10.0 + (o * 37 + it * 11) % 1000 / 100.0},
                                {"Q", 1.0 + (o + it * 7) % 200 / 10.0},
                                {"D", (o * it) % 50 / 100.0}};
            db->Execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (:O, :I, :P, :Q, :D)", p);
        }
    db->Commit();
    return db;
}

// The parameters are kept from run to run and given a new value, as a
// dataset's statement keeps them.
void BM_EngineCached(benchmark::State& state) {
    auto db = MakeDb();
    int i = 0;
    oraemu::Params p = {{"COD", 0}};
    for (auto _ : state) {
        p[0].Value = rtl::Variant(1 + (i++ % 1000));
        benchmark::DoNotOptimize(db->Execute(kOracle, p));
    }
}
ORA_BENCHMARK(BM_EngineCached);

void BM_EngineUncached(benchmark::State& state) {
    auto db = MakeDb();
    int i = 0;
    for (auto _ : state) {
        // a new text each time: translated and prepared again
        std::string sql = std::string(kOracle) + " /* " + std::to_string(i) + " */";
        oraemu::Params p = {{"COD", 1 + (i++ % 1000)}};
        benchmark::DoNotOptimize(db->Execute(sql, p));
    }
}
ORA_BENCHMARK(BM_EngineUncached);

void BM_TranslateOnly(benchmark::State& state) {
    auto db = MakeDb();
    for (auto _ : state) benchmark::DoNotOptimize(db->Translate(kOracle));
}
ORA_BENCHMARK(BM_TranslateOnly);

// The billing workspace's loading-list query (a copy kept here, so that the
// figure stays comparable), translated against the ERP schema.
void BM_TranslateWorkspace(benchmark::State& state) {
    std::ifstream in(ORA_BENCH_DIR "/workspace_query.sql", std::ios::binary);
    std::string sql((std::istreambuf_iterator<char>(in)), {});
    if (sql.empty()) {
        state.SkipWithError("workspace_query.sql not found");
        return;
    }
    auto db = erpdb::CreateDatabase(":memory:", "KORVA");
    for (auto _ : state) benchmark::DoNotOptimize(db->Translate(sql));
}
ORA_BENCHMARK(BM_TranslateWorkspace);

void RunEngine(benchmark::State& state, const char* sql, const char* param, int modulo) {
    auto db = MakeDb();
    int i = 0;
    for (auto _ : state) {
        oraemu::Params p = {{param, 1 + (i++ % modulo)}};
        benchmark::DoNotOptimize(db->Execute(sql, p));
    }
}

void BM_EngineArithmetic(benchmark::State& state) { RunEngine(state, kOracleArith, "PED", 100); }
ORA_BENCHMARK(BM_EngineArithmetic);

void BM_EngineSums(benchmark::State& state) { RunEngine(state, kOracleSum, "PED", 100); }
ORA_BENCHMARK(BM_EngineSums);

// One run of a prepared statement with its bind `value`, every cell read.
[[gnu::always_inline]] inline void StepAll(sqlite3_stmt* st, int value) {
    sqlite3_bind_int(st, 1, value);
    int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            else benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        }
    sqlite3_reset(st);
}

// Plain SQLite on the same connection, reading every column as the engine does.
void RunPlain(benchmark::State& state, const char* sql, int modulo, bool reuse) {
    auto db = MakeDb();
    sqlite3* h = db->Handle();
    sqlite3_stmt* st = nullptr;
    if (reuse) sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        if (!reuse) sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        StepAll(st, 1 + (i++ % modulo));
        if (!reuse) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
    sqlite3_finalize(st);
}

void BM_PlainSqlitePrepared(benchmark::State& state) { RunPlain(state, kSqlite, 1000, true); }
ORA_BENCHMARK(BM_PlainSqlitePrepared);

// The cached statement against the prepared one, timed in turn (Paired.h),
// a thousand runs of each at a time, each on a database of its own as the
// two benchmarks above have.
void BM_EngineCachedVsPrepared(benchmark::State& state) {
    auto db = MakeDb();
    auto plain = MakeDb();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(plain->Handle(), kSqlite, -1, &st, nullptr);
    oraemu::Params p = {{"COD", 0}};
    int i = 0, j = 0;
    bench::Paired(
        state,
        [&] {
            for (int k = 0; k < 1000; ++k) {
                p[0].Value = rtl::Variant(1 + (i++ % 1000));
                benchmark::DoNotOptimize(db->Execute(kOracle, p));
            }
        },
        [&] {
            for (int k = 0; k < 1000; ++k) StepAll(st, 1 + (j++ % 1000));
        });
    sqlite3_finalize(st);
}
ORA_BENCHMARK(BM_EngineCachedVsPrepared);

void BM_PlainSqliteReprepared(benchmark::State& state) { RunPlain(state, kSqlite, 1000, false); }
ORA_BENCHMARK(BM_PlainSqliteReprepared);

void BM_PlainSqliteArithmetic(benchmark::State& state) { RunPlain(state, kSqliteArith, 100, true); }
ORA_BENCHMARK(BM_PlainSqliteArithmetic);

void BM_PlainSqliteSums(benchmark::State& state) { RunPlain(state, kSqliteSum, 100, true); }
ORA_BENCHMARK(BM_PlainSqliteSums);

}  // namespace
