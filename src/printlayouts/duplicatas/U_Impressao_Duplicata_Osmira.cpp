#include "printlayouts/duplicatas/U_Impressao_Duplicata_Osmira.h"

#include "printlayouts/duplicatas/ImpressaoDuplicata.h"

namespace U_Impressao_Duplicata_Osmira {

void ImpressaoDuplicataOsmira(rtl::TComponent** Formulario) {
    using namespace ImpressaoDuplicata;
    using ImpressaoComum::Campo;
    using ImpressaoComum::Fixo;
    FonteDuplicata t = Fonte(Formulario);
    LayoutTexto L;
    L.Bloco = {
        {8, 91, {Campo("data_emissao")}},
        {11, 39, LinhaValores(9)},
        {16, 48, {Campo("razao_social")}},
        {17, 48, {Campo("endereco")}},
        {18, 48, {Aparado("descricao"), Brancos(11), Campo("uf"), Brancos(8), Campo("cep")}},
        {19, 48, {Campo("descricao"), Fixo(" - "), Campo("uf")}},
        {20, 48, {Campo("cgc"), Brancos(43), Campo("inscricao_estadual")}},
    };
    PoePalavras(L, t, 22, 48);
    ImprimeTexto(t, L);
}

}  // namespace U_Impressao_Duplicata_Osmira
