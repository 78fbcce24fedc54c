#pragma once
// The user interface of the host programs without windows: every message goes to
// standard error, a question takes its cancelling answer, a modal screen
// returns at once as cancelled and file, folder, print and input dialogs are
// refused. The module calls it with its own forms, so it only reads them and
// sets a modal form's result.
#include <iosfwd>
#include <string>

#include "vcl/UiDriver.h"

namespace fathost {

class HeadlessUi : public vcl::UiDriver {
public:
    // Each message line starts with the program's name.
    explicit HeadlessUi(std::ostream& out, std::string programa = "fat-host");

    vcl::TModalResult MessageDialog(const vcl::MessageRequest& req) override;
    bool InputQuery(vcl::InputRequest& req) override;
    bool FileDialog(vcl::FileRequest& req) override;
    bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) override;
    bool PrintDialog(vcl::PrintRequest& req) override;
    void RunModal(vcl::TCustomForm& form) override;
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    void FormShown(vcl::TCustomForm& form) override;

    // The answer a headless user gives to a dialog with these buttons.
    static vcl::TModalResult Resposta(const vcl::MessageRequest& req);

private:
    void Linha(const std::string& texto);
    std::ostream& out_;
    std::string programa_;
    std::string clipboard_;
};

}  // namespace fathost
