#include "foundation/C_Consult_Form5.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

TF_Consult_Form5::TF_Consult_Form5(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    BorderIcons = {biSystemMenu, biMinimize, biMaximize};
    B_Sair->Hint = "Fechar a janela";
    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Localiza = Make<TSpeedButton>(this, ToolBar1, "B_Localiza")
                     .Caption("&Localizar").Size(65, 26).Hint("Localiza um registro")
                     .Set(&TSpeedButton::Layout, blGlyphTop);
    b_detalhe = Make<TSpeedButton>(this, ToolBar1, "b_detalhe")
                    .Caption("&Detalhes").Size(65, 26).Hint("Exibir detalhes do item selecionado")
                    .Set(&TSpeedButton::Layout, blGlyphTop);
    b_imprime = Make<TSpeedButton>(this, ToolBar1, "b_imprime")
                    .Caption("&Imprime").Size(65, 26).Hint("Imprimir os dados da consulta")
                    .Set(&TSpeedButton::Layout, blGlyphTop);
    b_grafico = Make<TSpeedButton>(this, ToolBar1, "b_grafico")
                    .Caption("&Gráfico").Size(65, 26).Hint("Exibir o gráfico da consulta")
                    .Set(&TSpeedButton::Layout, blGlyphTop).Visible(false);
    PrintDialog1 = Make<TPrintDialog>(this, "PrintDialog1");
    for (TSpeedButton* b : {B_Localiza, b_detalhe, b_imprime, b_grafico}) foundation_detail::ToolButtonLook(b);

    B_Localiza->OnClick = rtl::Bind(this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick(rtl::TObject*) { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(vcl::TColumn* Column) {
    using foundation_detail::Ordenacao;
    foundation_detail::OrdenaColuna(Column, true, {foundation_detail::Corte::Linhas, false, Ordenacao::SemOrderBy});
}
