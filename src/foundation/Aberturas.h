#pragma once
// Openers: how a room reaches a screen of a room above it (or beside it,
// where an include would close a circle). The caller includes only the
// opener, declared under foundation/aberturas/; the room that owns the screen
// registers the opener's factory when the program loads, in the
// RegistroAberturas.cpp of its folder. foundation/README.md tells how to add
// one.
//
// An opener is a tag type that names the screen and gives the factory's
// signature:
//
//     struct TF_Exemplo {
//         static constexpr const char* Nome = "TF_Exemplo";
//         using Fabrica = vcl::TForm*(rtl::TComponent* AOwner);
//     };
#include <functional>
#include <string>
#include <utility>

#include "rtl/Exception.h"

namespace Aberturas {

// Opening a screen whose room did not register it: the program was linked
// without that room, a programming error.
class ESemRegistro : public rtl::Exception {
public:
    explicit ESemRegistro(const std::string& nome);
    const char* ClassName() const noexcept override { return "ESemRegistro"; }
};

template <class A>
std::function<typename A::Fabrica>& Fabrica() {
    static std::function<typename A::Fabrica> fabrica;
    return fabrica;
}

// Installs the owning room's factory; a later registration replaces it (a
// test may put a stand-in there).
template <class A>
void Registra(std::function<typename A::Fabrica> fabrica) {
    Fabrica<A>() = std::move(fabrica);
}

template <class A>
bool Registrada() {
    return bool(Fabrica<A>());
}

// Runs the registered factory with `args`; raises ESemRegistro, naming the
// screen, when none is registered.
template <class A, class... Args>
decltype(auto) Abre(Args&&... args) {
    auto& fabrica = Fabrica<A>();
    if (!fabrica) throw ESemRegistro(A::Nome);
    return fabrica(std::forward<Args>(args)...);
}

}  // namespace Aberturas

// Opens the body of a library's RegistroAberturas.cpp, which registers the
// openers of the screens it owns; `lib` is the library's target name. The
// build makes every program that links the library keep this unit (nothing
// else refers to it), so its registrations run at load.
#define FAT_REGISTRO_ABERTURAS(lib)                                                 \
    static void fat_registra_aberturas_##lib();                                     \
    extern "C" const bool fat_aberturas_##lib;                                      \
    const bool fat_aberturas_##lib = (fat_registra_aberturas_##lib(), true);        \
    static void fat_registra_aberturas_##lib()
