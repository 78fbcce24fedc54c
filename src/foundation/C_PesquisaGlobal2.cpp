#include "foundation/C_PesquisaGlobal2.h"

#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(rtl::TComponent* AOwner)
    : TF_PesquisaGlobalColunas(AOwner, {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) {
    SetName("F_PesquisaGlobal2");
    ClientWidth = 705;
    ClientHeight = 440;
    KeyPreview = true;
    B_Pesquisa = Make<vcl::TSpeedButton>(this, Panel1, "B_Pesquisa").Caption("&Pesquisar").Bounds(480, 6, 80, 25);
    Panel1->PopupMenu = PopupMenu2;
    B_Pesquisa->OnClick = rtl::Bind(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    ClearOnFree(F_PesquisaGlobal2);
}

rtl::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style) {
    MontaConsulta(SQL, "");
    PreparaBusca(Style, DefaultField, DefaultOperator, B_Pesquisa);
    if (Style == pgWordSearch) SetActiveControl(Word_Search);
    return Executa(ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(rtl::TObject*) { ExecutaPesquisa(); }

void TF_PesquisaGlobal2::Pesquisa() { B_PesquisaClick(B_Pesquisa); }
