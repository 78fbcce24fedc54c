/*
 * Answers the module's user interface requests without a window or a wait for input. Each request
 * that reaches the user becomes one line through Linha, then gets a fixed answer: Resposta chooses
 * a dialog's button, the input, file, folder and print dialogs return false, and a modal form is
 * marked cancelled. The output stream is held by reference and must outlive the object.
 */
#include "HeadlessUi.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "vcl/Forms.h"

namespace fathost {

namespace {

const char* Tipo(vcl::TMsgDlgType t) {
    switch (t) {
    case vcl::mtWarning: return "aviso";
    case vcl::mtError: return "erro";
    case vcl::mtInformation: return "informação";
    case vcl::mtConfirmation: return "confirmação";
    case vcl::mtCustom: break;
    }
    // Reached by mtCustom and by a value outside the enumeration.
    return "mensagem";
}

// Messages are one line each on the terminal.
std::string UmaLinha(std::string s) {
    // The line feed becomes a space and the carriage return vanishes, so "a\r\nb" prints as "a b".
    std::replace(s.begin(), s.end(), '\n', ' ');
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

}  // namespace

HeadlessUi::HeadlessUi(std::ostream& out, std::string programa) : out_(out), programa_(std::move(programa)) {}

void HeadlessUi::Linha(const std::string& texto) { out_ << programa_ << ": " << UmaLinha(texto) << '\n' << std::flush; }

// Refusals win in the listed order, whatever the button order or default: Yes, No and Cancel give
// mrCancel, Yes and No give mrNo. The default counts only if it is among the buttons. A lone
// button is the answer even when it accepts.
vcl::TModalResult HeadlessUi::Resposta(const vcl::MessageRequest& req) {
    const auto& r = req.results;
    if (r.empty()) return vcl::mrOk;
    if (r.size() == 1) return r.front();
    for (vcl::TModalResult recusa : {vcl::mrCancel, vcl::mrNo, vcl::mrAbort, vcl::mrIgnore})
        if (std::find(r.begin(), r.end(), recusa) != r.end()) return recusa;
    if (std::find(r.begin(), r.end(), req.defaultResult) != r.end()) return req.defaultResult;
    return r.front();
}

vcl::TModalResult HeadlessUi::MessageDialog(const vcl::MessageRequest& req) {
    std::string texto = std::string(Tipo(req.type)) + ": ";
    if (!req.caption.empty()) texto += "[" + req.caption + "] ";
    Linha(texto + req.text);
    return Resposta(req);
}

// The request is left unchanged; false alone tells the caller that nothing was entered.
bool HeadlessUi::InputQuery(vcl::InputRequest& req) {
    Linha("entrada recusada: " + req.prompt);
    return false;
}

bool HeadlessUi::FileDialog(vcl::FileRequest& req) {
    Linha("seleção de arquivo recusada: " + req.title);
    return false;
}

bool HeadlessUi::SelectDirectory(const std::string& caption, const std::string&, std::string&) {
    Linha("seleção de pasta recusada: " + caption);
    return false;
}

bool HeadlessUi::PrintDialog(vcl::PrintRequest&) {
    Linha("impressão recusada");
    return false;
}

void HeadlessUi::RunModal(vcl::TCustomForm& form) {
    Linha("tela \"" + form.Caption() + "\" fechada como cancelada (sem janelas)");
    // Setting the result without starting a loop is what lets the caller go on at once.
    form.SetModalResult(vcl::mrCancel);
}

void HeadlessUi::FormShown(vcl::TCustomForm& form) { Linha("tela aberta: \"" + form.Caption() + "\""); }

}  // namespace fathost
