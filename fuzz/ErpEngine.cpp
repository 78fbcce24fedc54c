#include "ErpEngine.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "erpdb/ErpDb.h"
#include "rtl/DateTime.h"

namespace fuzz {

namespace {

// The demo data of the source tree, in name order, as scripts/demo loads it.
void LoadDemo(oraemu::Engine& e) {
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(FAT_SOURCE_DIR "/src/erpdb/demo"))
        if (f.path().extension() == ".sql") files.push_back(f.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        e.ExecuteScript(text.str());
    }
}

}  // namespace

ErpEngine::ErpEngine() {
    // SYSDATE is fixed, so that an input behaves the same on every run
    rtl::FixClock(rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0));
    template_ = erpdb::CreateDatabase(":memory:", "KORVA");
    LoadDemo(*template_);
    Fresh();
}

void ErpEngine::Fresh() {
    engine_.reset();
    engine_ = oraemu::Engine::Open(":memory:", "KORVA");
    sqlite3_backup* b = sqlite3_backup_init(engine_->Handle(), "main", template_->Handle(), "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    // a runaway block stops well before libFuzzer's time-out
    engine_->SetBlockBudget({50000, std::chrono::milliseconds(2000)});
    session_ = engine_->GetSession();
}

void ErpEngine::Run(std::string_view sql) {
    // the caches of a long run hold what rolled-back DDL created: start over now and then
    if (++runs_ % 2000 == 0) Fresh();
    oraemu::Params params{{"A", rtl::Variant(42LL)},
                          {"B", rtl::Variant(std::string("Frigorífico"))},
                          {"C", rtl::Variant(1.5)},
                          {"D", rtl::Variant(rtl::EncodeDate(2026, 2, 28))},
                          {"R", rtl::Null, true}};
    engine_->StartTransaction();
    try {
        engine_->Execute(sql, params);
    } catch (const oraemu::EOracleError&) {
    }
    bool ended = !engine_->InTransaction();
    engine_->Rollback();
    engine_->GetSession() = session_;
    if (ended) Fresh();
}

}  // namespace fuzz
