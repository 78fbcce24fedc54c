#include "vcl/ScriptedUi.h"

#include "vcl/DBCGrids.h"

#include <algorithm>

#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Grids.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

namespace vcl {

namespace {
bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}
}  // namespace

ScriptedUi::ScriptedUi(bool install) : installed_(install) {
    if (install) {
        previous_ = Application->InstalledDriver();
        Application->SetDriver(this);
    }
}

ScriptedUi::~ScriptedUi() {
    if (installed_ && Application->InstalledDriver() == this) Application->SetDriver(previous_);
}

// ---- the script ---------------------------------------------------------------

ScriptedUi& ScriptedUi::Answer(TModalResult r) {
    ordered_.push_back(r);
    return *this;
}
ScriptedUi& ScriptedUi::AnswerTo(std::string textPart, TModalResult r) {
    textAnswers_.push_back({std::move(textPart), r, false});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerAlways(std::string textPart, TModalResult r) {
    textAnswers_.push_back({std::move(textPart), r, true});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerInput(std::string value) {
    inputs_.push_back({"", true, std::move(value)});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerInputTo(std::string promptPart, std::string value) {
    inputs_.push_back({std::move(promptPart), true, std::move(value)});
    return *this;
}
ScriptedUi& ScriptedUi::CancelInput() {
    inputs_.push_back({"", false, ""});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerFile(std::string path) {
    files_.push_back({true, {std::move(path)}});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerFiles(std::vector<std::string> paths) {
    files_.push_back({true, std::move(paths)});
    return *this;
}
ScriptedUi& ScriptedUi::CancelFile() {
    files_.push_back({false, {}});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerDirectory(std::string path) {
    directories_.push_back({true, {std::move(path)}});
    return *this;
}
ScriptedUi& ScriptedUi::CancelDirectory() {
    directories_.push_back({false, {}});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerPrint(bool ok, std::string printer) {
    prints_.push_back({ok, std::move(printer), {}});
    return *this;
}
ScriptedUi& ScriptedUi::AnswerPrintToFile(std::string path) {
    prints_.push_back({true, {}, std::move(path)});
    return *this;
}
ScriptedUi& ScriptedUi::ExpectRaise(std::string textPart) {
    raisesExpected_.push_back(std::move(textPart));
    return *this;
}

ScriptedUi& ScriptedUi::WhileShown(std::string textPart, std::function<void()> fn) {
    whileShown_.emplace_back(std::move(textPart), std::move(fn));
    return *this;
}

ScriptedUi& ScriptedUi::OnModal(std::string classOrName, std::function<void(TCustomForm&)> fn) {
    modal_.emplace_back(std::move(classOrName), std::move(fn));
    return *this;
}

std::vector<std::string> ScriptedUi::Unused() const {
    std::vector<std::string> out;
    for (auto& a : textAnswers_)
        if (!a.standing) out.push_back(std::string("answer ") + ModalResultName(a.r) + " to \"" + a.part + "\"");
    for (auto r : ordered_) out.push_back(std::string("answer ") + ModalResultName(r));
    for (auto& i : inputs_) out.push_back(i.ok ? "input \"" + i.value + "\"" : "input cancel");
    for (auto& f : files_) out.push_back(f.ok && !f.paths.empty() ? "file " + f.paths[0] : "file cancel");
    for (auto& d : directories_) out.push_back(d.ok ? "directory " + d.paths[0] : "directory cancel");
    for (size_t i = 0; i < prints_.size(); ++i) out.push_back("print dialog");
    return out;
}

std::vector<std::string> ScriptedUi::Texts() const {
    std::vector<std::string> out;
    for (auto& r : log_)
        if (r.kind == DialogKind::MessageDlg || r.kind == DialogKind::ShowMessage ||
            r.kind == DialogKind::MessageBox || r.kind == DialogKind::Exception)
            out.push_back(r.text);
    return out;
}

bool ScriptedUi::Shown(std::string_view textPart) const {
    for (auto& t : Texts())
        if (Contains(t, textPart)) return true;
    return false;
}

void ScriptedUi::Fail(const std::string& what) {
    failures_.push_back(what);
    throw EUnscriptedDialog(what);
}

std::string ScriptedUi::Describe(const MessageRequest& req) const {
    std::string s = std::string(DialogKindName(req.kind)) + " [" + MsgDlgTypeName(req.type) + "] \"" +
                    req.caption + "\": \"" + req.text + "\" (";
    for (size_t i = 0; i < req.results.size(); ++i)
        s += (i ? "/" : "") + std::string(ModalResultName(req.results[i]));
    return s + ")";
}

// ---- UiDriver -------------------------------------------------------------------

TModalResult ScriptedUi::MessageDialog(const MessageRequest& req) {
    DialogRecord rec;
    rec.kind = req.kind;
    rec.type = req.type;
    rec.caption = req.caption;
    rec.text = req.text;
    rec.buttons = req.results;
    for (auto& [part, fn] : whileShown_)
        if (Contains(req.text, part)) fn();
    auto accept = [&](TModalResult r) {
        if (std::find(req.results.begin(), req.results.end(), r) == req.results.end()) {
            log_.push_back(rec);
            Fail(std::string("Scripted answer ") + ModalResultName(r) + " is no button of " + Describe(req));
        }
        rec.answer = r;
        log_.push_back(rec);
        return r;
    };
    for (auto it = textAnswers_.begin(); it != textAnswers_.end(); ++it)
        if (!it->standing && Contains(req.text, it->part)) {
            TModalResult r = it->r;
            textAnswers_.erase(it);
            return accept(r);
        }
    for (auto& a : textAnswers_)
        if (a.standing && Contains(req.text, a.part)) return accept(a.r);
    if (req.results.size() <= 1) return accept(req.results.empty() ? mrOk : req.results[0]);
    if (!ordered_.empty()) {
        TModalResult r = ordered_.front();
        ordered_.pop_front();
        return accept(r);
    }
    log_.push_back(rec);
    Fail("Unscripted question: " + Describe(req));
}

bool ScriptedUi::InputQuery(InputRequest& req) {
    DialogRecord rec;
    rec.kind = DialogKind::InputQuery;
    rec.caption = req.caption;
    rec.text = req.prompt;
    rec.buttons = {mrOk, mrCancel};
    auto it = std::find_if(inputs_.begin(), inputs_.end(), [&](const InputAnswer& a) {
        return !a.promptPart.empty() && Contains(req.prompt, a.promptPart);
    });
    if (it == inputs_.end())
        it = std::find_if(inputs_.begin(), inputs_.end(),
                          [](const InputAnswer& a) { return a.promptPart.empty(); });
    if (it == inputs_.end()) {
        log_.push_back(rec);
        Fail("Unscripted input box \"" + req.caption + "\": \"" + req.prompt + "\"");
    }
    InputAnswer a = *it;
    inputs_.erase(it);
    rec.answer = a.ok ? mrOk : mrCancel;
    rec.answerText = a.value;
    log_.push_back(rec);
    if (a.ok) req.value = a.value;
    return a.ok;
}

bool ScriptedUi::FileDialog(FileRequest& req) {
    DialogRecord rec;
    rec.kind = req.kind;
    rec.caption = req.title;
    rec.text = req.filter;
    rec.buttons = {mrOk, mrCancel};
    if (files_.empty()) {
        log_.push_back(rec);
        Fail(std::string("Unscripted ") + DialogKindName(req.kind) + " dialog \"" + req.title + "\"");
    }
    FileAnswer a = files_.front();
    files_.pop_front();
    rec.answer = a.ok ? mrOk : mrCancel;
    if (a.ok && !a.paths.empty()) {
        rec.answerText = a.paths[0];
        req.fileName = a.paths[0];
        req.files = req.multiSelect ? a.paths : std::vector<std::string>{a.paths[0]};
    }
    log_.push_back(rec);
    return a.ok;
}

bool ScriptedUi::SelectDirectory(const std::string& caption, const std::string& root,
                                 std::string& directory) {
    DialogRecord rec;
    rec.kind = DialogKind::SelectDirectory;
    rec.caption = caption;
    rec.text = root;
    rec.buttons = {mrOk, mrCancel};
    if (directories_.empty()) {
        log_.push_back(rec);
        Fail("Unscripted folder dialog \"" + caption + "\"");
    }
    FileAnswer a = directories_.front();
    directories_.pop_front();
    rec.answer = a.ok ? mrOk : mrCancel;
    if (a.ok) rec.answerText = directory = a.paths[0];
    log_.push_back(rec);
    return a.ok;
}

bool ScriptedUi::PrintDialog(PrintRequest& req) {
    DialogRecord rec;
    rec.kind = req.kind;
    rec.buttons = {mrOk, mrCancel};
    if (prints_.empty()) {
        log_.push_back(rec);
        Fail(std::string("Unscripted ") + DialogKindName(req.kind) + " dialog");
    }
    auto [ok, printer, file] = prints_.front();
    prints_.pop_front();
    rec.answer = ok ? mrOk : mrCancel;
    if (ok && !printer.empty()) req.printer = printer;
    if (ok) req.outputFile = file;
    rec.answerText = file.empty() ? req.printer : file;
    log_.push_back(rec);
    return ok;
}

void ScriptedUi::RunModal(TCustomForm& form) {
    // By form name first, then by class name; the latest script wins.
    std::function<void(TCustomForm&)> fn;
    for (auto it = modal_.rbegin(); it != modal_.rend() && !fn; ++it)
        if (!form.Name().empty() && detail::SameName(it->first, form.Name())) fn = it->second;
    for (auto it = modal_.rbegin(); it != modal_.rend() && !fn; ++it)
        if (detail::SameName(it->first, form.ClassName())) fn = it->second;
    DialogRecord rec;
    rec.kind = DialogKind::ModalForm;
    rec.caption = form.Caption();
    rec.text = form.Name();
    rec.answerText = form.ClassName();
    size_t index = log_.size();
    log_.push_back(rec);
    std::string who = "'" + form.Name() + "' (" + form.ClassName() + ", \"" + form.Caption() + "\")";
    if (!fn) Fail("Modal form " + who + " shown with no script");
    TAliveToken alive = form.Alive();
    try {
        fn(form);
    } catch (const EUnscriptedDialog&) {
        throw;  // already recorded
    } catch (const std::exception& e) {
        // Whatever code the screen wraps around ShowModal may swallow it;
        // the test must still see that its script did not run to the end.
        const std::string what = e.what();
        bool esperado = false;
        for (const std::string& t : raisesExpected_) esperado = esperado || what.find(t) != std::string::npos;
        if (!esperado) failures_.push_back("The script of modal form " + who + " raised: " + what);
        throw;
    }
    if (!alive) return;
    Application->ProcessMessages();
    if (!alive) return;
    log_[index].answer = form.ModalResult();
    if (!form.ModalDone()) Fail("The script of modal form " + who + " left it open");
}

// ---- acting as the user -------------------------------------------------------

bool ScriptedUi::Reachable(const TControl* c) {
    if (!c || !c->Showing() || !c->EnabledChain()) return false;
    TCustomForm* f = GetParentForm(c);
    return f && f->AcceptsInput();
}

void ScriptedUi::Act(const std::function<void()>& fn) { Application->Dispatch(fn); }

bool ScriptedUi::Click(TControl* c) {
    if (!Reachable(c)) return false;
    Act([c] {
        TAliveToken alive = c->Alive();
        if (c->FocusOnClick()) {
            auto* w = dynamic_cast<TWinControl*>(c);
            TCustomForm* f = GetParentForm(c);
            if (w && f && f != w) {
                f->FocusControl(w);
                if (!alive || f->ActiveControl() != w) return;
            }
        }
        c->Click();
    });
    return true;
}

bool ScriptedUi::DblClick(TControl* c) {
    if (!Reachable(c)) return false;
    Act([c] { c->DblClick(); });
    return true;
}

bool ScriptedUi::Focus(TWinControl* c) {
    if (!Reachable(c) || !c->CanFocus()) return false;
    TCustomForm* f = GetParentForm(c);
    if (f == c) return true;
    TAliveToken alive = c->Alive();
    Act([f, c] { f->FocusControl(c); });
    return alive && f->ActiveControl() == c;
}

bool ScriptedUi::Type(TWinControl* c, std::string_view text) {
    if (!Focus(c)) return false;
    TCustomForm* f = GetParentForm(c);
    TAliveToken alive = f->Alive();
    for (char32_t ch : rtl::ToU32(text)) {
        if (!alive || !f->AcceptsInput()) return false;
        if (ch == U'\n' || ch == U'\r') Act([f] { f->DispatchKey(VK_RETURN); });
        else if (ch == U'\t') Act([f] { f->DispatchKey(VK_TAB); });
        else Act([f, ch] { f->DispatchChar(ch); });
    }
    return true;
}

bool ScriptedUi::Press(TCustomForm* f, Word key, TShiftState shift) {
    if (!f || !f->AcceptsInput()) return false;
    Act([f, key, shift] { f->DispatchKey(key, shift); });
    return true;
}

bool ScriptedUi::Press(TCustomForm* f, std::string_view shortcut) {
    TShortCut sc = TextToShortCut(shortcut);
    if (sc == scNone) Fail("Unknown key \"" + std::string(shortcut) + "\"");
    Word key;
    TShiftState shift;
    ShortCutToKey(sc, key, shift);
    return Press(f, key, shift);
}

bool ScriptedUi::Press(Word key, TShiftState shift) { return Press(Screen->ActiveForm(), key, shift); }

bool ScriptedUi::Press(std::string_view shortcut) { return Press(Screen->ActiveForm(), shortcut); }

bool ScriptedUi::Select(TControl* c, std::string_view itemText) {
    auto* items = dynamic_cast<IUserItems*>(c);
    if (!items) Fail("Select on " + (c ? c->Name() : std::string("nullptr")) + ", which has no items");
    for (int i = 0; i < items->UserItemCount(); ++i)
        if (items->UserItemText(i) == itemText) return Select(c, i);
    Fail("No item \"" + std::string(itemText) + "\" in " + c->Name());
}

bool ScriptedUi::Select(TControl* c, int index) {
    auto* items = dynamic_cast<IUserItems*>(c);
    if (!items) Fail("Select on " + (c ? c->Name() : std::string("nullptr")) + ", which has no items");
    if (!Reachable(c)) return false;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->CanFocus() && !Focus(w)) return false;
    if (!c->Alive()) return false;
    Act([items, index] { items->UserSelect(index); });
    return true;
}

bool ScriptedUi::SelectPage(TCustomPageControl* pc, TCustomTabSheet* page) {
    if (!Reachable(pc)) return false;
    bool done = false;
    Act([&] { done = pc->UserSelectPage(page); });
    return done;
}

bool ScriptedUi::ClickMenu(TMenuItem* item) {
    if (!item || !item->EnabledChain()) return false;
    for (TMenuItem* i = item; i; i = i->Parent())
        if (!i->Visible()) return false;
    for (TComponent* o = item->Owner(); o; o = o->Owner())
        if (auto* f = dynamic_cast<TCustomForm*>(o)) {
            if (!f->AcceptsInput()) return false;
            break;
        }
    Act([item] { item->Click(); });
    return true;
}

bool ScriptedUi::CloseForm(TCustomForm* f) {
    if (!f || !f->AcceptsInput()) return false;
    Act([f] { f->Close(); });
    return true;
}

bool ScriptedUi::ClickGridCell(TDBGrid* grid, int row, int column, TShiftState shift) {
    if (!Focus(grid)) return false;
    Act([grid, row, column, shift] { grid->UserClickCell(row, column < 0 ? grid->SelectedIndex() : column, shift); });
    return true;
}

bool ScriptedUi::DblClickGridCell(TDBGrid* grid, int row, int column) {
    if (!ClickGridCell(grid, row, column)) return false;
    Act([grid] { grid->DblClick(); });
    return true;
}

bool ScriptedUi::ClickGridTitle(TDBGrid* grid, int column) {
    if (!Reachable(grid)) return false;
    Act([grid, column] { grid->UserClickTitle(column); });
    return true;
}

bool ScriptedUi::ClickGridCell(TStringGrid* grid, int row, int column) {
    if (!Focus(grid)) return false;
    Act([grid, row, column] { grid->UserClickCell(column, row); });
    return true;
}

bool ScriptedUi::ClickPanel(TDBCtrlGrid* grid, int panel) {
    if (!Reachable(grid)) return false;
    Act([grid, panel] { grid->UserClickPanel(panel); });
    return true;
}

bool ScriptedUi::ClickNavigator(TDBNavigator* nav, int button) {
    if (!Reachable(nav)) return false;
    bool done = false;
    Act([&] { done = nav->BtnClick(TNavigateBtn(button)); });
    return done;
}

bool ScriptedUi::ClickGridTitle(TcxCustomGridTableView* view, TcxGridColumn* column, TShiftState shift) {
    if (!view->Site() || !Reachable(view->Site())) return false;
    Act([view, column, shift] { view->UserClickHeader(column, shift); });
    return true;
}

bool ScriptedUi::ClickGridCell(TcxCustomGridTableView* view, int row, TcxGridColumn* column, TShiftState shift) {
    if (!view->Site() || !Focus(view->Site())) return false;
    Act([view, row, column, shift] { view->UserClickCell(row, column, shift); });
    return true;
}

bool ScriptedUi::DblClickGridCell(TcxCustomGridTableView* view, int row, TcxGridColumn* column) {
    if (!view->Site() || !Focus(view->Site())) return false;
    Act([view, row, column] { view->UserDblClickCell(row, column); });
    return true;
}

void ScriptedUi::AdvanceTimers(int64_t ms) { Application->AdvanceTimers(ms); }

}  // namespace vcl
