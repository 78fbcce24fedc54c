#pragma once
// "Detalhes Ordem Compra": one purchase order linked to an inbound note,
// typed by its document number or picked from the open orders of the
// note's supplier group; saving it generates the note's items from the
// order and carries the orders' values into the note.
#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace vcl {
class TDBEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Ordem_Novo, TF_DetailGrid2)
public:
    TF_Nota_Entrada_Detalhe_Ordem_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);

    vcl::TDBEdit* DBEdit1 = nullptr;  // NUMERO_ORDEM
    vcl::TSpeedButton* b_pesquisa = nullptr;
    vcl::TLabel *lbl_Data = nullptr, *lbl_Processo = nullptr, *lbl_Valor = nullptr;
    vcl::TPopupMenu* PopupMenuEdit = nullptr;
    vcl::TMenuItem* Enter1 = nullptr;
    // The edit is the dialog's only field, so Tab has nowhere to move the
    // focus to and would never leave it: these take Tab and Shift+Tab as
    // the edit's exit.
    vcl::TMenuItem* Tab1 = nullptr;
    vcl::TMenuItem* ShiftTab1 = nullptr;

    void FormShow(rtl::TObject* Sender);
    void b_pesquisaClick(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit1Exit(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void GeraItemEntrada();

private:
    TF_Nota_Entrada_Detalhe_Novo* nota_;
    void LimpaRotulos();
    bool Editando() const;
};

extern TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo;
