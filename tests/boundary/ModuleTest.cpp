// The module as the host sees it: libfaturamento.so loaded with dlopen, its
// C entry points called with the host's own connection.
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServerClock.h"
#include "boundary/Exports.h"
#include "db/Connection.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "rtl/Variant.h"
#include "vcl/Forms.h"
#include "vcl/UiDriver.h"

namespace {

// The user interface the test process offers the module: it records what the
// module shows and cancels every modal screen.
struct Recorder : vcl::UiDriver {
    std::vector<std::string> messages, modal, shown;
    vcl::TModalResult MessageDialog(const vcl::MessageRequest& r) override {
        messages.push_back(r.text);
        return r.results.empty() ? vcl::mrOk : r.results.front();
    }
    bool InputQuery(vcl::InputRequest&) override { return false; }
    bool FileDialog(vcl::FileRequest&) override { return false; }
    bool SelectDirectory(const std::string&, const std::string&, std::string&) override { return false; }
    bool PrintDialog(vcl::PrintRequest&) override { return false; }
    void RunModal(vcl::TCustomForm& f) override {
        modal.push_back(f.Caption());
        f.SetModalResult(vcl::mrCancel);
    }
    std::string ClipboardText() override { return {}; }
    void SetClipboardText(const std::string&) override {}
    void FormShown(vcl::TCustomForm& f) override { shown.push_back(f.Caption()); }
};

Recorder* g_recorder = nullptr;

}  // namespace

extern "C" __attribute__((visibility("default"))) vcl::UiDriver* fat_ui_driver() { return g_recorder; }

namespace {

const char* const kClockWarning = "Data/hora do servidor é muito diferente do computador local.";
const char* const kWorkspace = "Faturamento de Saída";

class Module : public ::testing::Test {
protected:
    void SetUp() override {
        g_recorder = &ui;
        engine = std::make_shared<db::EngineConnection>(erpdb::CreateDatabase(":memory:", "KORVA"));
        host = engine;
        // A fresh copy per test: each load runs the library's start-up again.
        // The copies stay loaded, as the platform's application object is
        // never freed and would count as leaked once its library is unmapped.
        std::string copy = ::testing::TempDir() + "libfaturamento-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".so";
        std::replace(copy.begin(), copy.end(), '/', '_');
        copy = ::testing::TempDir() + copy.substr(::testing::TempDir().size());
        std::filesystem::copy_file(FAT_MODULE_PATH, copy, std::filesystem::copy_options::overwrite_existing);
        module = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        std::filesystem::remove(copy);
        ASSERT_NE(module, nullptr) << dlerror();
        dbsync = reinterpret_cast<DBSync_t>(dlsym(module, "DBSync"));
        executa = reinterpret_cast<executa_faturamento_t>(dlsym(module, "executa_faturamento"));
        libexit = reinterpret_cast<LibExit_t>(dlsym(module, "LibExit"));
        ASSERT_TRUE(dbsync && executa && libexit);
    }
    void TearDown() override {
        if (module) {
            libexit();
            dlclose(module);
        }
        g_recorder = nullptr;
    }
    void Exec(const std::string& sql) { engine->Engine().Execute(sql); }
    rtl::Variant Scalar(const std::string& sql) { return engine->Engine().Execute(sql).Rows.at(0).at(0); }
    void Sync() { dbsync(nullptr, &host, nullptr); }
    void WithServerClock(const char* offset) { host = std::make_shared<boundarytest::ServerClock>(engine, offset); }

