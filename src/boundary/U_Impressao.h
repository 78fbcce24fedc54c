#pragma once
// The print exports: layout routines reached by the name the customer's
// configuration holds. A name is found only when it is exactly (letter case
// included) the name of an export this module has, and a screen's lookup
// only when that export takes the arguments the screen passes; anything
// else raises ErroCarregandoDll, which the calling screen turns into its
// own message.
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "rtl/Exception.h"

class ErroCarregandoDll : public rtl::Exception {
public:
    ErroCarregandoDll() : rtl::Exception("erro tratado") {}
    const char* ClassName() const noexcept override { return "ErroCarregandoDll"; }
};

namespace U_Impressao {

// Every export as a plain function address, kept with its exact function
// type; the caller casts it back to that type.
using TRotinaExportada = void (*)();

// Adds an export to the module's table under its own function type (the
// module's export unit does this for each layout it exports). A second
// entry with the same name replaces it.
void RegistraExportacao(std::string_view nome, TRotinaExportada rotina, const std::type_info& assinatura);
template <class... A>
void RegistraExportacao(std::string_view nome, void (*rotina)(A...)) {
    RegistraExportacao(nome, reinterpret_cast<TRotinaExportada>(rotina), typeid(void (*)(A...)));
}
// An address cast to the plain type has lost its parameter list: refused.
void RegistraExportacao(std::string_view nome, TRotinaExportada rotina) = delete;
// Names of the exports the module has, sorted.
std::vector<std::string> Exportacoes();

// The routine exported under `nome` (converted to the ANSI code page first),
// whatever its arguments: for a caller that decides the family by the name
// itself. Raises ErroCarregandoDll when the name is empty or not exported.
TRotinaExportada LocalizaExportacao(std::string_view nome);
// The same, and ErroCarregandoDll too when the export's function type is not
// `assinatura`: a layout of another family configured in its place would
// read the caller's arguments as something else.
TRotinaExportada LocalizaExportacao(std::string_view nome, const std::type_info& assinatura);

template <class Assinatura>
Assinatura LocalizaRotina(std::string_view nome) {
    return reinterpret_cast<Assinatura>(LocalizaExportacao(nome, typeid(Assinatura)));
}

// The calling contract of a module screen: trims the configured name, finds
// the export of function type `assinatura` and calls it with `args`; on
// ErroCarregandoDll shows `mensagem` (error icon, OK) and returns false.
// Other exceptions propagate.
bool ExecutaExportacaoMensagem(std::string_view nome, std::string_view mensagem, const std::type_info& assinatura,
                               void (*chamada)(TRotinaExportada, void*), void* contexto);

template <class... A>
bool ExecutaExportacao(std::string_view nome, std::string_view mensagem, A... args) {
    struct Contexto {
        std::tuple<A...> args;
    } ctx{std::tuple<A...>(args...)};
    return ExecutaExportacaoMensagem(
        nome, mensagem, typeid(void (*)(A...)),
        [](TRotinaExportada r, void* c) {
            std::apply([r](A... a) { reinterpret_cast<void (*)(A...)>(r)(a...); },
                       static_cast<Contexto*>(c)->args);
        },
        &ctx);
}

}  // namespace U_Impressao
