#include "billing/U_ProdutoraSif.h"

#include "foundation/U_DataModule_Library.h"
#include "foundation/U_Geral.h"
#include "rtl/Strings.h"

namespace U_ProdutoraSif {

std::vector<TPlanta> Plantas() {
    const std::string lista = U_DataModule_Library::ConfiguracaoInstalacao("FAT_PLANTAS_SIF", "SIF", "Plantas");
    std::vector<TPlanta> r;
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        size_t fim = lista.find(';', inicio);
        if (fim == std::string::npos) fim = lista.size();
        const std::string entrada = lista.substr(inicio, fim - inicio);
        const size_t igual = entrada.find('=');
        TPlanta p{U_Geral::SomenteNumeros(entrada.substr(0, igual)),
                  igual == std::string::npos ? std::string() : rtl::Trim(entrada.substr(igual + 1))};
        if (!p.Cnpj.empty()) r.push_back(std::move(p));
        inicio = fim + 1;
    }
    return r;
}

std::optional<std::string> Produtora(std::string_view Cnpj, const std::string& RazaoSocial) {
    const std::string cnpj = U_Geral::SomenteNumeros(Cnpj);
    if (cnpj.empty()) return std::nullopt;
    for (const TPlanta& p : Plantas())
        if (p.Cnpj == cnpj) return p.Produtora.empty() ? RazaoSocial : p.Produtora;
    return std::nullopt;
}

std::string Frase(const std::string& Produtora, const std::string& Sif) {
    return "MERCADORIA PRODUZIDA POR " + Produtora + " SIF " + Sif;
}

}  // namespace U_ProdutoraSif
