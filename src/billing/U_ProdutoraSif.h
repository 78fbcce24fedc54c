#pragma once
// The producing-firm sentence of the plants of one customer group: the
// invoice names the firm that produced the goods and the plant's federal
// inspection (SIF) number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace U_ProdutoraSif {

// A plant of the group by its tax number (digits only); Produtora is the
// fixed legal name of the producing firm when the plant has one, empty when
// the company's own legal name stands.
struct TPlanta {
    std::string Cnpj;
    std::string Produtora;
};

// The plants of the group, a setting of the installation: FAT_PLANTAS_SIF,
// else the key "Plantas" of the section [SIF] of "Faturamento.ini"; entries
// separated by ";", each a tax number optionally followed by "=" and the
// producing firm's legal name. Empty when not configured.
std::vector<TPlanta> Plantas();

// The producer named for the company of tax number Cnpj (any punctuation)
// and legal name RazaoSocial: the plant's fixed name, else RazaoSocial;
// none when the company is not one of the plants.
std::optional<std::string> Produtora(std::string_view Cnpj, const std::string& RazaoSocial);

// "MERCADORIA PRODUZIDA POR <Produtora> SIF <Sif>".
std::string Frase(const std::string& Produtora, const std::string& Sif);

}  // namespace U_ProdutoraSif
