// Opening and walking a 100 000-row query through the dataset model,
// against the same walk in plain SQLite.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Fixed.h"
#include "Paired.h"
#include "db/db.h"
#include "oraemu/Engine.h"

namespace {

constexpr int kRows = 100000;

// With BENCH_ITERATIONS, callgrind's --toggle-collect='*::OpenAndWalk()' or
// '*::PlainWalk(*' counts the measured work alone.
using bench::Fixed;

// The page faults of the thread a walk takes on average after the first,
// set as a counter: memory given back at each close and faulted in again at
// the next open costs time that an instruction count does not show.
template <class F>
void CountFaults(benchmark::State& state, F walk) {
    auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return u.ru_minflt + u.ru_majflt;
    };
    long before = 0;
    bool first = true;
    for (auto _ : state) {
        walk();
        if (first) before = faults(), first = false;
    }
    if (state.iterations() > 1)
        state.counters["faults_per_walk"] = double(faults() - before) / double(state.iterations() - 1);
}

const char* const kCreate = "CREATE TABLE ITEM (ID NUMBER(10), NOME VARCHAR2(40), VALOR NUMBER(12,2))";

void Fill(const std::function<void(const std::string&)>& exec) {
    exec(kCreate);
    exec("BEGIN");
    for (int i = 0; i < kRows; ++i)
        exec("INSERT INTO ITEM VALUES (" + std::to_string(i) + ", 'Item " + std::to_string(i) + "', " +
             std::to_string(i % 1000) + ".25)");
    exec("COMMIT");
}

[[gnu::noinline]] void OpenAndWalk() {
    db::TQuery q;
    q.SetDatabaseName("Bench_Base");
    q.SQL().Add("SELECT ID, NOME, VALOR FROM ITEM");
    q.Open();
    db::TField& id = q.FieldByName("ID");
    db::TField& nome = q.FieldByName("NOME");
    db::TField& valor = q.FieldByName("VALOR");
    double sum = 0;
    size_t chars = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        sum += valor.AsFloat() + double(id.AsInteger());
        chars += nome.AsString().size();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
}

// The engine's connection holding Fill's rows, for OpenAndWalk's database.
std::shared_ptr<db::EngineConnection> EngineItems() {
    auto conn = db::EngineConnection::Open(":memory:", "KORVA");
    conn->Engine().Execute(kCreate);
    conn->Engine().StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        // the same rows as Fill's, through one cached statement
        oraemu::Params p = {{"I", i}, {"N", "Item " + std::to_string(i)}, {"V", i % 1000 + 0.25}};
        conn->Engine().Execute("INSERT INTO ITEM VALUES (:I, :N, :V)", p);
    }
    conn->Engine().Commit();
    return conn;
}

void BM_DataSetOpenAndWalk(benchmark::State& state) {
    db::TDatabase database("Bench_Base");
    database.SetHandle(EngineItems());
    // what an open dataset holds per row, beside the size of the values
    // themselves (two numbers of 8 bytes and the name's characters); on a
    // thread of its own, where no memory is kept from an earlier open
    std::thread([&] {
        auto inUse = [] {
            struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;  // small blocks and mapped ones
        };
        size_t before = inUse();
        db::TQuery q;
        q.SetDatabaseName("Bench_Base");
        q.SQL().Add("SELECT ID, NOME, VALOR FROM ITEM");
        q.Open();
        size_t held = inUse() - before;
        size_t values = 0;
        for (q.First(); !q.Eof(); q.Next()) values += 16 + q.FieldByName("NOME").AsString().size();
        state.counters["bytes_per_row"] = double(held) / kRows;
        state.counters["value_bytes_per_row"] = double(values) / kRows;
    }).join();
    CountFaults(state, OpenAndWalk);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DataSetOpenAndWalk)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// The same measure for rows of every kind of value: long texts, dates,
