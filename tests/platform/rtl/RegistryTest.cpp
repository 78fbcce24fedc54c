#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"

using namespace rtl;

namespace {

// Each case gets its own configuration folder through XDG_CONFIG_HOME.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        home = GetTempDir() + "rtl_reg_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(home);
        ASSERT_TRUE(ForceDirectories(home));
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved = old ? old : "";
        hadOld = old != nullptr;
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        SetProblemReporter([this](const std::string& t) { problems.push_back(t); });
    }
    void TearDown() override {
        SetProblemReporter(nullptr);
        if (hadOld) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(home);
    }
    std::string home, saved;
    bool hadOld = false;
    std::vector<std::string> problems;
};

const char* kChave = "Software\\Quivelor\\preferencias\\NotaEntradaImportacaoXML";

}  // namespace

TEST_F(Settings, ValuesRoundTripThroughTheUsersOwnFile) {
    EXPECT_EQ(TRegistry::FileName(), home + "/faturamento/registro.ini");
    {
        TRegistry r;
        EXPECT_FALSE(r.OpenKey(kChave, false));  // nothing stored yet
        ASSERT_TRUE(r.OpenKey(kChave, true));
        r.WriteString("caminho", "/dados/ctes\\entrada");
        r.WriteString("caminhoBackup", "linha 1\nlinha 2 = a=b");
        r.WriteInteger("vezes", -7);
        r.WriteBool("ativo", true);
        r.CloseKey();
    }
    // Another reader (another program of the user) sees it, names without case.
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\software\\QUIVELOR\\Preferencias\\notaentradaimportacaoxml\\", false));
    EXPECT_EQ(r.ReadString("CAMINHO"), "/dados/ctes\\entrada");
    EXPECT_EQ(r.ReadString("caminhoBackup"), "linha 1\nlinha 2 = a=b");
    EXPECT_EQ(r.ReadInteger("vezes"), -7);
    EXPECT_TRUE(r.ReadBool("ativo"));
    EXPECT_EQ(r.ReadString("naoExiste"), "");
    EXPECT_THROW(r.ReadInteger("naoExiste"), ERegistryException);
    EXPECT_THROW(r.ReadInteger("caminho"), ERegistryException);  // a string is no integer
    EXPECT_TRUE(r.KeyExists("Software\\Quivelor"));
    EXPECT_FALSE(r.KeyExists("Software\\Outra"));

    r.WriteString("caminho", "/outra");
    EXPECT_EQ(r.ReadString("caminho"), "/outra");
    EXPECT_TRUE(r.DeleteValue("vezes"));
    EXPECT_FALSE(r.ValueExists("vezes"));
    TStringList nomes;
    r.GetValueNames(nomes);
    EXPECT_EQ(nomes.Count(), 3);
    ASSERT_TRUE(r.OpenKey("Software\\Quivelor", false));
    r.GetKeyNames(nomes);
    ASSERT_EQ(nomes.Count(), 1);
    EXPECT_EQ(nomes[0], "preferencias");
    EXPECT_TRUE(r.DeleteKey("Software\\Quivelor\\preferencias"));
    EXPECT_FALSE(r.KeyExists(kChave));
    EXPECT_TRUE(problems.empty());
}

TEST_F(Settings, AWriteReplacesTheFileWhole) {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey(kChave, true));
    r.WriteString("caminho", "/primeiro");
    const std::string file = TRegistry::FileName();
    // A reader that opened the file before the next write keeps reading the
    // complete old version: the write goes to a new file renamed over it.
    int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ASSERT_EQ(::fstat(fd, &before), 0);
    r.WriteString("caminho", std::string(5000, 'x'));
    std::string old(size_t(before.st_size), '\0');
    ASSERT_EQ(::pread(fd, old.data(), old.size(), 0), ssize_t(old.size()));
    ::close(fd);
    EXPECT_NE(old.find("caminho=S:/primeiro"), std::string::npos);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(r.ReadString("caminho"), std::string(5000, 'x'));
    // Nothing half-written is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(ExtractFileDir(file))) {
        std::string n = e.path().filename().string();
        EXPECT_TRUE(n == "registro.ini" || n == "registro.ini.lock") << n;
    }
}

