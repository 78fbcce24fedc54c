#pragma once
// The C interface of libfaturamento.so, as a host program sees it.
//
// Order of calls: DBSync first, then executa_faturamento and the print
// exports as often as needed, LibExit last; all on the host's user-interface
// thread. None returns a value; an error raised before a screen is open
// (for example a missing KORVA.KORVA_SESSION table) propagates out of the
// call as a C++ exception derived from rtl::Exception.
//
// The host's open connection is passed as a pointer to a
// std::shared_ptr<db::Connection> (FatConnectionHandle) that the host keeps
// alive for the duration of the DBSync call; the module keeps its own copy
// of the shared pointer and never closes the connection. Host and module are
// built from the same db/Connection.h.
//
// The user interface: a host that has one provides it as a process-wide C
// symbol `fat_ui_driver` (default visibility, exported from the executable,
// e.g. with -Wl,--export-dynamic-symbol=fat_ui_driver) returning a
// vcl::UiDriver*. DBSync picks it up. The driver is called with the
// module's own forms and requests: it may read them and set a modal form's
// ModalResult, and must call nothing else of the platform on them.
//
// Windows: the module draws its own (Qt Widgets, created by the module's copy
// of the platform) when a display can be opened and the host asks for them
// with the symbol `fat_ui_windows` returning non-zero, or, for a host without
// that symbol, when it gives no driver. Without windows and without a driver
// the module stays headless and answers only one-button dialogs. A host that
// opens the workspace without its modal loop runs Qt's event loop itself
// (QApplication::instance() is the module's) until the windows close.
#include <memory>

namespace db {
class Connection;
}
namespace vcl {
class UiDriver;
}

using FatConnectionHandle = std::shared_ptr<db::Connection>;

extern "C" {

// 1: ignored; 2: FatConnectionHandle* of the host's open connection; 3: ignored.
void DBSync(void* ignored1, void* host_connection, void* ignored3);
// 1: ignored; 2: modal flag (non-zero: the workspace opens modally).
void executa_faturamento(void* ignored1, unsigned char modal);
// Frees the module-wide instances.
void LibExit();

// Tooling for a host without screens of its own (fat-host --print), called
// after DBSync: builds the arguments of the print export's family with the
// module's own host screens and text-printing component and calls the
// export by its name. argv: the documents' keys and the options (see
// boundary/ChamadaImpressao.h). Returns 0 when done, 2 for bad input with a
// one-line message in erro (nothing written); the export's errors (the run
// time's exceptions) propagate as for any export, and any other failure
// returns 1 with its message in erro.
int fat_print_call(const char* exportacao, int argc, const char* const* argv, char* erro, int tamanhoErro);

// The names of the screen exports (no arguments, called after DBSync in
// place of executa_faturamento), ending in a null pointer.
const char* const* fat_screen_exports();

// Provided by the host (see above); looked up by DBSync, never by the linker.
vcl::UiDriver* fat_ui_driver();
int fat_ui_windows();

using DBSync_t = void (*)(void*, void*, void*);
using executa_faturamento_t = void (*)(void*, unsigned char);
using LibExit_t = void (*)();
using fat_print_call_t = int (*)(const char*, int, const char* const*, char*, int);
using fat_ui_driver_t = vcl::UiDriver* (*)();
using fat_ui_windows_t = int (*)();
using fat_screen_exports_t = const char* const* (*)();
}
