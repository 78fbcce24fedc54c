// Translate-and-run through the engine against plain SQLite on the same
// statements: with the translation cache (the text repeats) and without it
// (every text is new).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "oraemu/Engine.h"

namespace {

const char* kOracle =
    "SELECT c.CODIGO, NVL(c.NOME, 'x') NOME, p.VALOR FROM KORVA.CLIENTE c, KORVA_VEN.PEDIDO p "
    "WHERE c.CODIGO = p.CLIENTE(+) AND c.CODIGO = :COD";
const char* kSqlite =
    "SELECT c.CODIGO, coalesce(c.NOME, 'x') AS NOME, p.VALOR FROM \"KORVA.CLIENTE\" c LEFT JOIN "
    "\"KORVA_VEN.PEDIDO\" p ON c.CODIGO = p.CLIENTE WHERE c.CODIGO = ?1";

std::unique_ptr<oraemu::Engine> MakeDb() {
    auto db = oraemu::Engine::Open(":memory:", "korva");
    db->ExecuteScript(
        "CREATE TABLE KORVA.CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40));"
        "CREATE TABLE KORVA_VEN.PEDIDO (NUMERO NUMBER(10) PRIMARY KEY, CLIENTE NUMBER(10), VALOR NUMBER(15,2));"
        "CREATE INDEX KORVA_VEN.IX_PEDIDO_CLIENTE ON KORVA_VEN.PEDIDO (CLIENTE);");
    db->StartTransaction();
    for (int i = 1; i <= 1000; ++i) {
        oraemu::Params p = {{"I", i}, {"N", "Cliente " + std::to_string(i)}};
        db->Execute("INSERT INTO KORVA.CLIENTE VALUES (:I, :N)", p);
        db->Execute("INSERT INTO KORVA_VEN.PEDIDO VALUES (:I, :I, :I * 1.5)", p);
    }
    db->Commit();
    return db;
}

void BM_EngineCached(benchmark::State& state) {
    auto db = MakeDb();
    int i = 0;
    for (auto _ : state) {
        oraemu::Params p = {{"COD", 1 + (i++ % 1000)}};
        benchmark::DoNotOptimize(db->Execute(kOracle, p));
    }
}
BENCHMARK(BM_EngineCached);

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
BENCHMARK(BM_EngineUncached);

void BM_TranslateOnly(benchmark::State& state) {
    auto db = MakeDb();
    for (auto _ : state) benchmark::DoNotOptimize(db->Translate(kOracle));
}
BENCHMARK(BM_TranslateOnly);

void RunPlain(benchmark::State& state, bool reuse) {
    auto db = MakeDb();
    sqlite3* h = db->Handle();
    sqlite3_stmt* st = nullptr;
    if (reuse) sqlite3_prepare_v2(h, kSqlite, -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        if (!reuse) sqlite3_prepare_v2(h, kSqlite, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 1 + (i++ % 1000));
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
            benchmark::DoNotOptimize(sqlite3_column_double(st, 2));
        }
        sqlite3_reset(st);
        if (!reuse) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
    sqlite3_finalize(st);
}

void BM_PlainSqlitePrepared(benchmark::State& state) { RunPlain(state, true); }
BENCHMARK(BM_PlainSqlitePrepared);

void BM_PlainSqliteReprepared(benchmark::State& state) { RunPlain(state, false); }
BENCHMARK(BM_PlainSqliteReprepared);

}  // namespace
