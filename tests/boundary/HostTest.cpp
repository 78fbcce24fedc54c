// fat-host as a process: bad input is one line on standard error, exit
// status 2 and nothing written.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"

namespace {

// ctest runs each test in a process of its own, in parallel: file names
// carry the process id so two tests never share one.
std::string TempFile(const std::string& name) {
    return ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
}

struct HostRun {
    int status;
    std::string err;
};

HostRun Host(const std::string& args) {
    std::string errFile = TempFile("fat-host-err.txt");
    std::string cmd = std::string(FAT_HOST_PATH) + " --headless " + args + " 2>" + errFile + " >/dev/null";
    int rc = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, err};
}

class FatHost : public ::testing::Test {
protected:
    void SetUp() override {
        db = TempFile("fat-host-test.db");
        std::filesystem::remove(db);
        erpdb::CreateDatabase(db, "KORVA");
    }
    void TearDown() override { std::filesystem::remove(db); }
    long SessionRows() {
        auto e = erpdb::OpenDatabase(db, "KORVA");
        return long(e->Execute("select count(*) from korva.korva_session").Rows[0][0].AsInteger());
    }
    std::string db;
};

TEST_F(FatHost, RunsTheWorkspaceAndLeavesNoSessionRows) {
    HostRun r = Host("--db " + db + " --company 2 --language 3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Faturamento de Saída"), std::string::npos) << r.err;
    EXPECT_EQ(SessionRows(), 0);
}

TEST_F(FatHost, OpensTheBankRegistryOnItsOwn) {
    HostRun r = Host("--db " + db + " --open ex_cadastro_banco");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\"Banco\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Faturamento de Saída"), std::string::npos) << r.err;
    EXPECT_EQ(SessionRows(), 0);
}

TEST_F(FatHost, BadInputIsOneLineAndExitTwo) {
    std::string missing = TempFile("fat-host-missing.db");
    std::string noTable = TempFile("fat-host-notable.db");
    std::filesystem::remove(noTable);
    oraemu::Engine::Open(noTable, "KORVA")->Execute("create table x (a number)");
    struct Case {
        std::string args, says;
    };
    for (const Case& c : {Case{"--db " + missing, "not found"}, Case{"--db " + noTable, "KORVA_SESSION"},
                          Case{"--db " + db + " --print ex_nao_existe", "unknown export ex_nao_existe"},
                          Case{"--db " + db + " --open ex_nao_existe",
                               "unknown screen ex_nao_existe; the module's screens: ex_cadastro_banco"},
                          Case{"--db " + db + " --open DBSync", "unknown screen DBSync"},
                          Case{"--db " + db + " --language 2x", "--language"},
                          Case{"--db " + db + " --language 0", "--language"}}) {
        HostRun r = Host(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(SessionRows(), 0);
    std::filesystem::remove(noTable);
}

}  // namespace