    Recorder ui;
    std::shared_ptr<db::EngineConnection> engine;
    FatConnectionHandle host;
    void* module = nullptr;
    DBSync_t dbsync = nullptr;
    executa_faturamento_t executa = nullptr;
    LibExit_t libexit = nullptr;
};

TEST_F(Module, ExportsOnlyItsEntryPoints) {
    EXPECT_EQ(dlsym(module, "_ZN3rtl3NowEv"), nullptr);  // the platform stays inside
    EXPECT_EQ(dlsym(module, "fat_ui_driver"), nullptr);  // the host provides it
    for (const char* absent : {"dbkFCallWrapperAddr", "__dbk_fcall_wrapper", "TMethodImplementationIntercept",
                               "ex_impressao_nota_avulsa_pelodra"})  // a layout reached only through its firm's dispatch
        EXPECT_EQ(dlsym(module, absent), nullptr) << absent;
}

// The addresses of the module's own objects by their C++ names, read from
// the library's symbol table (they are not exported), offsets from the base
// it is loaded at.
std::map<std::string, uint64_t> ObjetosDoModulo(const char* caminho) {
    std::ifstream in(caminho, std::ios::binary);
    const std::vector<char> elf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, uint64_t> objetos;
    if (elf.size() < sizeof(Elf64_Ehdr)) return objetos;
    Elf64_Ehdr eh;
    std::memcpy(&eh, elf.data(), sizeof eh);
    auto secao = [&](size_t i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, elf.data() + eh.e_shoff + i * sizeof sh, sizeof sh);
        return sh;
    };
    for (size_t i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr tab = secao(i);
        if (tab.sh_type != SHT_SYMTAB) continue;
        const Elf64_Shdr nomes = secao(tab.sh_link);
        for (size_t k = 0; k < tab.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            std::memcpy(&sym, elf.data() + tab.sh_offset + k * sizeof sym, sizeof sym);
            if (ELF64_ST_TYPE(sym.st_info) != STT_OBJECT) continue;
            int status = 0;
            char* nome = abi::__cxa_demangle(elf.data() + nomes.sh_offset + sym.st_name, nullptr, nullptr, &status);
            if (status != 0) continue;
            std::string n = nome;
            std::free(nome);
            for (size_t t; (t = n.find("[abi:")) != std::string::npos;) n.erase(t, n.find(']', t) + 1 - t);
            objetos[n] = sym.st_value;
        }
    }
    return objetos;
}

// The hooks one unit of the module fills at load for another, as the module
// is linked and loaded: whatever order its units' initialisation runs in,
// none is left empty (the first word of the holder or the function pointer).
TEST_F(Module, TheHooksFilledAtLoadAreSet) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(dbsync), &info), 0);
    const auto objetos = ObjetosDoModulo(FAT_MODULE_PATH);
    for (const char* gancho : {"U_Faturamento_Lancadores::AbreMonitoramentoViagens",
                               "U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens",
                               "U_AprovacaoTituloPagarDetalhe::AbreTituloReceber",
                               "U_DevolucaoMercadoriaAssistente::AbreTituloReceber",
                               "U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo",
                               "U_Titulo_Receber_Novo_Detalhe::TituloDevolucao", "C_EntryGrid2::ExecutaFiltroGlobal",
                               "C_EntryGrid2::ImprimeListagem", "C_EntryGrid5::CriaFiltroGlobal2",
                               "U_nota_faturada::GeraArquivoNFe"}) {
        const auto o = objetos.find(gancho);
        ASSERT_NE(o, objetos.end()) << gancho;
        const char* endereco = static_cast<const char*>(info.dli_fbase) + o->second;
        EXPECT_NE(*reinterpret_cast<const void* const*>(endereco), nullptr) << gancho;
    }
}

TEST_F(Module, TheDovrakReturnAnswersToBothSpellings) {
    void* dovark = dlsym(module, "ex_impressao_nota_devolucao_vantor_dovark");
    void* dovrak = dlsym(module, "ex_impressao_nota_devolucao_vantor_dovrak");
    EXPECT_NE(dovark, nullptr);
    EXPECT_NE(dovrak, nullptr);
}

