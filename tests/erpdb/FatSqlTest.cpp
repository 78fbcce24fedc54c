// fat-sql as a process, on a database file of its own.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 unless the process ended normally, so a run that was killed or never started cannot
    // pass for exit code 0.
    int Exit = -1;
    std::string Out, Err;
};

class FatSql : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("fat-sql-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left; a missing directory is no
        // error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Only the path is built: the database file itself must not exist yet, since the first
        // test checks that fat-sql creates it.
        db_ = (dir_ / "erp.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Makes one shell word of any text. Inside single quotes only the quote itself is special, so
    // each one closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // Runs fat-sql with the arguments given (already quoted) and stdin from `input`.
    Outcome Exec(const std::string& args, const std::string& input = "") {
        fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr";
        // The temporary stream closes at the end of this statement, so the input is on disk before
        // the shell opens it.
        std::ofstream(in, std::ios::binary) << input;
        std::string cmd = Quote(FAT_SQL_BIN) + " " + args + " <" + Quote(in.string()) + " >" +
                          Quote(out.string()) + " 2>" + Quote(err.string());
        int status = std::system(cmd.c_str());
        Outcome r;
        // system() returns a wait status, not the exit code, so the code has to be unpacked before
        // a test can compare it with 1 or 2.
        r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = Slurp(out);
        r.Err = Slurp(err);
        return r;
    }

    fs::path dir_;
    std::string db_;
};

TEST_F(FatSql, CreatesTheErpDatabaseAndPrintsRows) {
    ASSERT_FALSE(fs::exists(db_));
    Outcome ins = Exec(Quote(db_) + " " +
                   Quote("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Frigorífico')"));
    ASSERT_EQ(ins.Exit, 0) << ins.Err;
    // A statement that returns no rows prints nothing, not even a count.
    EXPECT_EQ(ins.Out, "");
    EXPECT_TRUE(fs::exists(db_));

    // The second run reopens the file; a trailing ';' is accepted.
    Outcome sel = Exec(Quote(db_) + " " +
                   Quote("select codigo_empresa, razao_social nome, logotipo from korva_fis.empresa;"));
    ASSERT_EQ(sel.Exit, 0) << sel.Err;
    // Headings come in upper case with the alias in place of the column's name, and the NULL
    // logotipo leaves nothing after the last bar.
    EXPECT_EQ(sel.Out, "CODIGO_EMPRESA|NOME|LOGOTIPO\n1|Frigorífico|\n");
}

TEST_F(FatSql, AnErrorPrintsItsOracleTextAndFails) {
    Outcome r = Exec(Quote(db_) + " " + Quote("select * from korva.nao_existe"));
    EXPECT_NE(r.Exit, 0);
    // The failed query leaves standard output empty, without even a heading line.
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("ORA-00942"), std::string::npos) << r.Err;

    Outcome app = Exec(Quote(db_) + " " + Quote("BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido sem itens'); END;"));
    EXPECT_NE(app.Exit, 0);
    EXPECT_NE(app.Err.find("ORA-20001: Pedido sem itens"), std::string::npos) << app.Err;

    // Its own words are the clerks' language.
    Outcome uso = Exec("");  // no database file named
    EXPECT_EQ(uso.Exit, 2);
    // rfind from position 0 can only match at the start, so this checks the first line and lets
    // more help text follow it.
    EXPECT_EQ(uso.Err.rfind("uso: fat-sql ARQUIVO [COMANDO]\n", 0), 0u) << uso.Err;
    const std::string semScript = (dir_ / "nao-ha.sql").string();
    Outcome ler = Exec("-f " + Quote(semScript) + " " + Quote(db_));
    EXPECT_EQ(ler.Exit, 1);
    EXPECT_EQ(ler.Err, "fat-sql: não foi possível ler " + semScript + "\n");
}

TEST_F(FatSql, RunsAScriptFileAndStandardInputUpToTheFirstError) {
    // a table whose rows outlive the session: the second run reads the first's
    const std::string script =
        "insert into korva.korva_session (name, n_value) values ('X', 1);\n"
        "insert into korva.korva_session (name, n_value) values ('X', 2);\n"
        "begin\n  korva.pkg_korva.set_empresa(7);\n  insert into korva.korva_session (name, n_value)\n"
        "  values ('X', korva.pkg_korva.get_empresa);\nend;\n/\n"
        "select n_value from korva.korva_session where name = 'X' order by n_value;\n";
    std::ofstream(dir_ / "seed.sql") << script;
    Outcome r = Exec("-f " + Quote((dir_ / "seed.sql").string()) + " " + Quote(db_));
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // The 7 shows that the block ran as one statement up to the slash, despite the semicolons
    // inside it, and that the company it set was the one it read back.
    EXPECT_EQ(r.Out, "N_VALUE\n1\n2\n7\n");

    Outcome in = Exec(Quote(db_),
                  "select count(*) n from korva.korva_session;\n"
                  "insert into korva.sem_tabela values (1);\n"
                  "select 'not reached' x from dual;\n");
    EXPECT_NE(in.Exit, 0);
    // The count of 3 comes from the rows the script left in the file. It is printed before the
    // insert fails, and the last select adds nothing after it.
    EXPECT_EQ(in.Out, "N\n3\n");
    EXPECT_NE(in.Err.find("ORA-00942"), std::string::npos) << in.Err;
}

}  // namespace
