#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/StringList.h"

using namespace rtl;

namespace {

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = GetTempDir() + "rtl_ini_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        ASSERT_TRUE(ForceDirectories(dir));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

using V = std::vector<std::string>;

// The private folder a forked child makes, as the child reports it: `corpo`
// runs in the child on its folder and `fim` ends it with 0 when the report
// went out; `estado` is the child's wait status.
std::string PastaDoFilho(const std::function<void(const std::string&)>& corpo, void (*fim)(int), int& estado) {
    int canal[2];
    if (::pipe(canal) != 0) return "";
    const pid_t filho = ::fork();
    if (filho < 0) return "";
    if (filho == 0) {
        const std::string q = PrivateTempDir();
        corpo(q);
        const bool ok = ::write(canal[1], q.data(), q.size()) == ssize_t(q.size());
        ::close(canal[1]);
        fim(ok ? 0 : 1);
    }
    ::close(canal[1]);
    std::string doFilho;
    char buf[256];
    for (ssize_t n; (n = ::read(canal[0], buf, sizeof buf)) > 0;) doFilho.append(buf, size_t(n));
    ::close(canal[0]);
    ::waitpid(filho, &estado, 0);
    return doFilho;
}

// TMPDIR names `pasta` while it lives; then it is as it was, also when a
// test ends early.
class TmpDirEm {
public:
    explicit TmpDirEm(const std::string& pasta) {
        const char* antes = std::getenv("TMPDIR");
        tinha_ = antes != nullptr;
        if (tinha_) antes_ = antes;
        ::setenv("TMPDIR", pasta.c_str(), 1);
    }
    ~TmpDirEm() {
        if (tinha_) ::setenv("TMPDIR", antes_.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    TmpDirEm(const TmpDirEm&) = delete;
    TmpDirEm& operator=(const TmpDirEm&) = delete;

private:
    bool tinha_ = false;
    std::string antes_;
};

V Items(const TStringList& l) {
    V v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
    return v;
}

}  // namespace

using IniFile = TempDir;
using FilesTest = TempDir;

TEST_F(IniFile, RoundTripCaseInsensitive) {
    const std::string path = dir + "nfeConfig.ini";
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("NFe", "IntervaloConsulta", "5000"), "5000");
        EXPECT_FALSE(ini.SectionExists("NFe"));
        ini.WriteString("NFe", "Printer", "HP Laser");
        ini.WriteInteger("NFe", "NumeroTentativas", 3);
        ini.WriteBool("Geral", "Ativo", true);
        ini.WriteFloat("Geral", "Taxa", 12.5);
        ini.WriteString("nfe", "PRINTER", "Epson");  // same key, other case
    }
    EXPECT_EQ(ReadFileText(path), "[NFe]\r\nPrinter=Epson\r\nNumeroTentativas=3\r\n\r\n[Geral]\r\nAtivo=1\r\nTaxa=12,5\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("nfe", "printer", ""), "Epson");
    EXPECT_EQ(ini.ReadInteger("NFE", "numerotentativas", 2), 3);
    EXPECT_TRUE(ini.ReadBool("geral", "ativo", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Geral", "Taxa", 0), 12.5);
    EXPECT_TRUE(ini.SectionExists("GERAL"));
    EXPECT_TRUE(ini.ValueExists("Geral", "Taxa"));
    EXPECT_FALSE(ini.ValueExists("Geral", "Nada"));
    TStringList l;
    ini.ReadSections(l);
    EXPECT_EQ(Items(l), (V{"NFe", "Geral"}));
    ini.ReadSection("NFe", l);
    EXPECT_EQ(Items(l), (V{"Printer", "NumeroTentativas"}));
    ini.ReadSectionValues("Geral", l);
    EXPECT_EQ(Items(l), (V{"Ativo=1", "Taxa=12,5"}));
    ini.DeleteKey("NFe", "Printer");
    ini.EraseSection("Geral");
    EXPECT_EQ(ReadFileText(path), "[NFe]\r\nNumeroTentativas=3\r\n\r\n");
}

TEST_F(IniFile, ReadsHandWrittenFilesAndSeesOtherWriters) {
    const std::string path = dir + "a.ini";
    WriteFileText(path,
                  "; comentário\n[ Banco ]\n  Nome = Teste Ação  \nPorta=0x1F\nFlag=True\nQ=\"com aspas\"\n"
                  "Num=abc\nF=1.5\n\n[Outro]\nx=1\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("banco", "nome", ""), "Teste Ação");
    EXPECT_EQ(ini.ReadInteger("Banco", "Porta", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Banco", "Num", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Banco", "Flag", true));  // not a number: the default
    EXPECT_FALSE(ini.ReadBool("Banco", "Flag", false));
    EXPECT_EQ(ini.ReadString("Banco", "Q", ""), "com aspas");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Banco", "F", -1), -1);  // '.' is not the decimal separator
    ini.WriteString("Banco", "Novo", "v");
    // A new key goes after the section's last entry; comments and layout stay.
    EXPECT_EQ(ReadFileText(path),
              "; comentário\n[ Banco ]\n  Nome = Teste Ação  \nPorta=0x1F\nFlag=True\nQ=\"com aspas\"\n"
              "Num=abc\nF=1.5\nNovo=v\n\n[Outro]\nx=1\n");
    TIniFile other(path);
    other.WriteString("Outro", "x", "2");
    EXPECT_EQ(ini.ReadString("Outro", "x", ""), "2");
}

TEST_F(IniFile, WriteFailsLoudlyAndLeavesNoTemporaryFiles) {
    TIniFile bad(dir + "missing/dir/x.ini");
    EXPECT_THROW(bad.WriteString("a", "b", "c"), EInOutError);
    TIniFile ini(dir + "ok.ini");
    for (int i = 0; i < 5; ++i) ini.WriteInteger("s", "k" + std::to_string(i), i);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The umask the test runs under, read without changing it for long.
static unsigned umaskDoTeste() {
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

TEST_F(FilesTest, PathsAndFiles) {
    struct Case {
        const char* path;
        const char* filePath;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt"},
        {"c.tar.gz", "", "", "c.tar.gz", ".gz"},
        {"/c", "/", "/", "c", ""},
        {"C:\\Korva\\nfe.ini", "C:\\Korva\\", "C:\\Korva", "nfe.ini", ".ini"},
        {"/a.b/c", "/a.b/", "/a.b", "c", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    }
    EXPECT_EQ(ChangeFileExt("/a/b.txt", ".xml"), "/a/b.xml");
    EXPECT_EQ(ChangeFileExt("/a.d/b", ".xml"), "/a.d/b.xml");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(GetTempDir().back(), '/');

    const std::string sub = dir + "x/y/z";
    EXPECT_TRUE(ForceDirectories(sub));
    EXPECT_TRUE(DirectoryExists(sub));
    EXPECT_FALSE(FileExists(sub));
    WriteFileText(sub + "/f.txt", "dados");
    EXPECT_TRUE(FileExists(sub + "\\f.txt"));  // Windows-era separator
    EXPECT_FALSE(ForceDirectories(sub + "/f.txt/w"));
    EXPECT_TRUE(RenameFile(sub + "/f.txt", sub + "/g.txt"));
    WriteFileText(sub + "/h.txt", "outro");
    EXPECT_FALSE(RenameFile(sub + "/g.txt", sub + "/h.txt"));  // no silent replace
    EXPECT_EQ(ReadFileText(sub + "/g.txt"), "dados");
    EXPECT_TRUE(DeleteFile(sub + "/g.txt"));
    EXPECT_FALSE(DeleteFile(sub + "/g.txt"));
    EXPECT_THROW(ReadFileText(sub + "/g.txt"), EFOpenError);
    struct stat st {};
    ASSERT_EQ(::stat((sub + "/h.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~umaskDoTeste());
    // A new file follows the process's umask, as open() makes one; a
    // replaced file keeps its own mode.
    const mode_t antes = ::umask(077);
    WriteFileText(sub + "/novo.txt", "privado");
    WriteFileText(sub + "/h.txt", "de novo");
    ::umask(antes);
    ASSERT_EQ(::stat((sub + "/novo.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((sub + "/h.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~umaskDoTeste());
}

// The user's folder in a shared parent: made 0700 whatever the umask, the
// same one from one session to the next, and refused where what stands
// under its name is open to others, not a folder or not the user's. With
// TMPDIR set, the user chose that folder himself.
TEST_F(FilesTest, UserTempDirIsTheUsersOwnFolderAndRefusesOneOthersReach) {
    const std::string nome = dir + "faturamento-usuario-" + std::to_string(::geteuid());
    const mode_t antes = ::umask(0277);
    const std::string p = UserTempDirIn(dir);
    ::umask(antes);
    EXPECT_EQ(p, nome + "/");
    struct stat st {};
    ASSERT_EQ(::lstat(nome.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    TIniFile(p + "eDOC.ini").WriteString("NFe", "Printer", "HP_Faturamento");
    EXPECT_EQ(UserTempDirIn(dir), p);
    EXPECT_EQ(TIniFile(UserTempDirIn(dir) + "eDOC.ini").ReadString("NFe", "Printer", ""), "HP_Faturamento");

    for (const mode_t aberta : {0755, 0770, 0701, 0702}) {
        ASSERT_EQ(::chmod(nome.c_str(), aberta), 0);
        EXPECT_THROW(UserTempDirIn(dir), EFCreateError) << std::oct << aberta;
    }
    ASSERT_EQ(::chmod(nome.c_str(), 0700), 0);
    if (::geteuid() == 0) {  // only root can give a folder to someone else
        ASSERT_EQ(::chown(nome.c_str(), 4321, 4321), 0);
        EXPECT_THROW(UserTempDirIn(dir), EFCreateError);
        ASSERT_EQ(::chown(nome.c_str(), ::geteuid(), ::getegid()), 0);
    }
    // A link to a folder of the user's own planted under the name, and a file.
    ASSERT_EQ(::rename(nome.c_str(), (dir + "alvo").c_str()), 0);
    ASSERT_EQ(::symlink((dir + "alvo").c_str(), nome.c_str()), 0);
    EXPECT_THROW(UserTempDirIn(dir), EFCreateError);
    ASSERT_EQ(::unlink(nome.c_str()), 0);
    WriteFileText(nome, "x");
    EXPECT_THROW(UserTempDirIn(dir), EFCreateError);
    EXPECT_THROW(UserTempDirIn(dir + "nao/existe"), EFCreateError);

    const TmpDirEm tmp(dir + "escolhida");
    EXPECT_EQ(UserTempDir(), dir + "escolhida/");
}

// Fixed-name files go to a folder no other user can enter or foresee, and
// no other process of the program shares: a forked child gets its own, and
// one removed under the program is made again.
TEST_F(FilesTest, PrivateTempDirIsThisProcesssAloneInsideTheTemporaryFolder) {
    const TmpDirEm tmp(dir);
    const std::string p = PrivateTempDir();
    EXPECT_EQ(ExtractFilePath(ExcludeTrailingPathDelimiter(p)), dir);
    EXPECT_EQ(p.back(), '/');
    EXPECT_NE(p, dir + "faturamento-XXXXXX/");
    struct stat st {};
    ASSERT_EQ(::lstat(p.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(PrivateTempDir(), p);

    int estado = 0;
    const std::string doFilho = PastaDoFilho([](const std::string&) {}, ::_exit, estado);
    EXPECT_NE(doFilho, "");
    EXPECT_NE(doFilho, p);
    EXPECT_EQ(ExtractFilePath(ExcludeTrailingPathDelimiter(doFilho)), dir);

    std::filesystem::remove_all(p);
    const std::string novo = PrivateTempDir();
    EXPECT_TRUE(DirectoryExists(novo));
    WriteFileText(novo + "Merge.pdf", "x");
    EXPECT_TRUE(FileExists(novo + "Merge.pdf"));

    // A temporary folder the environment names before anyone made it.
    const std::string ausente = dir + "ainda/nao/feita/";
    ::setenv("TMPDIR", ausente.c_str(), 1);
    const std::string nela = PrivateTempDir();
    EXPECT_EQ(ExtractFilePath(ExcludeTrailingPathDelimiter(nela)), ausente);
    EXPECT_TRUE(DirectoryExists(nela));
}

// The private folder goes with its files when the process that made it
// ends normally, unless it was told to keep it for its caller; a forked
// child's exit leaves its parent's in place.
TEST_F(FilesTest, PrivateTempDirGoesWhenItsProcessEnds) {
    const TmpDirEm tmp(dir);
    const std::string doPai = PrivateTempDir();
    WriteFileText(doPai + "DANFE.pdf", "x");
    for (const bool fica : {false, true}) {
        int estado = 0;
        const std::string doFilho = PastaDoFilho(
            [fica](const std::string& q) {
                WriteFileText(q + "DANFE.pdf", "x");
                ForceDirectories(q + "sub");
                WriteFileText(q + "sub/nota.xml", "<x/>");
                if (fica) KeepPrivateTempDir();
            },
            std::exit, estado);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        ASSERT_NE(doFilho, "");
        EXPECT_NE(doFilho, doPai);
        EXPECT_EQ(FileExists(doFilho + "sub/nota.xml"), fica) << doFilho;
        EXPECT_EQ(std::filesystem::exists(doFilho), fica) << doFilho;
    }
    EXPECT_TRUE(FileExists(doPai + "DANFE.pdf"));
}

// A shutdown's SIGTERM (or a closed terminal, or Ctrl+C) takes the folder
// with it too, and the signal still ends the program.
TEST_F(FilesTest, PrivateTempDirGoesWhenASignalEndsItsProcess) {
    const TmpDirEm tmp(dir);
    const std::string doPai = PrivateTempDir();
    struct Caso {
        int sinal;
        bool fica;
    };
    for (const Caso c : {Caso{SIGTERM, false}, Caso{SIGHUP, false}, Caso{SIGINT, false}, Caso{SIGTERM, true}}) {
        static int sinal;
        sinal = c.sinal;
        int estado = 0;
        const std::string doFilho = PastaDoFilho(
            [&c](const std::string& q) {
                WriteFileText(q + "Tit52001.pdf", "x");
                ForceDirectories(q + "QUIVELOR/sub");
                WriteFileText(q + "QUIVELOR/sub/anexo.pdf", "x");
                if (c.fica) KeepPrivateTempDir();
            },
            [](int) {
                ::raise(sinal);
                ::_exit(3);
            },
            estado);
        ASSERT_NE(doFilho, "");
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == c.sinal) << c.sinal;
        EXPECT_EQ(std::filesystem::exists(doFilho), c.fica) << c.sinal;
        if (c.fica) std::filesystem::remove_all(doFilho);
    }
    EXPECT_TRUE(std::filesystem::exists(doPai));
}

// A library unloaded while its program goes on lets go of its folders
// first: they go, and the end signals get back the handlers they had before
// the folders', not one in the unloaded code; a handler the program set
// since stays, and a later SIGTERM ends the program or reaches that handler.
TEST_F(FilesTest, ReleasedPrivateTempDirsGiveTheEndSignalsBack) {
    const TmpDirEm tmp(dir);
    const std::string doPai = PrivateTempDir();
    for (const bool programaTrata : {false, true}) {
        static bool trata;
        trata = programaTrata;
        int estado = 0;
        const std::string doFilho = PastaDoFilho(
            [](const std::string& q) {
                WriteFileText(q + "Tit52001.pdf", "x");
                if (trata) ::signal(SIGTERM, [](int) { ::_exit(7); });
                ReleasePrivateTempDirs();
            },
            [](int r) {
                if (r != 0) ::_exit(r);
                for (int sinal : {SIGTERM, SIGHUP, SIGINT}) {
                    struct sigaction atual {};
                    ::sigaction(sinal, nullptr, &atual);
                    if (atual.sa_handler != (trata && sinal == SIGTERM ? atual.sa_handler : SIG_DFL)) ::_exit(4);
                }
                ::raise(SIGTERM);
                ::_exit(3);
            },
            estado);
        ASSERT_NE(doFilho, "");
        if (programaTrata)
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 7) << estado;
        else
            EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << estado;
        EXPECT_FALSE(std::filesystem::exists(doFilho));
    }
    EXPECT_TRUE(std::filesystem::exists(doPai));
}

TEST(ApplicationDirTest, ExecutableFolderUnlessSet) {
    const std::string real = ApplicationDir();
    EXPECT_TRUE(FileExists(real + "rtl_tests"));
    SetApplicationDir("/opt/korva");
    EXPECT_EQ(ApplicationDir(), "/opt/korva/");
    SetApplicationDir("");
    EXPECT_EQ(ApplicationDir(), real);
}
