#pragma once
// Helpers of the engine's tests: rows as text with numbers written exactly
// (the shortest form that gives the double back, so 0.30000000000000004
// shows as itself), and the Oracle error a statement raises.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "oraemu/Engine.h"
#include "rtl/DateTime.h"

namespace oratest {

inline std::string Exact(const rtl::Variant& v) {
    switch (v.Type()) {
        case rtl::VarType::Null:
        case rtl::VarType::Empty:
            return "NULL";
        case rtl::VarType::DateTime:
            return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", v.AsDateTime());
        case rtl::VarType::Double: {
            char buf[40];
            auto r = std::to_chars(buf, buf + sizeof buf, v.AsFloat());
            return std::string(buf, r.ptr) + "f";
        }
        default:
            return rtl::VarToStr(v);
    }
}

inline std::string Exact(const oraemu::ExecResult& r) {
    std::string s;
    for (size_t i = 0; i < r.Rows.size(); ++i) {
        if (i) s += ";";
        for (size_t j = 0; j < r.Rows[i].size(); ++j) s += (j ? "|" : "") + Exact(r.Rows[i][j]);
    }
    return s;
}

// The message of the Oracle error the statement raises, "" when it runs.
inline std::string ErrorOf(oraemu::Engine& db, const std::string& sql) {
    try {
        oraemu::Params none;
        db.Execute(sql, none);
    } catch (const oraemu::EOracleError& e) {
        return e.Message();
    }
    return "";
}

// The rows of one query as text.
inline std::string Q(oraemu::Engine& db, const std::string& sql) { return Exact(db.Execute(sql)); }

struct Case {
    const char* Sql;
    const char* Expected;  // rows, or the start of the error message ("ORA-...")
};

// Runs each statement and compares its rows, or the start of its error.
inline void Check(oraemu::Engine& db, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->Sql);
        std::string expected = c->Expected;
        try {
            oraemu::Params none;
            std::string got = Exact(db.Execute(c->Sql, none));
            EXPECT_EQ(got, expected) << db.Translate(c->Sql);
        } catch (const oraemu::EOracleError& e) {
            if (expected.rfind("ORA-", 0) == 0) EXPECT_EQ(e.Message().substr(0, expected.size()), expected);
            else ADD_FAILURE() << e.Message();
        }
    }
}

template <size_t N>
void Check(oraemu::Engine& db, const Case (&cases)[N]) {
    Check(db, cases, cases + N);
}

// An in-memory engine for user KORVA with the clock at 2024-03-15 10:30 and
// the fixture's script run.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(const char* script) : script_(script) {}
    void SetUp() override {
        rtl::FixClock(rtl::EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
        db = oraemu::Engine::Open(":memory:", "korva");
        db->ExecuteScript(script_);
    }
    void TearDown() override { rtl::SetClock(nullptr); }
    std::string Q(const std::string& sql) { return Exact(db->Execute(sql)); }
    std::unique_ptr<oraemu::Engine> db;

private:
    const char* script_;
};

}  // namespace oratest
