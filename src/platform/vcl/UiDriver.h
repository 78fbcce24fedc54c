#pragma once
// What needs a person goes through a UiDriver: message and input dialogs,
// file, folder and print dialogs, modal loops and the clipboard. Tests
// install ScriptedUi; a renderer is another driver.
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/Keys.h"
#include "vcl/UiTypes.h"

namespace vcl {

class TCustomForm;
class TWinControl;
class TPopupMenu;

// Raised when a dialog needs an answer nobody scripted. It is no
// rtl::Exception, so handlers and the application let it through.
class EUnscriptedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class DialogKind {
    MessageDlg, ShowMessage, MessageBox, Exception, InputQuery, OpenFile, SaveFile,
    SelectDirectory, Print, PrinterSetup, ModalForm
};
const char* DialogKindName(DialogKind k);

struct MessageRequest {
    DialogKind kind = DialogKind::MessageDlg;
    TMsgDlgType type = mtCustom;
    std::string caption;
    std::string text;
    std::vector<TModalResult> results;  // the buttons, as the results they give
    TModalResult defaultResult = mrNone;
};

struct InputRequest {
    std::string caption;
    std::string prompt;
    std::string value;  // in: the default; out: the answer
    bool password = false;
};

struct FileRequest {
    DialogKind kind = DialogKind::OpenFile;  // OpenFile or SaveFile
    std::string title;
    std::string filter;  // "XML (*.xml)|*.xml|Todos|*.*"
    int filterIndex = 1;
    std::string initialDir;
    std::string defaultExt;
    std::string fileName;  // in and out
    bool multiSelect = false;
    // Save: the dialog itself asks before replacing a file only when told
    // (ofOverwritePrompt); the forms ask in their own words otherwise.
    bool overwritePrompt = false;
    std::vector<std::string> files;  // out, multi-select
};

struct PrintRequest {
    DialogKind kind = DialogKind::Print;  // Print or PrinterSetup
    std::string printer;                  // in and out
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    int minPage = 0;
    int maxPage = 0;
    bool allPages = true;
    // Out: the file the user chose to print to instead of a printer (a
    // PDF), else empty.
    std::string outputFile;
};

class UiDriver {
public:
    virtual ~UiDriver() = default;
    // Returns one of req.results.
    virtual TModalResult MessageDialog(const MessageRequest& req) = 0;
    virtual bool InputQuery(InputRequest& req) = 0;
    virtual bool FileDialog(FileRequest& req) = 0;
    virtual bool SelectDirectory(const std::string& caption, const std::string& root,
                                 std::string& directory) = 0;
    virtual bool PrintDialog(PrintRequest& req) = 0;
    // Lets the user work in a modal form until form.ModalDone(); the
    // application checks the close after each user action (ProcessMessages).
    virtual void RunModal(TCustomForm& form) = 0;
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // Notifications a renderer uses; headless drivers ignore them.
    virtual void FormShown(TCustomForm&) {}
    virtual void FormHidden(TCustomForm&) {}
    virtual void FormDestroyed(TCustomForm&) {}
    virtual void CursorChanged(TCursor) {}
    virtual void ProcessEvents() {}
    // A key the form's dispatch leaves to the control's own reaction: a
    // character about to reach it (key 0), or a key giving no character
    // that no handler swallowed (ch 0). A renderer whose widget edits
    // natively applies it there and returns true, which skips the model's
    // default reaction to the character.
    virtual bool NativeKey(TWinControl&, Word /*key*/, TShiftState, char32_t /*ch*/) { return false; }
    // A popup menu opened in code or by the user, after its OnPopup.
    virtual void ShowPopupMenu(TPopupMenu&, int /*x*/, int /*y*/) {}
    // A hint a screen shows in code (TcxHintStyleController) at a point of
    // its own, the mouse's place, until it hides it or shows another.
    virtual void ShowHint(const std::string& /*caption*/, const std::string& /*text*/, int /*x*/, int /*y*/) {}
    virtual void HideHint() {}
};

}  // namespace vcl
