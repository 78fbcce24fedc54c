// The library's start-up and entry points in this process, where the
// module's state (parameters, language, global forms) can be inspected and
// both clocks fixed.
#include "boundary/Biblioteca.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ServerClock.h"
#include "boundary/U_Impressao.h"
#include "db/Database.h"
#include "erpdb/ErpDb.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_Erro.h"
#include "foundation/U_KORVA.h"
#include "oraemu/Engine.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/FormatSettings.h"
#include "rtl/Variant.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/SiLang.h"
#include "vcl/StdCtrls.h"

#if __has_include("foundation/C_PesquisaGlobal5Report.h")
#include "foundation/C_PesquisaGlobal5Report.h"
#define FAT_TEST_PESQUISA_GLOBAL5_REPORT 1
#endif

namespace {

using Biblioteca::F_Faturamento;

class Library : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::FixClock(rtl::EncodeDateTime(2026, 3, 2, 12, 0, 0, 0));
        rtl::FormatSettings.ShortDateFormat = "yyyy-mm-dd";
        engine = std::make_shared<db::EngineConnection>(erpdb::CreateDatabase(":memory:", "KORVA"));
        host = engine;
        Biblioteca::Carrega();
    }
    void TearDown() override {
        if (DataModule_Library) Biblioteca::LibExit();
        Biblioteca::Descarrega();
        vcl::Application->Reset();
        rtl::SetClock({});
    }
    void Row(const std::string& name, const char* value, int order) {
        oraemu::Params p{{"n", rtl::Variant(name)},
                         {"c", value ? rtl::Variant(std::string(value)) : rtl::Variant()},
                         {"o", rtl::Variant(int64_t(order))}};
        engine->Engine().Execute("insert into korva.korva_session values (:n, :c, :o)", p);
    }
    void Sync() { Biblioteca::DBSync(host, nullptr); }
    std::string Params() { return DataModule_Library->Database1->Params().Text(); }
    int Language() { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
    // The modal workspace, closed as soon as it is up; how many times this
    // call showed it.
    int AbreModal() {
        if (!modalArmed) {
            modalArmed = true;
            ui.OnModal("F_Faturamento", [this](vcl::TCustomForm& f) {
                ++modalShown;
                EXPECT_EQ(F_Faturamento, &f);
                f.Close();
            });
        }
        const int before = modalShown;
        Biblioteca::ExecutaFaturamento(true);
        return modalShown - before;
    }

    vcl::ScriptedUi ui;
    bool modalArmed = false;
    int modalShown = 0;
    std::shared_ptr<db::EngineConnection> engine;
    std::shared_ptr<db::Connection> host;
};

TEST_F(Library, LoadCreatesTheModuleWideInstancesOwnedByTheApplication) {
    EXPECT_EQ(rtl::FormatSettings.ShortDateFormat, "dd/mm/yyyy");
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(F_Erro->Owner(), static_cast<rtl::TComponent*>(vcl::Application));
    EXPECT_EQ(DataModule_Library->Owner(), static_cast<rtl::TComponent*>(vcl::Application));
    EXPECT_FALSE(DataModule_Library->Database1->Connected());
}

// The host unloads the module and goes on running: the unload takes the
// private folder with it and leaves SIGTERM as it found it, so a later
// SIGTERM ends the host instead of jumping into the unmapped library.
TEST_F(Library, UnloadTakesThePrivateFolderAndGivesSigtermBack) {
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        const std::string pasta = rtl::PrivateTempDir();
        struct sigaction antes {};
        ::sigaction(SIGTERM, nullptr, &antes);
        if (antes.sa_handler == SIG_DFL) ::_exit(6);  // the folder's handler is in place
        Biblioteca::LibExit();
        Biblioteca::Descarrega();
        if (rtl::DirectoryExists(pasta)) ::_exit(5);
        struct sigaction depois {};
        ::sigaction(SIGTERM, nullptr, &depois);
        if (depois.sa_handler != SIG_DFL) ::_exit(4);
        ::raise(SIGTERM);
        ::_exit(3);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << "estado " << estado;
}

