#pragma once
// "Adição": one addition of an inbound item's import declaration, edited on
// the item screen's additions query (number, manufacturer, discount).
#include "foundation/C_DetailGrid5.h"

namespace vcl {
class TDBEdit;
class TDBText;
}  // namespace vcl

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
    VCL_CLASS(TF_NotaEntradaDetalheItemAdicao_Novo, TF_DetailGrid5)
public:
    explicit TF_NotaEntradaDetalheItemAdicao_Novo(rtl::TComponent* AOwner);

    vcl::TDBEdit *DBEdit1 = nullptr, *DBEdtCodFabricante = nullptr, *DBEdit3 = nullptr;
    vcl::TSpeedButton* B_CodFabricante = nullptr;
    vcl::TDBText* DBTextFabricante = nullptr;

    void B_CodFabricanteClick(rtl::TObject* Sender);
    // The typed supplier code: its name and entity key, both emptied when
    // the code is no active supplier.
    void DBEdtCodFabricanteExit(rtl::TObject* Sender);
};

extern TF_NotaEntradaDetalheItemAdicao_Novo* F_NotaEntradaDetalheItemAdicao_Novo;
