#include "vcl/Dialogs.h"

#include "vcl/Forms.h"

namespace vcl {

namespace {
const char* CaptionOf(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return "Aviso";
        case mtError: return "Erro";
        case mtInformation: return "Informação";
        case mtConfirmation: return "Confirmação";
        case mtCustom: break;
    }
    return nullptr;
}
}  // namespace

int MessageDlg(std::string_view msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    MessageRequest req;
    req.kind = DialogKind::MessageDlg;
    req.type = type;
    const char* cap = CaptionOf(type);
    req.caption = cap ? cap : Application->Title;
    req.text = std::string(msg);
    req.results = ButtonResults(buttons);
    if (req.results.empty()) req.results = {mrOk};
    req.defaultResult = buttons.Contains(mbOK) ? mrOk : buttons.Contains(mbYes) ? mrYes : req.results[0];
    return Application->Driver().MessageDialog(req);
}

void ShowMessage(std::string_view msg) {
    MessageRequest req;
    req.kind = DialogKind::ShowMessage;
    req.type = mtCustom;
    req.caption = Application->Title;
    req.text = std::string(msg);
    req.results = {mrOk};
    req.defaultResult = mrOk;
    Application->Driver().MessageDialog(req);
}

bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) {
    InputRequest req;
    req.caption = std::string(caption);
    req.prompt = std::string(prompt);
    req.value = value;
    if (!Application->Driver().InputQuery(req)) return false;
    value = req.value;
    return true;
}

std::string InputBox(std::string_view caption, std::string_view prompt, std::string_view def) {
    std::string v(def);
    if (!InputQuery(caption, prompt, v)) return std::string(def);
    return v;
}

bool SelectDirectory(std::string_view caption, std::string_view root, std::string& directory) {
    return Application->Driver().SelectDirectory(std::string(caption), std::string(root), directory);
}

namespace {
bool RunFileDialog(TOpenDialog& d, DialogKind kind) {
    FileRequest req;
    req.kind = kind;
    req.title = d.Title;
    req.filter = d.Filter;
    req.filterIndex = d.FilterIndex;
    req.initialDir = d.InitialDir;
    req.defaultExt = d.DefaultExt;
    req.fileName = d.FileName;
    req.multiSelect = d.Options.Contains(ofAllowMultiSelect);
    req.overwritePrompt = d.Options.Contains(ofOverwritePrompt);
    if (!Application->Driver().FileDialog(req)) return false;
    d.FileName = req.fileName;
    d.FilterIndex = req.filterIndex;
    d.Files.Clear();
    if (req.files.empty() && !req.fileName.empty()) d.Files.Add(req.fileName);
    for (auto& f : req.files) d.Files.Add(f);
    if (d.FileName.empty() && d.Files.Count() > 0) d.FileName = d.Files[0];
    return true;
}
}  // namespace

bool TOpenDialog::Execute() { return RunFileDialog(*this, DialogKind::OpenFile); }
bool TSaveDialog::Execute() { return RunFileDialog(*this, DialogKind::SaveFile); }

bool TPrintDialog::Execute() {
    PrintRequest req;
    req.kind = DialogKind::Print;
    req.printer = PrinterName;
    req.copies = Copies;
    req.fromPage = FromPage;
    req.toPage = ToPage;
    req.minPage = MinPage;
    req.maxPage = MaxPage;
    req.allPages = PrintRange == prAllPages;
    if (!Application->Driver().PrintDialog(req)) return false;
    PrinterName = req.printer;
    FileName = req.outputFile;
    Copies = req.copies;
    FromPage = req.fromPage;
    ToPage = req.toPage;
    PrintRange = req.allPages ? prAllPages : prPageNums;
    return true;
}

bool TPrinterSetupDialog::Execute() {
    PrintRequest req;
    req.kind = DialogKind::PrinterSetup;
    req.printer = PrinterName;
    if (!Application->Driver().PrintDialog(req)) return false;
    PrinterName = req.printer;
    return true;
}

std::string TClipboard::AsText() const { return Application->Driver().ClipboardText(); }
void TClipboard::SetAsText(const std::string& text) { Application->Driver().SetClipboardText(text); }

TClipboard* Clipboard() {
    static TClipboard c;
    return &c;
}

}  // namespace vcl