TEST_F(Library, LibExitFreesTheSharedInstances) {
    Sync();
    ASSERT_TRUE(vcl::Application->OnException != nullptr);
    Biblioteca::LibExit();
    EXPECT_TRUE(vcl::Application->OnException == nullptr);  // it was the freed error form's
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
#ifdef FAT_TEST_PESQUISA_GLOBAL5_REPORT
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);  // goes with the application object
#endif
}

TEST_F(Library, ParametersFollowNValueAndNullValuesStayEmpty) {
    Row("*BDE*USER NAME", "ANA", 3);
    Row("*BDE*PASSWORD", nullptr, 2);
    Row("*BDE*SERVER NAME", "erp", 1);
    Row("SEM PREFIXO", "x", 0);
    Sync();
    EXPECT_EQ(Params(), "SERVER NAME=erp\r\nPASSWORD=\r\nUSER NAME=ANA\r\n");
    EXPECT_EQ(engine->Engine().Execute("select count(*) from korva.korva_session").Rows[0][0].AsInteger(), 1);
    EXPECT_EQ(DataModule_Library->Database1->Handle(), host);
    EXPECT_TRUE(vcl::Application->OnException != nullptr);
}

TEST_F(Library, LanguageFromTheParameters) {
    struct Case {
        const char* value;
        int language;
    };
    for (Case c : {Case{"2", 2}, Case{"3", 3}, Case{"x", 1}, Case{nullptr, 1}, Case{"7", 1}}) {
        Row("*BDE*LANGUAGE", "2", 1);
        Sync();  // starts from Spanish, so every default shows
        if (c.value) Row("*BDE*LANGUAGE", c.value, 1);
        Sync();
        EXPECT_EQ(Language(), c.language) << (c.value ? c.value : "(no row)");
    }
}

TEST_F(Library, NoRowsEmptyTheParameterList) {
    Row("*BDE*LANGUAGE", "2", 1);
    Sync();
    Sync();
    EXPECT_EQ(DataModule_Library->Database1->Params().Count(), 0);
    EXPECT_EQ(Language(), 1);
}

TEST_F(Library, AttachingRunsNoAfterConnect) {
    engine->Engine().GetSession().Empresa = 7;
    Row("*BDE*DEFAULT COMPANY", "3", 1);
    Sync();
    EXPECT_EQ(engine->Engine().GetSession().Empresa, 7);
}

TEST_F(Library, MissingSessionTableLeavesTheHandlerAndTheAttachedHandle) {
    Row("*BDE*LANGUAGE", "2", 1);
    Sync();
    engine->Engine().Execute("drop table korva.korva_session");
    EXPECT_THROW(Sync(), rtl::Exception);
    EXPECT_EQ(DataModule_Library->Database1->Handle(), host);
    EXPECT_EQ(Params(), "LANGUAGE=2\r\n");
    EXPECT_EQ(Language(), 2);
}

struct ClockCase {
    const char* offset;
    bool opens;
};

class LibraryClock : public Library, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LibraryClock, ExactlyThreeHoursStillAgrees) {
    host = std::make_shared<boundarytest::ServerClock>(engine, GetParam().offset);
    Sync();
    int shown = AbreModal();
    EXPECT_EQ(shown, GetParam().opens ? 1 : 0);
    EXPECT_EQ(ui.Shown("Data/hora do servidor é muito diferente do computador local."), !GetParam().opens);
    EXPECT_EQ(F_Faturamento, nullptr);
    EXPECT_EQ(vcl::Screen->FormCount(), vcl::Application->ComponentCount() - 1);  // only the shared forms
}

INSTANTIATE_TEST_SUITE_P(Offsets, LibraryClock,
                         ::testing::Values(ClockCase{"0", true}, ClockCase{boundarytest::kThreeHours, true},
                                           ClockCase{"-0.125", true},
                                           ClockCase{boundarytest::kThreeHoursOneSecond, false},
                                           ClockCase{boundarytest::kMinusThreeHoursOneSecond, false}));

