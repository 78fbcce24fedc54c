/*
 * Builds a dialog listing invoices that got no NF-e file, with a collapsible hint about likely
 * causes. The constructor creates the controls and binds the handlers, while preencher_grid copies
 * the caller's matrix into the grid as text. Whether the hint is open is held in the panel's
 * visibility alone, and the form height has to change together with it.
 */
#include "billing/U_NFe_Msg.h"

#include <algorithm>

#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_NFe_Msg* F_NFe_Msg = nullptr;

namespace {
constexpr int kAlturaSemDica = 233;
// Exceeds the collapsed height by 137, the height given to Panel_Dica (233 + 137 = 370), so the
// grid keeps its size when the hint opens. Change these values together.
constexpr int kAlturaComDica = 370;
}  // namespace

TF_NFe_Msg::TF_NFe_Msg(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_NFe_Msg");
    SetCaption("Atenção");
    Width = 500;
    Height = kAlturaSemDica;
    Position = poDesktopCenter;
    BorderIcons = {biSystemMenu};
    ClearOnFree(F_NFe_Msg);

    Panel_Topo = Make<TPanel>(this, this, "Panel_Topo").Align(alTop).Height(41);
    Panel_Topo->SetCaption("");
    Image1 = Make<TImage>(this, Panel_Topo, "Image1").Bounds(8, 4, 32, 32);
    Label1 = Make<TLabel>(this, Panel_Topo, "Label1")
                 .Caption("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:")
                 .Pos(48, 14);
    Panel_Botoes = Make<TPanel>(this, this, "Panel_Botoes").Align(alBottom).Height(37);
    Panel_Botoes->SetCaption("");
    BitBtn_Dica = Make<TBitBtn>(this, Panel_Botoes, "BitBtn_Dica").Caption("Dica >>").Bounds(8, 6, 85, 25);
    BitBtn_Ok = Make<TBitBtn>(this, Panel_Botoes, "BitBtn_Ok").Caption("OK").Bounds(402, 6, 85, 25);
    Panel_Dica = Make<TPanel>(this, this, "Panel_Dica").Align(alBottom).Height(137);
    Panel_Dica->SetCaption("");
    GroupBox_Dica = Make<TGroupBox>(this, Panel_Dica, "GroupBox_Dica").Caption("Dica").Align(alClient);
    Memo_Dica = Make<TMemo>(this, GroupBox_Dica, "Memo_Dica").Align(alClient);
    Memo_Dica->ReadOnly = true;
    for (const char* l : {"Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota "
                          "Fiscal ",
                          "Eletrônica, por favor, verifique as seguintes situações:", "",
                          "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um "
                          "CEP ",
                          "cadastrado no sistema;", "", "- No cadastro de CEP verifique se o campo Cidade está preenchido;"})
        Memo_Dica->Lines.Add(l);
    StringGrid1 = Make<TStringGrid>(this, this, "StringGrid1").Align(alClient);
    StringGrid1->SetColCount(3);
    // With no fixed cells, row 0 and column 0 hold data and there is no header row.
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(0);
    StringGrid1->Options = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect};
    StringGrid1->ScrollBars = ssVertical;

    OnShow = rtl::Bind(this, &TF_NFe_Msg::FormShow);
    BitBtn_Dica->OnClick = rtl::Bind(this, &TF_NFe_Msg::BitBtn_DicaClick);
    BitBtn_Ok->OnClick = rtl::Bind(this, &TF_NFe_Msg::BitBtn_OkClick);
}

void TF_NFe_Msg::preencher_grid(const U_NFe::TMnota& mtx_nota, std::int16_t mtx_linha) {
    // Limits the caller's count to the rows that exist: with 5 entries, 8 becomes 5 and -1 becomes
    // 0, so the copy loop cannot index past the matrix.
    const int linhas = std::clamp(int(mtx_linha), 0, int(mtx_nota.size()));
    StringGrid1->SetRowCount(linhas);
    StringGrid1->SetColWidths(0, 100);
    StringGrid1->SetColWidths(1, 60);
    StringGrid1->SetColWidths(2, 326);
    // Grid column c takes matrix column c + 1, so columns 1 to 3 are shown and element 0 of each
    // row is skipped.
    for (int i = 0; i < linhas; ++i)
        for (int c = 0; c < 3; ++c) StringGrid1->SetCells(c, i, mtx_nota[size_t(i)][size_t(c) + 1]);
}

// Runs on each show, so a reused form starts with the hint collapsed.
void TF_NFe_Msg::FormShow(rtl::TObject*) {
    BitBtn_Dica->SetFocus();
    Panel_Dica->SetVisible(false);
    Height = kAlturaSemDica;
}

void TF_NFe_Msg::BitBtn_DicaClick(rtl::TObject*) {
    // The new state is the inverse of the current visibility; panel, caption and height all derive
    // from it.
    const bool mostra = !Panel_Dica->Visible();
    Panel_Dica->SetVisible(mostra);
    BitBtn_Dica->SetCaption(mostra ? "Dica <<" : "Dica >>");
    Height = mostra ? kAlturaComDica : kAlturaSemDica;
}

void TF_NFe_Msg::BitBtn_OkClick(rtl::TObject*) { Close(); }
