#pragma once
// The drop-down of a memo cell's ellipsis in a DevExpress grid: the cell's
// whole text, which the cell itself shows on one line only.
#include <string>

#include "vcl/Forms.h"

namespace vcl {

class TButton;
class TPanel;
class TcxMemo;

// Read-only, one "Fechar" button closes it; editable, "OK" (mrOk) hands the
// memo's text back and "Cancelar" leaves the cell as it was.
class TcxMemoPopup : public TForm {
    VCL_CLASS(TcxMemoPopup, TForm)
public:
    TcxMemoPopup(TComponent* AOwner, const std::string& caption, const std::string& text, bool editable);
    TcxMemo* Memo = nullptr;
    TPanel* pnlBotoes = nullptr;
    TButton* btnOk = nullptr;  // editable only
    TButton* btnFechar = nullptr;  // "Cancelar" when editable
};

}  // namespace vcl
