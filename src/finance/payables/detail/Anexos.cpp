#include "finance/payables/detail/Anexos.h"

#include <fstream>

#include "foundation/U_KORVA.h"
#include "rtl/Files.h"

namespace payables_detail {

namespace {
std::string Substitui(std::string s) {
    for (char& c : s)
        if (std::string_view(" \"%*,./:<>?\\|").find(c) != std::string_view::npos) c = '_';
    return s;
}
}  // namespace

std::string NomeArquivoAnexo(std::string_view nome) {
    std::string base(nome);
    // The extension is what follows the last dot of the last path part.
    const std::size_t ponto = base.rfind('.');
    const std::size_t barra = base.find_last_of("/\\");
    const bool temExtensao = ponto != std::string::npos && (barra == std::string::npos || ponto > barra);
    const std::string extensao = temExtensao ? base.substr(ponto) : std::string();
    if (!extensao.empty())
        for (std::size_t p; (p = base.find(extensao)) != std::string::npos;) base.erase(p, extensao.size());
    std::string r = Substitui(base);
    if (!extensao.empty()) r += "." + Substitui(extensao.substr(1));
    if (r.empty() || r[0] == '.') r = "_" + r;
    return r;
}

std::string PastaAnexos() {
    const std::string pasta = U_KORVA::DiretorioTemporario() + "QUIVELOR" + rtl::PathDelim;
    rtl::ForceDirectories(pasta);
    return pasta;
}

bool GravaEAbreAnexo(std::string_view nome, const rtl::Variant& conteudo) {
    try {
        const std::string arquivo = PastaAnexos() + NomeArquivoAnexo(nome);
        {
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            if (!f) return false;
            if (!conteudo.IsNullOrEmpty()) {
                const rtl::Bytes b = conteudo.AsBytes();
                f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
            }
            if (!f) return false;
        }
        return U_KORVA::AbreArquivo(arquivo);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace payables_detail