TEST_F(Library, TwoNonModalWorkspaces) {
    host = std::make_shared<boundarytest::ServerClock>(engine, "1");
    Sync();
    Biblioteca::ExecutaFaturamento(false);
    vcl::TForm* first = F_Faturamento;
    Biblioteca::ExecutaFaturamento(false);
    ASSERT_NE(F_Faturamento, nullptr);
    EXPECT_NE(F_Faturamento, first);
    EXPECT_TRUE(first->Visible());
    EXPECT_TRUE(F_Faturamento->Visible());
    EXPECT_EQ(F_Faturamento->Owner(), static_cast<rtl::TComponent*>(vcl::Application));
    EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(Library, AFreedNonModalWorkspaceLeavesNoPointerBehind) {
    host = std::make_shared<boundarytest::ServerClock>(engine, "0");
    Sync();
    Biblioteca::ExecutaFaturamento(false);
    vcl::TForm* first = F_Faturamento;
    ASSERT_NE(first, nullptr);
    first->Find<vcl::TSpeedButton>("B_Sair")->Click();
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(F_Faturamento, first);  // closing only hides it: still alive
    Biblioteca::ExecutaFaturamento(false);
    vcl::TForm* second = F_Faturamento;
    first->Free();
    EXPECT_EQ(F_Faturamento, second);  // an older workspace going leaves the latest
    second->Free();
    EXPECT_EQ(F_Faturamento, nullptr);

    EXPECT_EQ(AbreModal(), 1);
    EXPECT_EQ(F_Faturamento, nullptr);
}

// ---- print exports ------------------------------------------------------------

int g_calls = 0;
void* g_argument = nullptr;
extern "C" void ex_teste_impressao(void* form) {
    ++g_calls;
    g_argument = form;
}
// An export of another family: it takes other arguments than the screen's.
extern "C" void ex_teste_outra_familia(void* form, int*) {
    ++g_calls;
    g_argument = form;
}

class PrintExports : public Library {
protected:
    void SetUp() override {
        Library::SetUp();
        U_Impressao::RegistraExportacao("ex_teste_impressao", &ex_teste_impressao);
        U_Impressao::RegistraExportacao("ex_teste_outra_familia", &ex_teste_outra_familia);
        g_calls = 0;
        g_argument = nullptr;
        Sync();
    }
    // What a screen does: the configured name, then the call or its message.
    bool PrintConfigured(const char* name) {
        engine->Engine().Execute("delete korva.config_korva");
        oraemu::Params p{{"n", name ? rtl::Variant(std::string(name)) : rtl::Variant()}};
        engine->Engine().Execute("insert into korva.config_korva (imprime_duplicata) values (:n)", p);
        std::string configured = rtl::VarToStr(U_KORVA::RetornaConfiguracao("IMPRIME_DUPLICATA"));
        return U_Impressao::ExecutaExportacao(configured, kMessage, static_cast<void*>(&form));
    }
    static constexpr const char* kMessage = "Não foi possível executar a impressão da(s) duplicata(s)!";
    int form = 0;
};

TEST_F(PrintExports, ExactNameCallsTheExportWithTheCallersArgument) {
    EXPECT_TRUE(PrintConfigured(" ex_teste_impressao "));
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_argument, &form);
    EXPECT_TRUE(ui.Texts().empty());
}

TEST_F(PrintExports, AnyOtherNameGivesTheCallersMessage) {
    for (const char* name : {"EX_TESTE_IMPRESSAO", "ex_teste_impressa", (const char*)nullptr, "",
                             "ex_impressao_duplicata_holvar", "ex_teste_outra_familia"}) {
        ui.ClearLog();
        EXPECT_FALSE(PrintConfigured(name)) << (name ? name : "(null)");
        ASSERT_NE(ui.Last(), nullptr);
        EXPECT_EQ(ui.Last()->text, kMessage);
        EXPECT_EQ(ui.Last()->type, vcl::mtError);
    }
    EXPECT_EQ(g_calls, 0);
}

TEST_F(PrintExports, LookupRaisesErroCarregandoDll) {
    try {
        U_Impressao::LocalizaExportacao("Ex_teste_impressao");
        FAIL() << "found";
    } catch (const ErroCarregandoDll& e) {
        EXPECT_EQ(e.Message(), "erro tratado");
    }
    EXPECT_NE(U_Impressao::LocalizaRotina<void (*)(void*)>("ex_teste_impressao"), nullptr);
    EXPECT_THROW(U_Impressao::LocalizaRotina<void (*)(void*)>("ex_teste_outra_familia"), ErroCarregandoDll);
    EXPECT_THROW(U_Impressao::LocalizaRotina<void (*)(int*)>("ex_teste_impressao"), ErroCarregandoDll);
}

}  // namespace
