#pragma once
// Message, input, file, folder and print dialogs and the clipboard, all
// answered by the application's driver.
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "vcl/Classes.h"
#include "vcl/UiTypes.h"

namespace vcl {

// Captions by type: "Aviso", "Erro", "Informação", "Confirmação"; mtCustom
// takes the application's title.
int MessageDlg(std::string_view msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
void ShowMessage(std::string_view msg);
std::string InputBox(std::string_view caption, std::string_view prompt, std::string_view def);
bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value);
bool SelectDirectory(std::string_view caption, std::string_view root, std::string& directory);

enum TOpenOption { ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofAllowMultiSelect,
                   ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofEnableSizing };
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TComponent {
    VCL_CLASS(TOpenDialog, TComponent)
public:
    using TComponent::TComponent;
    std::string FileName;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    std::string DefaultExt;
    std::string Title;
    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
    rtl::TStringList Files;
    virtual bool Execute();
};

class TSaveDialog : public TOpenDialog {
    VCL_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;
    bool Execute() override;
};

// A folder browser: Execute asks for a folder under RootDirectory ("" the
// computer's drives) and keeps the answer in Directory. An edit box lets the
// user type the path; special folders are never created.
class TBrowseForFolderDialog : public TComponent {
    VCL_CLASS(TBrowseForFolderDialog, TComponent)
public:
    using TComponent::TComponent;
    std::string Title;
    std::string RootDirectory;
    std::string Directory;  // in and out
    bool ShowEditBox = true;
    bool Execute() { return SelectDirectory(Title, RootDirectory, Directory); }
};

enum TPrintRange { prAllPages, prSelection, prPageNums };

class TPrintDialog : public TComponent {
    VCL_CLASS(TPrintDialog, TComponent)
public:
    using TComponent::TComponent;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    TPrintRange PrintRange = prAllPages;
    std::string PrinterName;  // in and out
    // Out: the file chosen instead of a printer (a PDF), else empty.
    std::string FileName;
    virtual bool Execute();
};

class TPrinterSetupDialog : public TComponent {
    VCL_CLASS(TPrinterSetupDialog, TComponent)
public:
    using TComponent::TComponent;
    std::string PrinterName;
    bool Execute();
};

class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
    void Clear() { SetAsText(""); }
    bool HasText() const { return !AsText().empty(); }
};
TClipboard* Clipboard();

}  // namespace vcl
