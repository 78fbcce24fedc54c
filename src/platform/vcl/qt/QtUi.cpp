#include "vcl/qt/QtUi.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QToolTip>
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMimeDatabase>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyleFactory>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

#include "report/Render.h"
#include "vcl/Forms.h"
#include "vcl/qt/Convert.h"
#include "vcl/qt/Renderer.h"

namespace vcl::qt {

QtUi::QtUi(bool install) : r_(std::make_unique<Renderer>()), installed_(install) {
    if (install) {
        previous_ = Application->InstalledDriver();
        Application->SetDriver(this);
    }
}

QtUi::~QtUi() {
    if (installed_ && Application->InstalledDriver() == this) Application->SetDriver(previous_);
}

QWidget* QtUi::Window(const TCustomForm& f) const {
    FormPeer* p = r_->FindForm(&f);
    return p ? p->Window() : nullptr;
}

QWidget* QtUi::Widget(const TControl* c) const {
    Peer* p = r_->FindPeer(c);
    return p ? p->Widget() : nullptr;
}

void QtUi::Sync() { r_->SyncAll(); }
uint64_t QtUi::SyncCount() const { return r_->Syncs(); }

bool QtUi::SaveScreenshot(QWidget* w, const std::string& path) {
    if (!w) return false;
    Sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return w->grab().save(Q(path), "PNG");
}

void QtUi::SetRealTimeTimers(bool on) { r_->SetRealTimeTimers(on); }

// ---- dialogs ------------------------------------------------------------------

TModalResult QtUi::MessageDialog(const MessageRequest& req) {
    // The screen behind shows what the code did before the message: the
    // click that raised it syncs only once it returns.
    Sync();
    QMessageBox box(r_->ActiveWindow());
    box.setWindowTitle(PlainText(req.caption.empty() ? Application->Title : req.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(PlainText(req.text));
    switch (req.type) {
        case mtWarning: box.setIcon(QMessageBox::Warning); break;
        case mtError: box.setIcon(QMessageBox::Critical); break;
        case mtInformation: box.setIcon(QMessageBox::Information); break;
        case mtConfirmation: box.setIcon(QMessageBox::Question); break;
        default: box.setIcon(req.kind == DialogKind::Exception ? QMessageBox::Critical : QMessageBox::NoIcon); break;
    }
    std::vector<TModalResult> results = req.results.empty() ? std::vector<TModalResult>{mrOk} : req.results;
    std::map<QAbstractButton*, TModalResult> byButton;
    QPushButton* escape = nullptr;
    QPushButton* single = nullptr;
    for (TModalResult r : results) {
        QMessageBox::ButtonRole role = r == mrYes || r == mrOk || r == mrYesToAll || r == mrAll
                                           ? QMessageBox::AcceptRole
                                       : r == mrCancel || r == mrAbort || r == mrClose ? QMessageBox::RejectRole
                                       : r == mrHelp                                   ? QMessageBox::HelpRole
                                                                                       : QMessageBox::NoRole;
        QPushButton* b = box.addButton(ButtonCaption(r), role);
        byButton[b] = r;
        if (r == req.defaultResult) box.setDefaultButton(b);
        if (r == mrCancel) escape = b;
        single = b;
    }
    // Escape answers Cancel, else No, else the only button.
    if (!escape)
        for (auto& [b, r] : byButton)
            if (r == mrNo) escape = static_cast<QPushButton*>(b);
    if (!escape && results.size() == 1) escape = single;
    if (escape) box.setEscapeButton(escape);
    box.exec();
    auto it = byButton.find(box.clickedButton());
    TModalResult answer = it != byButton.end() ? it->second : escape ? byButton[escape] : mrCancel;
    Sync();
    return answer;
}

bool QtUi::InputQuery(InputRequest& req) {
    QInputDialog dlg(r_->ActiveWindow());
    dlg.setWindowTitle(PlainText(req.caption));
    dlg.setLabelText(PlainText(req.prompt));
    dlg.setTextValue(Q(req.value));
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    if (req.password) dlg.setTextEchoMode(QLineEdit::Password);
    bool ok = dlg.exec() == QDialog::Accepted;
    if (ok) req.value = S(dlg.textValue());
    Sync();
    return ok;
}

namespace {
// Icons and type names by a file's name only. Qt's own provider reads the
// start of every listed file to guess its type; opening and closing a
// database file the process has open drops the process's locks on it (POSIX
// record locks belong to the process, not the descriptor), and the next
// program to close that database then takes itself for the last one and
// deletes its write-ahead log under the running module.
class NameOnlyIcons : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir()) return icon(Folder);
        QIcon themed = QIcon::fromTheme(MimeOf(info).iconName());
        return themed.isNull() ? icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Pasta");
        return MimeOf(info).comment();
    }

private:
    static QMimeType MimeOf(const QFileInfo& info) {
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

NameOnlyIcons& FileIcons() {
    static NameOnlyIcons icons;
    return icons;
}

void PortugueseLabels(QFileDialog& d, bool save) {
    d.setIconProvider(&FileIcons());
    d.setLabelText(QFileDialog::Accept, save ? QStringLiteral("&Salvar") : QStringLiteral("&Abrir"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("&Nome:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("&Tipo:"));
    // Qt leaves the type label without its combo as buddy, so the label
    // would draw the "&" instead of taking it as the accelerator.
    auto* tipo = d.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* tipos = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (tipo && tipos && !tipo->buddy()) tipo->setBuddy(tipos);
}
}  // namespace

bool QtUi::FileDialog(FileRequest& req) {
    bool save = req.kind == DialogKind::SaveFile;
    QFileDialog d(r_->ActiveWindow(), PlainText(req.title));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setOption(QFileDialog::DontConfirmOverwrite, !req.overwritePrompt);
    d.setFileMode(save ? QFileDialog::AnyFile : req.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    PortugueseLabels(d, save);
    QStringList filters = FileFilters(req.filter);
    if (!filters.isEmpty()) {
        d.setNameFilters(filters);
        int i = std::clamp(req.filterIndex, 1, int(filters.size())) - 1;
        d.selectNameFilter(filters[i]);
    }
    if (!req.initialDir.empty()) d.setDirectory(Q(req.initialDir));
    if (!req.defaultExt.empty()) d.setDefaultSuffix(Q(req.defaultExt));
    if (!req.fileName.empty()) d.selectFile(Q(req.fileName));
    bool ok = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    if (ok) {
        QStringList files = d.selectedFiles();
        req.fileName = S(files.front());
        req.files.clear();
        for (const QString& f : files) req.files.push_back(S(f));
        int fi = int(filters.indexOf(d.selectedNameFilter()));
        if (fi >= 0) req.filterIndex = fi + 1;
    }
    Sync();
    return ok;
}

bool QtUi::SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) {
    QFileDialog d(r_->ActiveWindow(), PlainText(caption));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::ShowDirsOnly);
    d.setFileMode(QFileDialog::Directory);
    PortugueseLabels(d, false);
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&Selecionar"));
    d.setDirectory(Q(!directory.empty() ? directory : root));
    bool ok = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
    if (ok) directory = S(d.selectedFiles().front());
    Sync();
    return ok;
}

bool QtUi::PrintDialog(PrintRequest& req) {
    QPrinter printer;
    if (!req.printer.empty()) printer.setPrinterName(Q(req.printer));
    printer.setCopyCount(std::max(req.copies, 1));
    QPrintDialog d(&printer, r_->ActiveWindow());
    d.setWindowTitle(req.kind == DialogKind::PrinterSetup ? QStringLiteral("Configurar impressão")
                                                          : QStringLiteral("Imprimir"));
    if (req.kind == DialogKind::Print && req.maxPage > 0) {
        d.setMinMax(std::max(req.minPage, 1), req.maxPage);
        d.setOption(QAbstractPrintDialog::PrintPageRange);
        if (!req.allPages && req.fromPage > 0) {
            d.setPrintRange(QAbstractPrintDialog::PageRange);
            printer.setFromTo(req.fromPage, std::max(req.toPage, req.fromPage));
        }
    }
    bool ok = d.exec() == QDialog::Accepted;
    if (ok) {
        // "Print to File" names a PDF in place of a printer.
        req.outputFile = printer.outputFormat() == QPrinter::PdfFormat ? S(printer.outputFileName()) : "";
        if (req.outputFile.empty()) req.printer = S(printer.printerName());
        req.copies = printer.copyCount();
        req.allPages = d.printRange() != QAbstractPrintDialog::PageRange;
        if (!req.allPages) {
            req.fromPage = printer.fromPage();
            req.toPage = printer.toPage();
        }
    }
    Sync();
    return ok;
}

void QtUi::RunModal(TCustomForm& form) { r_->RunModal(form); }

std::string QtUi::ClipboardText() { return S(QGuiApplication::clipboard()->text()); }

void QtUi::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

void QtUi::FormShown(TCustomForm& f) { r_->FormShown(f); }
void QtUi::FormHidden(TCustomForm& f) { r_->FormHidden(f); }
void QtUi::FormDestroyed(TCustomForm& f) { r_->FormDestroyed(f); }
void QtUi::CursorChanged(TCursor c) { r_->SetCursor(c); }
void QtUi::ProcessEvents() { r_->ProcessEvents(); }

bool QtUi::NativeKey(TWinControl& target, Word key, TShiftState shift, char32_t ch) {
    return r_->NativeKey(target, key, shift, ch);
}

void QtUi::ShowPopupMenu(TPopupMenu& menu, int x, int y) { r_->ShowPopupMenu(menu, x, y); }

// The screen's point is the mouse's, where the callers put their hints.
void QtUi::ShowHint(const std::string& caption, const std::string& text, int, int) {
    QToolTip::showText(QCursor::pos(), Q(caption.empty() ? text : caption + "\n" + text));
}

void QtUi::HideHint() { QToolTip::hideText(); }

// ---- the host's entry -----------------------------------------------------------

bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    bool xcb = !platform || !*platform || std::strncmp(platform, "xcb", 3) == 0;
    if (!xcb) {
        // Wayland needs its server; offscreen and the like need nothing.
        if (std::strncmp(platform, "wayland", 7) == 0) {
            const char* wl = std::getenv("WAYLAND_DISPLAY");
            return wl && *wl;
        }
        return true;
    }
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) {
        // No X server named: a Wayland session still is a display.
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        return !platform && wl && *wl;
    }
    if (d[0] == ':') {
        // A local server listens on its socket.
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(std::atoi(d + 1));
        return ::access(socket.c_str(), F_OK) == 0;
    }
    return true;
}

QtUi* InstallQtUi(int& argc, char** argv) {
    static QtUi* ui = nullptr;
    if (ui) return ui;
    if (!QApplication::instance()) {
        if (!DisplayAvailable()) return nullptr;
        const char* d = std::getenv("DISPLAY");
        if (!std::getenv("QT_QPA_PLATFORM") && (!d || !*d)) setenv("QT_QPA_PLATFORM", "wayland", 1);
        // Never freed: windows and the driver live as long as the process.
        new QApplication(argc, argv);
        // Qt's font database keeps fontconfig's fonts past the renderer's exit.
        rpt::ShareFontConfig();
        // QApplication took the C library's locale from the environment: keep '.' decimals for printf and strtod.
        std::setlocale(LC_NUMERIC, "C");
        if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(s);
        // Qt's own dialogs (the print dialog, the folder chooser's headings)
        // in the plant's language; without the translation they stay as Qt
        // writes them.
        auto* traducao = new QTranslator(QApplication::instance());
        if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(traducao);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    ui = new QtUi(true);
    return ui;
}

}  // namespace vcl::qt
