#include "printlayouts/duplicatas/U_Impressao_Duplicata_Corvane.h"

#include "printlayouts/duplicatas/ImpressaoDuplicata.h"

namespace U_Impressao_Duplicata_Corvane {

void ImpressaoDuplicataCorvane(rtl::TComponent** Formulario) {
    using namespace ImpressaoDuplicata;
    using ImpressaoComum::Campo;
    using ImpressaoComum::Fixo;
    FonteDuplicata t = Fonte(Formulario);
    LayoutTexto L;
    L.Bloco = {
        {6, 91, {Campo("data_emissao")}},
        {10, 39, LinhaValores(9)},
        {17, 48, {Campo("razao_social")}},
        {18, 48, {Campo("endereco")}},
        {19, 48, {Aparado("descricao"), Brancos(54), Campo("uf")}},
        {20, 48, {Campo("descricao"), Fixo(" - "), Campo("uf"), Brancos(43), Campo("cep")}},
        {21, 48, {Campo("endereco")}},
        {22, 48, {Campo("cgc"), Brancos(43), Campo("inscricao_estadual")}},
    };
    PoePalavras(L, t, 25, 48);
    ImprimeTexto(t, L);
}

}  // namespace U_Impressao_Duplicata_Corvane
