#pragma once
// The driver for tests: answers dialogs from a script, runs a callback per
// modal form that acts as the user, logs every dialog, and fails loudly
// (EUnscriptedDialog) on a question nobody scripted. Its helpers act as a
// person would: click, type, press keys, pick items, change tabs.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "vcl/Keys.h"
#include "vcl/UiDriver.h"

namespace vcl {

class TControl;
class TWinControl;
class TCustomForm;
class TMenuItem;
class TCustomPageControl;
class TCustomTabSheet;
class TDBGrid;
class TStringGrid;
class TcxCustomGridTableView;
class TcxGridColumn;
class TDBCtrlGrid;
class TDBNavigator;

struct DialogRecord {
    DialogKind kind = DialogKind::MessageDlg;
    TMsgDlgType type = mtCustom;
    std::string caption;
    std::string text;  // message, input prompt, file-dialog title, modal form name
    std::vector<TModalResult> buttons;
    TModalResult answer = mrNone;  // the button, or mrOk / mrCancel of other dialogs
    std::string answerText;        // typed value, chosen file or folder, form class
};

class ScriptedUi : public UiDriver {
public:
    // Installs itself as the application's driver (and restores the previous
    // one when destroyed) unless `install` is false.
    explicit ScriptedUi(bool install = true);
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // ---- the script -----------------------------------------------------------
    // Answers to questions (dialogs with more than one button): first a
    // one-shot answer whose text part the message contains, then a standing
    // one, then the next answer in order. A one-button dialog needs none.
    ScriptedUi& Answer(TModalResult r);
    ScriptedUi& AnswerTo(std::string textPart, TModalResult r);
    ScriptedUi& AnswerAlways(std::string textPart, TModalResult r);
    // Runs `fn` while a message dialog whose text contains the part is
    // open, before it is answered: what goes on while the user reads it (a
    // timer's tick, another station's change). At every such dialog.
    ScriptedUi& WhileShown(std::string textPart, std::function<void()> fn);
    ScriptedUi& AnswerInput(std::string value);  // in order
    ScriptedUi& AnswerInputTo(std::string promptPart, std::string value);
    ScriptedUi& CancelInput();
    ScriptedUi& AnswerFile(std::string path);    // open and save dialogs, in order
    ScriptedUi& AnswerFiles(std::vector<std::string> paths);
    ScriptedUi& CancelFile();
    ScriptedUi& AnswerDirectory(std::string path);
    ScriptedUi& CancelDirectory();
    ScriptedUi& AnswerPrint(bool ok = true, std::string printer = "");
    ScriptedUi& AnswerPrintToFile(std::string path);  // the print dialog's "Print to File"
    // A callback for each modal showing of forms of that class name or form
    // name (the name matches first, the latest script of a key wins); it
    // acts as the user and must leave the form closed.
    ScriptedUi& OnModal(std::string classOrName, std::function<void(TCustomForm&)> fn);
    template <class T>
    ScriptedUi& OnModal(std::string classOrName, std::function<void(T&)> fn) {
        return OnModal(std::move(classOrName), [fn](TCustomForm& f) { fn(dynamic_cast<T&>(f)); });
    }
    // A modal script that raises is a failure of the test, whatever the
    // screen does with the exception, unless its message contains a text
    // declared here (a test making a step fail on purpose).
    ScriptedUi& ExpectRaise(std::string textPart);
    // Scripted answers not used yet, described; empty when all were used.
    std::vector<std::string> Unused() const;

    // ---- what was shown ---------------------------------------------------------
    const std::vector<DialogRecord>& Log() const { return log_; }
    std::vector<std::string> Texts() const;  // the texts of the message dialogs
    const DialogRecord* Last() const { return log_.empty() ? nullptr : &log_.back(); }
    bool Shown(std::string_view textPart) const;  // a message containing it
    void ClearLog() { log_.clear(); }
    // Every loud failure, also those a handler may have swallowed.
    const std::vector<std::string>& Failures() const { return failures_; }
    std::string Clipboard() const { return clipboard_; }
    std::vector<TCursor> Cursors() const { return cursors_; }

