#pragma once
// The payer's three lines of the Bradesco, Real and Credinosp forms: name
// and tax number, address and district, postal code, city and state.
#include "printlayouts/bankslips/ImprimeBoletos.h"

namespace ImprimeBoletos::Pagadores {

inline void Poe(std::vector<Celula>& c, int linha, int coluna, const rdprint::TFonte& estilo = {}) {
    c.push_back({linha, coluna, Liga({"RAZAO_SOCIAL", "CNPJ_CLIENTE"}), estilo});
    c.push_back({linha + 1, coluna, Liga({"ENDERECO", "BAIRRO"}), estilo});
    c.push_back({linha + 2, coluna, Liga({"CEP", "CIDADE", "UF"}), estilo});
}

}  // namespace ImprimeBoletos::Pagadores
