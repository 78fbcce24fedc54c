#pragma once
// The producer sentence of the Vantor firm's forms: its companies 2 and 6
// print their legal names, which the plant may set in impressao.ini
// (section "Vantor", keys RazaoSocialEmpresa2 and RazaoSocialEmpresa6).
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"

namespace VantorProdutor {

inline ImpressaoNotaAvulsa::Produtor Nomes(ImpressaoNotaAvulsa::Produtor p) {
    p.Secao = "Vantor";
    p.Nome2 = "VANTOR ALIMENTOS S.A.";
    p.Nome6 = "VANTOR CARNES DO NORTE LTDA";
    return p;
}

// The plants' box: pieces of 48 at column 5 from Linha.
inline ImpressaoNotaAvulsa::Produtor Caixa(int Linha) { return Nomes({.Linha = Linha, .Coluna = 5, .Largura = 48}); }

}  // namespace VantorProdutor
