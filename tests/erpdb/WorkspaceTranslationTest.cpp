// The SQLite text of the billing workspace's loading-list search (the copy
// its benchmark times), written out whole: a change of how the translator
// builds its text that alters any byte of this long, deeply nested statement
// shows here. FAT_ERPDB_WRITE_TRANSLATION=1 rewrites the expected text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "oraemu/Engine.h"
#include "support/ErpFixture.h"

namespace {

using testsupport::ErpTest;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(ErpTest, WorkspaceSearchTranslatesByteForByte) {
    const std::string oracle = ReadAll(FAT_SOURCE_DIR "/bench/oraemu/workspace_query.sql");
    ASSERT_GT(oracle.size(), 10000u);
    const std::string expectedPath = FAT_SOURCE_DIR "/tests/erpdb/golden/workspace_query.sqlite.sql";
    const std::string sqlite = erp.Engine().Translate(oracle) + "\n";
    if (std::getenv("FAT_ERPDB_WRITE_TRANSLATION")) std::ofstream(expectedPath, std::ios::binary) << sqlite;
    const std::string expected = ReadAll(expectedPath);
    ASSERT_FALSE(expected.empty()) << expectedPath << " (FAT_ERPDB_WRITE_TRANSLATION=1 writes it)";
    if (sqlite == expected) return;
    // the first byte that differs, with some text around it on both sides
    size_t at = 0;
    while (at < sqlite.size() && at < expected.size() && sqlite[at] == expected[at]) ++at;
    const size_t from = at < 80 ? 0 : at - 80;
    ADD_FAILURE() << "the translation differs at byte " << at << "\nexpected: ..." << expected.substr(from, 200)
                  << "\nactual:   ..." << sqlite.substr(from, 200);
}

}  // namespace
