#pragma once
// The recipient-manifest event dialog: the keys to send, the event, its
// justification; the date and time-zone fields are for display (the sending
// takes both from the database and the company's state).
#include "foundation/C_Filter5.h"

namespace vcl {
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
class TcxDateEdit;
}  // namespace vcl

class TF_Notas_Destinadas_Mde : public TFilter5 {
    VCL_CLASS(TF_Notas_Destinadas_Mde, TFilter5)
public:
    explicit TF_Notas_Destinadas_Mde(rtl::TComponent* AOwner);

    vcl::TLabel* lblChaves = nullptr;
    vcl::TMemo* Memo1 = nullptr;  // one key per line
    vcl::TLabel* lblDataEvento = nullptr;
    vcl::TcxDateEdit* cxDataEvento = nullptr;
    vcl::TLabel* lblEvento = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TLabel* lblJustificativa = nullptr;
    vcl::TMemo* Memo2 = nullptr;
    vcl::TLabel* lblFuso = nullptr;
    vcl::TEdit* edFuso = nullptr;

    void FormCreate(rtl::TObject* Sender);
};
