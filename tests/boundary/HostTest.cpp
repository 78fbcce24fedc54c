// fat-host as a process: bad input is one line on standard error, exit
// status 2 and nothing written.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "SessaoHost.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "support/ErpFixture.h"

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
    for (const Case& c : {Case{"--db " + missing, "não encontrado"}, Case{"--db " + noTable, "KORVA_SESSION"},
                          Case{"--db " + db + " --print ex_nao_existe", "exportação desconhecida ex_nao_existe"},
                          Case{"--db " + db + " --print ex_impressao_nota_saida_avulsa_servico_Kelmor 1",
                               "não são montados pela chamada de impressão do host"},
                          Case{"--db " + db + " --print ex_impressao_certificado_sanitario_osmira",
                               "o certificado ou a guia imprime uma nota fiscal: informe a sua chave"},
                          Case{"--db " + db + " --open ex_nao_existe",
                               "tela desconhecida ex_nao_existe; telas do módulo: ex_cadastro_banco"},
                          Case{"--db " + db + " --open DBSync", "tela desconhecida DBSync"},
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

// Another clerk's write open at the login: after the engine's wait the login
// says so in Portuguese and writes nothing; once that write ends it goes
// through.
TEST_F(FatHost, ALoginWhileAnotherSessionWritesSaysTheDatabaseIsBusy) {
    auto outra = erpdb::OpenDatabase(db, "KORVA");
    outra->StartTransaction();
    auto e = erpdb::OpenDatabase(db, "KORVA");
    e->SetLockWait(std::chrono::milliseconds(50));
    const fathost::Sessao sessao{db, "KORVA", 65, 1};
    bool sincronizou = false;
    auto dbsync = [&] {
        sincronizou = true;
        e->Execute("delete korva.korva_session where name like '*BDE*%'");
    };
    try {
        fathost::Entra(*e, sessao, dbsync);
        ADD_FAILURE() << "the login went through a held write";
    } catch (const fathost::BancoOcupado& b) {
        EXPECT_EQ(b.message,
                  "O banco de dados está ocupado com a gravação de outra sessão. Aguarde o término e entre novamente.");
    }
    EXPECT_FALSE(sincronizou);
    EXPECT_FALSE(e->InTransaction());
    outra->Rollback();
    fathost::Entra(*e, sessao, dbsync);
    EXPECT_TRUE(sincronizou);
    EXPECT_EQ(SessionRows(), 0);
}

// --print on the demo's returns: the module builds the return screen and the
// text-printing component, the pages come back as text.
class FatHostPrint : public FatHost {
protected:
    void SetUp() override {
        FatHost::SetUp();
        erpdb::OpenDatabase(db, "KORVA")->ExecuteScript(testsupport::DemoScript());
        texto = TempFile("fat-host-print.txt");
        std::filesystem::remove(texto);
    }
    void TearDown() override {
        std::filesystem::remove(texto);
        FatHost::TearDown();
    }
    std::string Devolucao(int id, const char* coluna) {
        auto e = erpdb::OpenDatabase(db, "KORVA");
        return e->Execute(std::string("select ") + coluna + " from korva_ven.devolucao_cliente where id_devolucao_cliente = " +
                          std::to_string(id))
            .Rows[0][0]
            .AsString();
    }
    long Chaves() {
        auto e = erpdb::OpenDatabase(db, "KORVA");
        return long(e->Execute("select count(*) from korva.clausula_in where chave = 0").Rows[0][0].AsInteger());
    }
    std::string texto;
};

TEST_F(FatHostPrint, PrintsTheReturnsAsTextPages) {
    HostRun r = Host("--db " + db + " --print ex_impressao_nota_devolucao_osmira 8301 8302 propriedade=8301 texto=" + texto);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(texto);
    std::string pages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Return 8301 on one page, 8302's 30 boxes continued on three.
    ASSERT_EQ(std::count(pages.begin(), pages.end(), '\f'), 3) << pages;
    std::string first = pages.substr(0, pages.find('\f'));
    EXPECT_NE(first.find(std::string(143, ' ') + "4701"), std::string::npos) << first;
    EXPECT_NE(first.find("ESTRADA DA BOIADA KM 12"), std::string::npos);
    EXPECT_NE(pages.substr(pages.find('\f')).find("4702"), std::string::npos);
    EXPECT_EQ(Devolucao(8301, "situacao"), "I");
    EXPECT_EQ(Devolucao(8302, "numero_nota_entrada"), "4702");
    // the keys were the print's session's own
    EXPECT_EQ(Chaves(), 0);
}

TEST_F(FatHostPrint, TheVantorExportPrintsACompany4ReturnOnTheSelvorForm) {
    HostRun r = Host("--db " + db + " --print ex_impressao_nota_devolucao_vantor 8651 texto=" + texto);
    ASSERT_EQ(r.status, 0) << r.err;  // the hand-over's silent abort is passed over
    std::ifstream in(texto);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(page.begin(), page.end(), '\f'), 0);
    EXPECT_NE(page.find(std::string(19, ' ') + "940001"), std::string::npos) << page;  // at 3/120
    EXPECT_NE(page.find("NOTA FISCAL Nro. 18651"), std::string::npos);
    EXPECT_EQ(Devolucao(8651, "numero_nota_entrada"), "940001");
}

TEST_F(FatHostPrint, TheMirvakExportPrintsTheSelectionOnTheCompany6FormOfTheCurrentReturn) {
    HostRun r = Host("--db " + db + " --print ex_impressao_nota_devolucao_mirvak 8661 8662 texto=" + texto);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(texto);
    std::string pages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Return 8661 on one page, return 8662's 27 rows on two (14, then 13
    // under the carried total), all on the company-6 form ("XX" at 4/108).
    EXPECT_EQ(std::count(pages.begin(), pages.end(), '\f'), 2);
    EXPECT_NE(pages.find(std::string(107, ' ') + "XX"), std::string::npos) << pages.substr(0, 800);
    EXPECT_NE(pages.find("Folha 01 / 02 - Continua..."), std::string::npos);
    EXPECT_NE(pages.find("Folha 02 / 02"), std::string::npos);
    EXPECT_EQ(Devolucao(8662, "situacao"), "I");
}

// A cancelled print dialog writes nothing. A return the form refuses (the
// silent abort after its message) is not written back and its stopped job
// is neither previewed nor written: the forms of Fentira, Zendor and the
// Vantor hand-over alike.
TEST_F(FatHostPrint, CancelledDialogOrARefusedReturnWritesNothing) {
    HostRun r = Host("--db " + db + " --print ex_impressao_nota_devolucao_osmira 8301 dialogo=nao texto=" + texto);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(texto));
    for (const char* exportacao : {"ex_ImpressaoNotaDevolucaoFentira", "ex_impressao_nota_devolucao_zendor",
                                   "ex_impressao_nota_devolucao_vantor"}) {
        SCOPED_TRACE(exportacao);
        r = Host("--db " + db + " --print " + exportacao + " 8302 texto=" + texto);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("A nota possui mais itens que o permitido!"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Visualização"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(texto));
        EXPECT_EQ(Devolucao(8302, "situacao"), "A");
    }
    EXPECT_EQ(Devolucao(8301, "situacao"), "A");
}

// Pages that do not all reach the file are a failure, even when the file
// took them into its buffer.
TEST_F(FatHostPrint, PagesTheFileCannotHoldAreAFailure) {
    HostRun r = Host("--db " + db + " --print ex_impressao_nota_devolucao_osmira 8301 texto=/dev/full");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Não foi possível criar o arquivo /dev/full"), std::string::npos) << r.err;
}

// A cancelled or denied note is no note to print: the host's call of an
// outbound form on it alone, the Holvar form reading the screen's list or
// the Vantor form reading key 0, says so and writes nothing; the note is
// neither numbered nor recorded as printed and its titles keep their numbers.
TEST_F(FatHostPrint, ACancelledOrDeniedNoteAloneIsOneLineAndExitTwo) {
    auto estado = [&](int nota) {
        auto e = erpdb::OpenDatabase(db, "KORVA");
        std::string s;
        for (const auto& l : e->Execute("select ns.situacao || '/' || nvl(to_char(ns.nota_saida), '-') || '/' || "
                                        "nvl(tr.numero_titulo, '-') from korva_mat.nota_saida ns "
                                        "left join korva_fin.relacionamento_titulo_receber rt "
                                        "on rt.sequencial_nota_saida = ns.sequencial_nota_saida "
                                        "left join korva_fin.titulo_receber tr "
                                        "on tr.sequencial_titulo_receber = rt.sequencial_titulo_receber "
                                        "where ns.sequencial_nota_saida = " +
                                        std::to_string(nota) + " order by tr.sequencial_titulo_receber")
                                  .Rows)
            s += l[0].AsString() + ";";
        return s;
    };
    const struct {
        const char* args;
        int nota;
        const char* situacao;
    } casos[] = {{"--company 20000 --print ex_impressao_nota_saida_holvar 9870001", 9870001, "C"},
                 {"--company 65 --print ex_impressao_nota_saida_vantor 6590", 6590, "R"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args);
        erpdb::OpenDatabase(db, "KORVA")->Execute(std::string("update korva_mat.nota_saida set situacao = '") + c.situacao +
                                                  "' where sequencial_nota_saida = " + std::to_string(c.nota));
        const std::string antes = estado(c.nota);
        HostRun r = Host("--db " + db + " " + c.args + " texto=" + texto);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err, "fat-host: nenhuma nota a imprimir: informe notas que não estejam canceladas nem denegadas\n");
        EXPECT_FALSE(std::filesystem::exists(texto));
        EXPECT_EQ(estado(c.nota), antes);
    }
}

TEST_F(FatHostPrint, BadArgumentsAreOneLineAndExitTwo) {
    for (const std::string& args : {std::string("8301 x12"), std::string("8301 atual=abc"), std::string("8301 dialogo=talvez"),
                                    std::string("8301 cor=azul")}) {
        HostRun r = Host("--db " + db + " --print ex_impressao_nota_devolucao_osmira " + args + " texto=" + texto);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(texto));
    }
    // in the host's words
    HostRun r = Host("--db " + db + " --print ex_impressao_nota_devolucao_osmira abc");
    EXPECT_EQ(r.err, "fat-host: a chave \"abc\" não é um número\n");
    EXPECT_EQ(Chaves(), 0);
    EXPECT_EQ(Devolucao(8301, "situacao"), "A");
}

}  // namespace