TEST_F(Module, DBSyncDeletesTheHostRowsOnTheHostSession) {
    Exec("insert into korva.korva_session values ('*BDE*USER NAME', 'ANA', 2)");
    Exec("insert into korva.korva_session values ('*BDE*LANGUAGE', '2', 1)");
    Exec("insert into korva.korva_session values ('OUTRA', 'x', 3)");
    engine->StartTransaction();
    Sync();
    EXPECT_EQ(rtl::VarToStr(Scalar("select count(*) from korva.korva_session where name like '*BDE*%'")), "0");
    engine->Rollback();  // the delete was the host's to commit
    EXPECT_EQ(rtl::VarToStr(Scalar("select count(*) from korva.korva_session")), "3");
    Sync();
    EXPECT_EQ(rtl::VarToStr(Scalar("select count(*) from korva.korva_session")), "1");
}

// The host's print call answers bad input with 2 and a one-line message in
// the buffer, whatever reaches it: a certificate or guide without its
// invoice, a null argument. Key 0 of the call before is left as it was.
TEST_F(Module, ThePrintCallAnswersBadInputWithTwoAndWritesNothing) {
    Sync();
    Exec("insert into korva.clausula_in (chave, numero) values (0, 777)");
    auto imprime = reinterpret_cast<fat_print_call_t>(dlsym(module, "fat_print_call"));
    ASSERT_NE(imprime, nullptr);
    const struct {
        const char* exportacao;
        std::vector<const char*> args;
        const char* diz;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_osmira", {},
         "o certificado ou a guia imprime uma nota fiscal: informe a sua chave (SEQUENCIAL_NOTA_SAIDA)"},
        {"ex_impressaoGuiaTransitoTelvan", {"setup=nao"},
         "o certificado ou a guia imprime uma nota fiscal: informe a sua chave (SEQUENCIAL_NOTA_SAIDA)"},
        {"ex_impressao_nota_devolucao_osmira", {"8301", nullptr}, "o argumento 2 é nulo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacao);
        char erro[256] = "";
        EXPECT_EQ(imprime(c.exportacao, int(c.args.size()), c.args.data(), erro, int(sizeof erro)), 2);
        EXPECT_STREQ(erro, c.diz);
    }
    EXPECT_EQ(rtl::VarToStr(Scalar("select count(*) from korva.clausula_in where chave = 0 and numero = 777")), "1");
}

TEST_F(Module, MissingSessionTableReachesTheHost) {
    Exec("drop table korva.korva_session");
    EXPECT_THROW(Sync(), std::exception);
}

struct ModuleClockCase {
    const char* offset;
    bool opens;
};

class ModuleClock : public Module, public ::testing::WithParamInterface<ModuleClockCase> {};

TEST_P(ModuleClock, ModalWorkspaceOnlyWhenTheClocksAgree) {
    WithServerClock(GetParam().offset);
    Sync();
    executa(nullptr, 1);
    if (GetParam().opens) {
        EXPECT_EQ(ui.modal, std::vector<std::string>{kWorkspace});
        EXPECT_TRUE(ui.messages.empty());
    } else {
        EXPECT_TRUE(ui.modal.empty());
        EXPECT_EQ(ui.messages, std::vector<std::string>{kClockWarning});
    }
}

// The module's local clock is this process's real one, read after the
// server's, so "exactly ahead" is at most 0.125 day.
INSTANTIATE_TEST_SUITE_P(Offsets, ModuleClock,
                         ::testing::Values(ModuleClockCase{boundarytest::kThreeHours, true},
                                           ModuleClockCase{boundarytest::kThreeHoursOneSecond, false},
                                           ModuleClockCase{boundarytest::kMinusThreeHoursOneSecond, false}));

TEST_F(Module, NonModalWorkspacesStayOpenWithoutTheClockCheck) {
    WithServerClock("1");
    Sync();
    executa(nullptr, 0);
    executa(nullptr, 0);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{kWorkspace, kWorkspace}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.modal.empty());
}

}  // namespace