TEST_F(Settings, AnUnreadableFileGivesTheDefaultsAndOneNotice) {
    const std::string file = TRegistry::FileName();
    // A folder where the file should be: no user can read it as settings.
    ASSERT_TRUE(ForceDirectories(file));
    TRegistry r;
    EXPECT_FALSE(r.OpenKey(kChave, false));
    EXPECT_FALSE(r.KeyExists(kChave));
    EXPECT_FALSE(r.OpenKey(kChave, false));
    ASSERT_EQ(problems.size(), 1u);  // once, not on every read
    EXPECT_NE(problems[0].find(file), std::string::npos) << problems[0];
    // What could not be read is never overwritten.
    EXPECT_THROW(r.OpenKey(kChave, true), ERegistryException);
    EXPECT_TRUE(DirectoryExists(file));
}

TEST_F(Settings, BrokenLinesAreSkippedAndTheRestIsRead) {
    const std::string file = TRegistry::FileName();
    ASSERT_TRUE(ForceDirectories(ExtractFileDir(file)));
    std::ofstream(file) << "lixo sem seção\n[sem fim\nx=S:perdido\n[A\\B]\nsemigual\nv=S:bom\nw=Z:tipo\n";
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("A\\B", false));
    EXPECT_EQ(r.ReadString("v"), "bom");
    EXPECT_FALSE(r.ValueExists("w"));
    EXPECT_FALSE(r.ValueExists("x"));
    EXPECT_TRUE(problems.empty());
}

// ---- folder listing ------------------------------------------------------------

TEST_F(Settings, FolderListingByMask) {
    const std::string d = home + "/xml/";
    ASSERT_TRUE(ForceDirectories(d + "sub.xml"));
    for (const char* n : {"b-35.xml", "A-35.XML", "c.xml.bak", "d.txt", ".oculto.xml", "semext"})
        std::ofstream(d + n) << "x";
    EXPECT_EQ(ListFolder(d + "*.xml"), (std::vector<std::string>{"A-35.XML", "b-35.xml"}));
    EXPECT_EQ(ListFolder(d + "*.xml", faAnyFile),
              (std::vector<std::string>{".oculto.xml", "A-35.XML", "b-35.xml", "sub.xml"}));
    EXPECT_EQ(ListFolder(d + "*.*").size(), 5u);  // every plain, visible entry, "semext" included
    EXPECT_TRUE(ListFolder(home + "/naoexiste/*.xml").empty());

    TSearchRec sr;
    std::vector<std::string> nomes;
    for (int rc = FindFirst(d + "?-35.*", faAnyFile, sr); rc == 0; rc = FindNext(sr)) {
        nomes.push_back(sr.Name);
        EXPECT_EQ(sr.Size, 1);
        EXPECT_TRUE(sr.Attr & faArchive);
    }
    FindClose(sr);
    EXPECT_EQ(nomes, (std::vector<std::string>{"A-35.XML", "b-35.xml"}));
    EXPECT_NE(FindFirst(d + "*.pdf", faAnyFile, sr), 0);
}

TEST(FileMask, MatchesAsWindowsFoldersDid) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"nota.xml", "*.xml", true},   {"NOTA.XML", "*.xml", true},    {"nota.xml.bak", "*.xml", false},
        {"nota", "*.*", true},         {"a.b.c", "*.c", true},         {"abc", "a?c", true},
        {"ac", "a?c", false},          {"", "*", true},                {"x35y.xml", "*35*", true},
        {"cte-3.xml", "cte-?.xml", true}, {"cte-30.xml", "cte-?.xml", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}
