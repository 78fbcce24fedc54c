#pragma once
// The files the desktop is handed while a test runs, kept aside.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ImpressaoFixtures.h"
#include "foundation/detail/Programas.h"

namespace fiscaltest {

// The files the desktop was handed to print ("lp") or to open
// ("xdg-open"), each kept aside as it was then.
class Entregues {
public:
    explicit Entregues(std::filesystem::path pasta) : pasta_(std::move(pasta)) {
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            const std::string copia = (pasta_ / ("entregue-" + std::to_string(arquivos.size()) + ".pdf")).string();
            std::filesystem::copy_file(a.back(), copia, std::filesystem::copy_options::overwrite_existing);
            arquivos.push_back({a.front(), copia});
            return true;
        };
    }
    ~Entregues() { foundation_detail::IniciaPrograma() = nullptr; }
    // The pages of the files handed to `programa` since the last call.
    std::vector<int> Paginas(const std::string& programa) {
        std::vector<int> r;
        for (const auto& [p, arquivo] : arquivos)
            if (p == programa) r.push_back(edoc_test::PaginasPdf(arquivo));
        arquivos.clear();
        return r;
    }
    std::vector<std::pair<std::string, std::string>> arquivos;

private:
    std::filesystem::path pasta_;
};

}  // namespace fiscaltest
