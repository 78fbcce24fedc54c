#pragma once
// The desktop driver: the module's forms as Qt Widgets windows. The control
// model stays the single source of truth: the windows show it and feed what
// the user does back into it, the way ScriptedUi acts for tests, so every
// handler runs the same code path under both drivers.
#include <cstdint>
#include <memory>
#include <string>

#include "vcl/UiDriver.h"

class QWidget;

namespace vcl {
class TControl;
}

namespace vcl::qt {

class Renderer;

class QtUi : public UiDriver {
public:
    // Needs a QApplication. Installs itself as the application's driver
    // (restoring the previous one when destroyed) unless `install` is false.
    explicit QtUi(bool install = true);
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    // The window of a shown form, the widget of a control (nullptr when the
    // form has not been shown).
    QWidget* Window(const TCustomForm& f) const;
    QWidget* Widget(const TControl* c) const;
    // Brings the windows up to date with the model now (it also happens
    // after every user action, after timers and input sources ran, and
    // periodically while the timers do not follow real time).
    void Sync();
    // How many times the windows were brought up to date so far.
    uint64_t SyncCount() const;
    // A PNG of a window or widget as it is on screen.
    bool SaveScreenshot(QWidget* w, const std::string& path);
    // TTimers follow real time on Qt's event loop; off, only code moves
    // the application's clock.
    void SetRealTimeTimers(bool on);

    // ---- UiDriver ---------------------------------------------------------------
    TModalResult MessageDialog(const MessageRequest& req) override;
    bool InputQuery(InputRequest& req) override;
    bool FileDialog(FileRequest& req) override;
    bool SelectDirectory(const std::string& caption, const std::string& root,
                         std::string& directory) override;
    bool PrintDialog(PrintRequest& req) override;
    void RunModal(TCustomForm& form) override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    void FormShown(TCustomForm& f) override;
    void FormHidden(TCustomForm& f) override;
    void FormDestroyed(TCustomForm& f) override;
    void CursorChanged(TCursor c) override;
    void ProcessEvents() override;
    bool NativeKey(TWinControl& target, Word key, TShiftState shift, char32_t ch) override;
    void ShowPopupMenu(TPopupMenu& menu, int x, int y) override;
    void ShowHint(const std::string& caption, const std::string& text, int x, int y) override;
    void HideHint() override;

private:
    std::unique_ptr<Renderer> r_;
    UiDriver* previous_ = nullptr;
    bool installed_ = false;
};

// Whether a display can be opened (an X or Wayland server, or a platform
// plugin chosen by QT_QPA_PLATFORM).
bool DisplayAvailable();

// For the module's start-up: creates the QApplication (once) and installs the
// Qt driver as the application's driver. nullptr, and nothing installed,
// when no display is available.
QtUi* InstallQtUi(int& argc, char** argv);

}  // namespace vcl::qt
