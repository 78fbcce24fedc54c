#pragma once
// "Atenção": the notes for which no NF-e text was generated, with a hint on
// the usual causes.
#include <cstdint>

#include "billing/U_NFe.h"
#include "vcl/Forms.h"

namespace vcl {
class TPanel;
class TImage;
class TLabel;
class TStringGrid;
class TGroupBox;
class TMemo;
class TBitBtn;
}

class TF_NFe_Msg : public vcl::TForm {
    VCL_CLASS(TF_NFe_Msg, vcl::TForm)
public:
    explicit TF_NFe_Msg(rtl::TComponent* AOwner);

    vcl::TPanel* Panel_Topo = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TStringGrid* StringGrid1 = nullptr;
    vcl::TPanel* Panel_Dica = nullptr;
    vcl::TGroupBox* GroupBox_Dica = nullptr;
    vcl::TMemo* Memo_Dica = nullptr;
    vcl::TPanel* Panel_Botoes = nullptr;
    vcl::TBitBtn* BitBtn_Dica = nullptr;
    vcl::TBitBtn* BitBtn_Ok = nullptr;

    // Rows 1 to mtx_linha of mtx_nota (number, series and recipient texts;
    // the key is not shown) into grid rows 0 to mtx_linha - 1; a count past
    // the list's end stops at its last row.
    void preencher_grid(const U_NFe::TMnota& mtx_nota, std::int16_t mtx_linha);

    void FormShow(rtl::TObject* Sender);
    void BitBtn_DicaClick(rtl::TObject* Sender);
    void BitBtn_OkClick(rtl::TObject* Sender);
};

extern TF_NFe_Msg* F_NFe_Msg;
