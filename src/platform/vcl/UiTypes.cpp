/*
 * Translates the dialog enums and modal results into the names of their constants, and
 * message-dialog buttons into the results they give. ButtonResults walks a button set and passes
 * each member to ButtonResult; the name functions return string literals, so the caller frees
 * nothing.
 */
#include "vcl/UiTypes.h"

#include "vcl/UiDriver.h"

namespace vcl {

const char* ModalResultName(TModalResult mr) {
    switch (mr) {
        case mrNone: return "mrNone";
        case mrOk: return "mrOk";
        case mrCancel: return "mrCancel";
        case mrAbort: return "mrAbort";
        case mrRetry: return "mrRetry";
        case mrIgnore: return "mrIgnore";
        case mrYes: return "mrYes";
        case mrNo: return "mrNo";
        case mrClose: return "mrClose";
        case mrHelp: return "mrHelp";
        case mrAll: return "mrAll";
        case mrNoToAll: return "mrNoToAll";
        case mrYesToAll: return "mrYesToAll";
        // TModalResult is a plain int, so a form may hold a value with no name here; all such
        // values share this text.
        default: return "mr?";
    }
}

TModalResult ButtonResult(TMsgDlgBtn b) {
    switch (b) {
        case mbYes: return mrYes;
        case mbNo: return mrNo;
        case mbOK: return mrOk;
        case mbCancel: return mrCancel;
        case mbAbort: return mrAbort;
        case mbRetry: return mrRetry;
        case mbIgnore: return mrIgnore;
        case mbAll: return mrAll;
        case mbNoToAll: return mrNoToAll;
        case mbYesToAll: return mrYesToAll;
        case mbHelp: return mrHelp;
        case mbClose: return mrClose;
    }
    // Reached only by a value outside the enum, since every button has its case above.
    return mrNone;
}

std::vector<TModalResult> ButtonResults(TMsgDlgButtons buttons) {
    std::vector<TModalResult> out;
    // The order comes from the enum, not from how the set was written: mbYesAllNoAllCancel gives
    // mrYes, mrNo, mrCancel, mrNoToAll, mrYesToAll. The loop bounds rely on mbYes being the first
    // button and mbClose the last. Help is left out, so it is never among the results; a set
    // holding only mbHelp gives an empty list.
    for (int b = mbYes; b <= mbClose; ++b)
        if (buttons.Contains(TMsgDlgBtn(b)) && b != mbHelp) out.push_back(ButtonResult(TMsgDlgBtn(b)));
    return out;
}

const char* MsgDlgTypeName(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return "mtWarning";
        case mtError: return "mtError";
        case mtInformation: return "mtInformation";
        case mtConfirmation: return "mtConfirmation";
        case mtCustom: return "mtCustom";
    }
    // Catches a value cast from outside the enum.
    return "mt?";
}

const char* DialogKindName(DialogKind k) {
    switch (k) {
        case DialogKind::MessageDlg: return "MessageDlg";
        case DialogKind::ShowMessage: return "ShowMessage";
        case DialogKind::MessageBox: return "MessageBox";
        case DialogKind::Exception: return "Exception";
        case DialogKind::InputQuery: return "InputQuery";
        case DialogKind::OpenFile: return "OpenFile";
        case DialogKind::SaveFile: return "SaveFile";
        case DialogKind::SelectDirectory: return "SelectDirectory";
        case DialogKind::Print: return "Print";
        case DialogKind::PrinterSetup: return "PrinterSetup";
        case DialogKind::ModalForm: return "ModalForm";
    }
    return "?";
}

}  // namespace vcl
