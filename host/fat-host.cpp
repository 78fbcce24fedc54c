// fat-host: the stand-in of the host ERP program.
//
//   fat-host [--db FILE] [--user NAME] [--company N] [--language N]
//            [--modal|--no-modal] [--headless] [--print EXPORT ARGS...]
//            [--open SCREEN]
//
// Opens the ERP database FILE (default demo.db; an empty file gets the ERP
// schema), writes the connection parameters as "*BDE*" rows of
// KORVA.KORVA_SESSION on its own session as the host does, loads the module
// and calls DBSync, then executa_faturamento (or the print export EXPORT)
// and LibExit; with --open, the screen export SCREEN (any the module lists,
// such as ex_cadastro_banco, the bank registry) in place of the workspace.
// With --print the module calls EXPORT as the host's print screen does:
// ARGS are the documents' keys (KORVA.CLAUSULA_IN key 0) and the options
// atual=ID, propriedade=ID, dialogo=nao, setup=nao, texto=FILE; headless,
// the job's pages go to FILE or to standard output, a form feed between
// pages. With a
// display (DISPLAY or WAYLAND_DISPLAY) and without --headless the screens
// open as windows; otherwise the run is headless and messages go to
// standard error.
//
// Exit status: 0 done; 1 the module failed or the database stayed busy with
// another session's write at the login (said in a message box with windows);
// 2 bad input (nothing written).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessUi.h"
#include "SessaoHost.h"
#ifdef FAT_HOST_QT
#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#endif
#include "boundary/Exports.h"
#include "db/Connection.h"
#include "oraemu/Engine.h"

namespace {

fathost::HeadlessUi* g_ui = nullptr;
bool g_janelas = false;

using fathost::BadInput;
using fathost::Inteiro;

struct Opcoes {
    std::string db = "demo.db";
    std::string user = "KORVA";
    long company = 1;
    long language = 1;
    bool modal = true;
    bool headless = false;
    std::string exportName;
    std::vector<std::string> exportArgs;
    std::string screenName;
};

int Usage() {
    std::cerr << "uso: fat-host [--db ARQUIVO] [--user NOME] [--company N] [--language N]\n"
                 "              [--modal|--no-modal] [--headless] [--print EXPORTACAO ARGS...]\n"
                 "              [--open TELA]\n";
    return 2;
}

Opcoes LeOpcoes(int argc, char** argv) {
    Opcoes o;
    auto valor = [&](int& i) { return fathost::ValorDaOpcao(argc, argv, i); };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--db") o.db = valor(i);
        else if (a == "--user") o.user = valor(i);
        else if (a == "--company") o.company = Inteiro(a, valor(i), 1, 999999999);
        else if (a == "--language") o.language = Inteiro(a, valor(i), 1, 3);
        else if (a == "--modal") o.modal = true;
        else if (a == "--no-modal") o.modal = false;
        else if (a == "--headless") o.headless = true;
        else if (a == "--open") o.screenName = valor(i);
        else if (a == "--print") {
            o.exportName = valor(i);
            o.exportArgs.assign(argv + i + 1, argv + argc);
            break;
        } else throw BadInput{"opção desconhecida " + a};
    }
    if (o.user.empty()) throw BadInput{"--user precisa de um nome"};
    return o;
}

// The module: FAT_MODULE when set, else the one built beside this program.
std::string CaminhoModulo() {
    if (const char* m = std::getenv("FAT_MODULE"); m && *m) return m;
    return FAT_MODULE_PATH;
}

struct Modulo {
    void* handle = nullptr;
    ~Modulo() {
        if (handle) dlclose(handle);
    }
    template <class F>
    F Simbolo(const char* nome) const {
        return reinterpret_cast<F>(dlsym(handle, nome));
    }
};

// A workspace opened without its modal loop lives until its windows close:
// the host's event loop serves the module's windows (a headless run has no
// QApplication and returns at once).
void RodaJanelas() {
#ifdef FAT_HOST_QT
    if (!QApplication::instance()) return;
    auto algumaVisivel = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) return true;
        return false;
    };
    while (algumaVisivel()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
#endif
}

// --print: the module builds the export's arguments as the host's screen
// would and calls it; its message for bad arguments, or for a failure the
// export did not raise, comes back in `erro`.
int Imprime(fat_print_call_t imprime, const Opcoes& o, std::string& erro) {
    std::vector<const char*> args;
    for (const std::string& a : o.exportArgs) args.push_back(a.c_str());
    char mensagem[512] = "";
    int r = imprime(o.exportName.c_str(), int(args.size()), args.data(), mensagem, int(sizeof mensagem));
    erro = mensagem;
    return r;
}