    // ---- acting as the user -----------------------------------------------------
    // Each runs as one user action (errors reach the application's handler,
    // released forms are freed afterwards) and returns false when a person
    // could not do it: the control hidden, disabled or behind a modal form.
    bool Click(TControl* c);     // focusing it first when a click would
    bool DblClick(TControl* c);
    bool Focus(TWinControl* c);
    bool Type(TWinControl* c, std::string_view text);  // focuses, then types
    bool Press(TCustomForm* f, Word key, TShiftState shift = {});
    bool Press(TCustomForm* f, std::string_view shortcut);  // "Ctrl+S", "Enter"
    bool Press(Word key, TShiftState shift = {});           // on the active form
    bool Press(std::string_view shortcut);
    bool Select(TControl* itemsControl, std::string_view itemText);
    bool Select(TControl* itemsControl, int index);
    bool SelectPage(TCustomPageControl* pc, TCustomTabSheet* page);
    bool ClickMenu(TMenuItem* item);
    bool CloseForm(TCustomForm* f);  // the window's close button
    // Data grids: click a cell of a row (the current column when `column`
    // is -1 / nullptr), with Ctrl or Shift to pick rows of a multi-select
    // grid; double-click it; click a column title.
    bool ClickGridCell(TDBGrid* grid, int row, int column = -1, TShiftState shift = {});
    bool DblClickGridCell(TDBGrid* grid, int row, int column = -1);
    bool ClickGridTitle(TDBGrid* grid, int column);
    bool ClickGridCell(TStringGrid* grid, int row, int column);
    bool ClickGridCell(TcxCustomGridTableView* view, int row, TcxGridColumn* column = nullptr,
                       TShiftState shift = {});
    bool DblClickGridCell(TcxCustomGridTableView* view, int row, TcxGridColumn* column = nullptr);
    bool ClickGridTitle(TcxCustomGridTableView* view, TcxGridColumn* column, TShiftState shift = {});
    // Control grids: a click on the panel of a record (0 the top one
    // shown); navigators: a click on one of their buttons (an int of
    // TNavigateBtn).
    bool ClickPanel(TDBCtrlGrid* grid, int panel);
    bool ClickNavigator(TDBNavigator* nav, int button);
    void Act(const std::function<void()>& fn);  // any other user action
    void AdvanceTimers(int64_t ms);

    static bool Reachable(const TControl* c);

    // ---- UiDriver ---------------------------------------------------------------
    TModalResult MessageDialog(const MessageRequest& req) override;
    bool InputQuery(InputRequest& req) override;
    bool FileDialog(FileRequest& req) override;
    bool SelectDirectory(const std::string& caption, const std::string& root,
                         std::string& directory) override;
    bool PrintDialog(PrintRequest& req) override;
    void RunModal(TCustomForm& form) override;
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    void CursorChanged(TCursor c) override { cursors_.push_back(c); }

private:
    struct TextAnswer {
        std::string part;
        TModalResult r;
        bool standing;
    };
    struct InputAnswer {
        std::string promptPart;  // empty: in order
        bool ok;
        std::string value;
    };
    struct FileAnswer {
        bool ok;
        std::vector<std::string> paths;
    };
    [[noreturn]] void Fail(const std::string& what);
    std::string Describe(const MessageRequest& req) const;

    UiDriver* previous_ = nullptr;
    bool installed_ = false;
    std::vector<TextAnswer> textAnswers_;
    std::vector<std::pair<std::string, std::function<void()>>> whileShown_;
    std::deque<TModalResult> ordered_;
    std::vector<InputAnswer> inputs_;
    std::deque<FileAnswer> files_;
    std::deque<FileAnswer> directories_;
    struct PrintAnswer {
        bool ok = true;
        std::string printer, file;
    };
    std::deque<PrintAnswer> prints_;
    std::vector<std::pair<std::string, std::function<void(TCustomForm&)>>> modal_;
    std::vector<DialogRecord> log_;
    std::vector<std::string> failures_;
    std::vector<std::string> raisesExpected_;
    std::vector<TCursor> cursors_;
    std::string clipboard_;
};

}  // namespace vcl
