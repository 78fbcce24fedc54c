// The shared library the host ERP loads: its C entry points and what runs
// when it is loaded and unloaded. Only the names listed in exports.map leave
// the library; everything else binds inside it.
#include <memory>

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "boundary/Biblioteca.h"
#include "boundary/ChamadaImpressao.h"
#include "boundary/Exports.h"
#include "rtl/Exception.h"
#ifdef FAT_MODULE_QT
#include "vcl/qt/QtUi.h"
#endif

#define FAT_EXPORT __attribute__((visibility("default")))

namespace {

// The library's start-up runs when the host first calls in: a load-time
// constructor of this unit could run before the other units of the library
// have initialised their globals, whose order the linker leaves open.
bool g_carregado = false;
// Whether the module draws its own windows (set at DBSync).
bool g_janelas = false;

void CarregaModulo() {
    if (g_carregado) return;
    g_carregado = true;
    Biblioteca::Carrega();
}

__attribute__((destructor)) void DescarregaModulo() {
    if (g_carregado) Biblioteca::Descarrega();
}

// The module's own windows, when a display can show them. The driver must
// come from the module's copy of the platform: the forms, the application
// and the screen it works on are this library's.
vcl::UiDriver* JanelasDoModulo() {
#ifdef FAT_MODULE_QT
    static int argc = 1;
    static char nome[] = "faturamento";
    static char* argv[] = {nome, nullptr};
    return vcl::qt::InstallQtUi(argc, argv);
#else
    return nullptr;
#endif
}

// The process's user interface: windows when the host asks for them (or,
// for a host that says nothing, gives no driver) and a display is there;
// otherwise the host's driver.
vcl::UiDriver* InterfaceDoProcesso() {
    auto fn = reinterpret_cast<fat_ui_driver_t>(dlsym(RTLD_DEFAULT, "fat_ui_driver"));
    vcl::UiDriver* host = fn ? fn() : nullptr;
    auto janelas = reinterpret_cast<fat_ui_windows_t>(dlsym(RTLD_DEFAULT, "fat_ui_windows"));
    bool querJanelas = janelas ? janelas() != 0 : host == nullptr;
    g_janelas = false;
    if (querJanelas)
        if (vcl::UiDriver* qt = JanelasDoModulo()) {
            g_janelas = true;
            return qt;
        }
    return host;
}

}  // namespace

extern "C" {

FAT_EXPORT void DBSync(void*, void* host_connection, void*) {
    CarregaModulo();
    std::shared_ptr<db::Connection> h;
    if (host_connection) h = *static_cast<FatConnectionHandle*>(host_connection);
    Biblioteca::DBSync(h, InterfaceDoProcesso());
}

FAT_EXPORT void executa_faturamento(void*, unsigned char modal) {
    CarregaModulo();
    Biblioteca::ExecutaFaturamento(modal != 0);
}

FAT_EXPORT int fat_print_call(const char* exportacao, int argc, const char* const* argv, char* erro, int tamanhoErro) {
    std::string mensagem;
    int r = 2;
    try {
        CarregaModulo();
        std::vector<std::string> args;
        if (argc < 0 || (argc > 0 && !argv)) {
            mensagem = "a lista de argumentos é inválida";
        } else {
            for (int i = 0; i < argc && mensagem.empty(); ++i) {
                if (argv[i])
                    args.emplace_back(argv[i]);
                else
                    mensagem = "o argumento " + std::to_string(i + 1) + " é nulo";
            }
        }
        if (mensagem.empty())
            r = ChamadaImpressao::Chama(exportacao ? exportacao : "", args, g_janelas, std::cout, mensagem);
    } catch (const rtl::Exception&) {
        throw;  // the export's errors reach the host as any export's do
    } catch (const std::exception& e) {
        // Nothing else crosses into a caller that may not be C++.
        mensagem = e.what();
        r = 1;
    } catch (...) {
        mensagem = "erro inesperado na chamada de impressão";
        r = 1;
    }
    std::cout.flush();
    if (erro && tamanhoErro > 0) {
        const size_t n = std::min(mensagem.size(), size_t(tamanhoErro - 1));
        mensagem.copy(erro, n);
        erro[n] = '\0';
    }
    return r;
}

FAT_EXPORT void LibExit() {
    CarregaModulo();
    Biblioteca::LibExit();
}

}  // extern "C"
