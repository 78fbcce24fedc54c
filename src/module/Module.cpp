// The shared library the host ERP loads: its C entry points and what runs
// when it is loaded and unloaded. Only the names listed in exports.map leave
// the library; everything else binds inside it.
#include <memory>

#include <dlfcn.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "boundary/Biblioteca.h"
#include "boundary/ChamadaImpressao.h"
#include "boundary/Exports.h"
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
    CarregaModulo();
    std::string mensagem;
    const int r = ChamadaImpressao::Chama(exportacao ? exportacao : "", std::vector<std::string>(argv, argv + argc),
                                          g_janelas, std::cout, mensagem);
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
