// A host that asks for windows: the module draws the workspace itself, and
// the host's driver only serves when no display is there.
#include <dlfcn.h>

#include <QApplication>
#include <QWidget>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boundary/Exports.h"
#include "db/Connection.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "support/ErpFixture.h"
#include "support/Xvfb.h"
#include "vcl/UiDriver.h"

// Libraries below Qt keep caches for the process's lifetime.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6\nleak:libxcb\nleak:libX11\nleak:libglib\nleak:libdbus\n"
           "leak:libEGL\nleak:libGLX\nleak:libdl\n";
}

namespace {

// The host's own driver: it only counts the forms it was asked to show.
struct HostUi : vcl::UiDriver {
    int shown = 0;
    vcl::TModalResult MessageDialog(const vcl::MessageRequest& r) override {
        return r.results.empty() ? vcl::mrOk : r.results.front();
    }
    bool InputQuery(vcl::InputRequest&) override { return false; }
    bool FileDialog(vcl::FileRequest&) override { return false; }
    bool SelectDirectory(const std::string&, const std::string&, std::string&) override { return false; }
    bool PrintDialog(vcl::PrintRequest&) override { return false; }
    void RunModal(vcl::TCustomForm&) override {}
    std::string ClipboardText() override { return {}; }
    void SetClipboardText(const std::string&) override {}
    void FormShown(vcl::TCustomForm&) override { ++shown; }
};

HostUi g_host;

}  // namespace

extern "C" __attribute__((visibility("default"))) vcl::UiDriver* fat_ui_driver() { return &g_host; }
extern "C" __attribute__((visibility("default"))) int fat_ui_windows() { return 1; }

namespace {

QWidget* JanelaVisivel(const std::string& titulo) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().toStdString() == titulo) return w;
    return nullptr;
}

TEST(ModuleWindows, TheWorkspaceOpensAsAWindowOfTheModule) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    if (!testsupport::StartXvfb()) GTEST_SKIP() << "no Xvfb";

    auto engine = std::make_shared<db::EngineConnection>(erpdb::CreateDatabase(":memory:", "KORVA"));
    // The demo data, so the screenshot shows a working day.
    engine->Engine().ExecuteScript(testsupport::DemoScript());
    // Kept loaded: the platform's application object is never freed.
    void* lib = dlopen(FAT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<DBSync_t>(dlsym(lib, "DBSync"));
    auto executa = reinterpret_cast<executa_faturamento_t>(dlsym(lib, "executa_faturamento"));
    auto libexit = reinterpret_cast<LibExit_t>(dlsym(lib, "LibExit"));
    FatConnectionHandle handle = engine;
    dbsync(nullptr, &handle, nullptr);
    executa(nullptr, 0);

    ASSERT_NE(QApplication::instance(), nullptr);
    QCoreApplication::processEvents();
    QWidget* janela = JanelaVisivel("Faturamento de Saída");
    ASSERT_NE(janela, nullptr);
    // For a person to look at, beside the test binary.
    janela->resize(1280, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(janela->grab().save(QString::fromStdString(std::string(FAT_TEST_OUTPUT_DIR) + "/workspace.png")));
    EXPECT_EQ(g_host.shown, 0) << "the host's driver was used";

    libexit();
    testsupport::StopXvfb();
}

}  // namespace
