/*
 * Builds, in one constructor, a small form with a memo filling the space above a 34-pixel button
 * strip. The editable flag decides whether the memo accepts changes and which buttons exist. Each
 * button carries a ModalResult, and the edited text is read from Memo itself.
 */
#include "vcl/cxMemoPopup.h"

#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace vcl {

TcxMemoPopup::TcxMemoPopup(TComponent* AOwner, const std::string& caption, const std::string& text, bool editable)
    : TForm(AOwner) {
    SetName("cxMemoPopup");
    SetCaption(caption);
    BorderStyle = bsSizeToolWin;
    BorderIcons = TBorderIcons{biSystemMenu};
    Position = poScreenCenter;
    ClientWidth = 420;
    ClientHeight = 220;
    pnlBotoes = Make<TPanel>(this, this, "pnlBotoes").Align(alBottom).Height(34).Set(&TPanel::BevelOuter, bvNone);
    Memo = Make<TcxMemo>(this, this, "Memo").Align(alClient);
    Memo->Properties.ReadOnly = !editable;
    Memo->Properties.ScrollBars = ssVertical;
    Memo->SetEditValue(rtl::Variant(text));
    // Repeats the ClientWidth set above, so the two change together: 420 - 85 = 335 leaves ten
    // pixels after the 75-wide button, and OK starts at 250.
    int left = 420 - 85;
    btnFechar = Make<TButton>(this, pnlBotoes, "btnFechar")
                    .Caption(editable ? "Cancelar" : "Fechar")
                    .Bounds(left, 5, 75, 25)
                    .Set(&TButton::Cancel, true)
                    .Set(&TButton::ModalResult, mrCancel);
    if (editable) {
        btnOk = Make<TButton>(this, pnlBotoes, "btnOk")
                    .Caption("OK")
                    .Bounds(left - 85, 5, 75, 25)
                    .Set(&TButton::Default, true)
                    .Set(&TButton::ModalResult, mrOk);
    } else {
        btnFechar->Default = true;
    }
    SetActiveControl(Memo);
}

}  // namespace vcl
