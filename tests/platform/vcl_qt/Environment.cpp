// The renderer's tests run on a private X server, stopped when they end.
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "QtFixture.h"
#include "support/Xvfb.h"

// Libraries below Qt (fontconfig, xcb, the GL loader) keep caches for the
// process's lifetime.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6\nleak:libxcb\nleak:libX11\nleak:libglib\nleak:libdbus\n"
           "leak:libEGL\nleak:libGLX\nleak:libdl\n";
}

namespace qtfix {
namespace {
vcl::qt::QtUi* g_ui = nullptr;

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        if (!testsupport::StartXvfb() || !vcl::qt::DisplayAvailable()) return;
        static int argc = 1;
        static char name[] = "vcl_qt_tests";
        static char* argv[] = {name, nullptr};
        g_ui = vcl::qt::InstallQtUi(argc, argv);
    }
    void TearDown() override { testsupport::StopXvfb(); }
};

[[maybe_unused]] testing::Environment* const env = testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

vcl::qt::QtUi* Ui() { return g_ui; }

std::string OutputPath(const std::string& file) { return std::string(FAT_TEST_OUTPUT_DIR) + "/" + file; }

void WhenModal(std::function<void(QWidget*)> fn) {
    auto* timer = new QTimer();
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn, elapsed] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            if (elapsed->elapsed() > 5000) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        QTest::qWait(50);
        fn(w);
    });
    timer->start(20);
}
}  // namespace qtfix
