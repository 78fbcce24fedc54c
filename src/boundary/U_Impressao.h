#pragma once
// The print exports: layout routines reached by the name the customer's
// configuration holds. A name is found only when it is exactly (letter case
// included) the name of an export this module has; anything else raises
// ErroCarregandoDll, which the calling screen turns into its own message.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "rtl/Exception.h"

class ErroCarregandoDll : public rtl::Exception {
public:
    ErroCarregandoDll() : rtl::Exception("erro tratado") {}
    const char* ClassName() const noexcept override { return "ErroCarregandoDll"; }
};

namespace U_Impressao {

// Every export as a plain function address; the caller casts it to its
// family's signature, as with an operating-system symbol lookup.
using TRotinaExportada = void (*)();

// Adds an export to the module's table (the module's export unit does this
// for each layout it exports). A second entry with the same name replaces it.
void RegistraExportacao(std::string_view nome, TRotinaExportada rotina);
// Names of the exports the module has, sorted.
std::vector<std::string> Exportacoes();

// The routine exported under `nome` (converted to the ANSI code page first);
// raises ErroCarregandoDll when the name is empty or not exported.
TRotinaExportada LocalizaExportacao(std::string_view nome);

template <class Assinatura>
Assinatura LocalizaRotina(std::string_view nome) {
    return reinterpret_cast<Assinatura>(LocalizaExportacao(nome));
}

// The calling contract of a module screen: trims the configured name, finds
// the export and calls it with `args`; on ErroCarregandoDll shows `mensagem`
// (error icon, OK) and returns false. Other exceptions propagate.
bool ExecutaExportacaoMensagem(std::string_view nome, std::string_view mensagem,
                               void (*chamada)(TRotinaExportada, void*), void* contexto);

template <class... A>
bool ExecutaExportacao(std::string_view nome, std::string_view mensagem, A... args) {
    struct Contexto {
        std::tuple<A...> args;
    } ctx{std::tuple<A...>(args...)};
    return ExecutaExportacaoMensagem(
        nome, mensagem,
        [](TRotinaExportada r, void* c) {
            std::apply([r](A... a) { reinterpret_cast<void (*)(A...)>(r)(a...); },
                       static_cast<Contexto*>(c)->args);
        },
        &ctx);
}

}  // namespace U_Impressao