int Executa(const Opcoes& o) {
    auto engine = fathost::AbreBanco(o.db, o.user);
    Modulo m;
    std::string caminho = CaminhoModulo();
    // Kept mapped until the process ends, when its unload runs: the platform's
    // application object is never freed, so unmapping it earlier would leak.
    m.handle = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m.handle) {
        std::cerr << "fat-host: não foi possível carregar o módulo " << caminho << ": " << dlerror() << '\n';
        return 1;
    }
    auto dbsync = m.Simbolo<DBSync_t>("DBSync");
    auto executa = m.Simbolo<executa_faturamento_t>("executa_faturamento");
    auto libexit = m.Simbolo<LibExit_t>("LibExit");
    if (!dbsync || !executa || !libexit) {
        std::cerr << "fat-host: " << caminho << " não é o módulo de faturamento\n";
        return 1;
    }
    fat_print_call_t imprime = nullptr;
    if (!o.exportName.empty()) {
        if (!dlsym(m.handle, o.exportName.c_str())) throw BadInput{"exportação desconhecida " + o.exportName};
        imprime = m.Simbolo<fat_print_call_t>("fat_print_call");
        if (!imprime) {
            std::cerr << "fat-host: " << caminho << " não é o módulo de faturamento\n";
            return 1;
        }
    }

    using tela_t = void (*)();
    tela_t tela = nullptr;
    if (!o.screenName.empty()) {
        // Only what the module lists as a screen: any other symbol would be
        // called with arguments it does not get.
        std::vector<std::string> telas;
        if (auto lista = m.Simbolo<fat_screen_exports_t>("fat_screen_exports"))
            for (const char* const* n = lista(); n && *n; ++n) telas.emplace_back(*n);
        bool conhecida = false;
        for (const auto& t : telas) conhecida = conhecida || t == o.screenName;
        if (conhecida) tela = m.Simbolo<tela_t>(o.screenName.c_str());
        if (!tela) {
            std::string nomes;
            for (const auto& t : telas) nomes += (nomes.empty() ? "" : ", ") + t;
            throw BadInput{"tela desconhecida " + o.screenName + "; telas do módulo: " +
                           (nomes.empty() ? std::string("nenhuma") : nomes)};
        }
    }

    FatConnectionHandle conn = std::make_shared<db::EngineConnection>(std::move(engine));
    fathost::Entra(static_cast<db::EngineConnection&>(*conn).Engine(), {o.db, o.user, o.company, o.language},
                   [&] { dbsync(nullptr, &conn, nullptr); });
    if (imprime) {
        std::string erro;
        int r = 0;
        try {
            r = Imprime(imprime, o, erro);
        } catch (...) {
            libexit();  // the module's error still ends the run with status 1
            throw;
        }
        libexit();
        if (r == 2) throw BadInput{erro};
        if (r != 0) std::cerr << "fat-host: " << erro << '\n';  // the module failed outside its exports
        return r;
    }
    if (tela) {
        tela();
    } else {
        executa(nullptr, o.modal ? 1 : 0);
        if (!o.modal) RodaJanelas();
    }
    libexit();
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) vcl::UiDriver* fat_ui_driver() { return g_ui; }
// Windows unless --headless; the module opens them only when a display is
// there, and otherwise uses the headless driver above.
extern "C" __attribute__((visibility("default"))) int fat_ui_windows() { return g_janelas ? 1 : 0; }

// A login the database refused: on standard error and, with windows, in a
// message box, as the clerk may have started the host from a menu.
void AvisaLogin(const std::string& texto) {
    std::cerr << "fat-host: " << texto << '\n';
#ifdef FAT_HOST_QT
    auto tem = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
    if (!g_janelas || !(tem("DISPLAY") || tem("WAYLAND_DISPLAY"))) return;
    static int argc = 1;
    static char nome[] = "fat-host";
    static char* argv[] = {nome, nullptr};
    std::unique_ptr<QApplication> app;
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    QMessageBox::warning(nullptr, "Faturamento", QString::fromStdString(texto));
#endif
}

int main(int argc, char** argv) {
    fathost::HeadlessUi ui(std::cerr);
    g_ui = &ui;
    try {
        if (argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
            Usage();
            return 0;
        }
        Opcoes o = LeOpcoes(argc, argv);
        g_janelas = !o.headless;
        return Executa(o);
    } catch (const BadInput& b) {
        std::cerr << "fat-host: " << b.message << '\n';
        return 2;
    } catch (const fathost::BancoOcupado& b) {
        AvisaLogin(b.message);
        return 1;
    } catch (const std::exception& ex) {
        std::cerr << "fat-host: " << ex.what() << '\n';
        return 1;
    }
}