// Nulls in every other row and a NUMBER expression holding whole numbers
// and fractions.
void BM_DataSetMixedOpenAndWalk(benchmark::State& state) {
    auto conn = db::EngineConnection::Open(":memory:", "KORVA");
    conn->Engine().Execute("CREATE TABLE NOTA (ID NUMBER(10), DESCRICAO VARCHAR2(200), EMISSAO DATE, "
                           "DESCONTO NUMBER(12,2), QTD NUMBER(10))");
    conn->Engine().StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        oraemu::Params p = {{"I", i},
                            {"D", "Corte bovino congelado para exportação, lote " + std::to_string(i)},
                            {"E", rtl::TDateTime(45000 + i % 365 + 0.5)},
                            {"C", i % 2 ? rtl::Null : rtl::Variant(i % 100 + 0.5)},
                            {"Q", i % 7}};
        conn->Engine().Execute("INSERT INTO NOTA VALUES (:I, :D, :E, :C, :Q)", p);
    }
    conn->Engine().Commit();
    db::TDatabase database("Bench_Base");
    database.SetHandle(conn);
    const char* sql = "SELECT ID, DESCRICAO, EMISSAO, DESCONTO, QTD / 2 METADE FROM NOTA";
    auto walk = [&](auto&& each) {
        db::TQuery q;
        q.SetDatabaseName("Bench_Base");
        q.SQL().Add(sql);
        q.Open();
        std::vector<db::TField*> fields;
        for (int i = 0; i < q.FieldCount(); ++i) fields.push_back(&q.Fields(i));
        for (q.First(); !q.Eof(); q.Next())
            for (db::TField* f : fields) each(*f);
    };
    std::thread([&] {
        auto inUse = [] {
            struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;
        };
        size_t before = inUse();
        db::TQuery q;
        q.SetDatabaseName("Bench_Base");
        q.SQL().Add(sql);
        q.Open();
        size_t held = inUse() - before;
        size_t values = 0;
        for (q.First(); !q.Eof(); q.Next())
            for (int i = 0; i < q.FieldCount(); ++i) {
                db::TField& f = q.Fields(i);
                if (f.IsNull()) continue;
                values += f.DataType() == db::ftString ? f.AsString().size() : 8;
            }
        state.counters["bytes_per_row"] = double(held) / kRows;
        state.counters["value_bytes_per_row"] = double(values) / kRows;
    }).join();
    for (auto _ : state) {
        size_t chars = 0;
        double sum = 0;
        walk([&](db::TField& f) {
            if (f.DataType() == db::ftString) chars += f.AsString().size();
            else sum += f.AsFloat();
        });
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DataSetMixedOpenAndWalk)->Unit(benchmark::kMillisecond)->Apply(Fixed);

[[gnu::noinline]] void PlainWalk(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT ID, NOME, VALOR FROM ITEM", -1, &st, nullptr);
    double sum = 0;
    size_t chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sum += sqlite3_column_double(st, 2) + double(sqlite3_column_int64(st, 0));
        chars += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).size();
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
}

// A plain SQLite database holding Fill's rows, for PlainWalk.
sqlite3* PlainItems() {
    sqlite3* h = nullptr;
    // opened as the engine opens its own connection: a serialized one would
    // charge the floor a mutex call per column read that the engine never makes
    sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Fill([&](const std::string& sql) { sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr); });
    return h;
}

void BM_PlainSqliteWalk(benchmark::State& state) {
    sqlite3* h = PlainItems();
    CountFaults(state, [h] { PlainWalk(h); });
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainSqliteWalk)->Unit(benchmark::kMillisecond)->Apply(Fixed);

// The dataset's open and walk against the plain walk, timed in turn (Paired.h).
void BM_DataSetVsPlainWalk(benchmark::State& state) {
    db::TDatabase database("Bench_Base");
    database.SetHandle(EngineItems());
    sqlite3* h = PlainItems();
    bench::Paired(state, OpenAndWalk, [h] { PlainWalk(h); });
    sqlite3_close(h);
}
BENCHMARK(BM_DataSetVsPlainWalk)->Unit(benchmark::kMillisecond)->Apply(Fixed);

}  // namespace
