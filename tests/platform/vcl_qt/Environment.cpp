// The renderer's tests run on a private X server, stopped when they end.
#include <QElapsedTimer>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "QtFixture.h"
#include "support/NumerosComVirgula.h"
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
NumbersAtStart g_atStart;

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        if (!testsupport::StartXvfb() || !vcl::qt::DisplayAvailable()) return;
        static int argc = 1;
        static char name[] = "vcl_qt_tests";
        static char* argv[] = {name, nullptr};
        // A plant machine's environment asks for pt_BR numbers, which the
        // application adopts when it starts.
        testsupport::TNumerosComVirgula virgula;
        const char* locpath = getenv("LOCPATH");
        const std::optional<std::string> locpathAntes = locpath ? std::optional<std::string>(locpath) : std::nullopt;
        if (virgula.Ativo()) {
            if (!virgula.Locpath().empty()) setenv("LOCPATH", virgula.Locpath().c_str(), 1);
            setenv("LC_NUMERIC", virgula.Nome().c_str(), 1);
        }
        std::setlocale(LC_NUMERIC, "C");
        g_ui = vcl::qt::InstallQtUi(argc, argv);
        g_atStart.Comma = virgula.Ativo();
        g_atStart.Point = std::localeconv()->decimal_point;
        char texto[16];
        std::snprintf(texto, sizeof texto, "%.2f", 1.5);
        g_atStart.Written = texto;
        g_atStart.Read = std::strtod("2.5", nullptr);
        unsetenv("LC_NUMERIC");
        if (locpathAntes) setenv("LOCPATH", locpathAntes->c_str(), 1);
        else unsetenv("LOCPATH");
    }
    void TearDown() override { testsupport::StopXvfb(); }
};

[[maybe_unused]] testing::Environment* const env = testing::AddGlobalTestEnvironment(new QtEnvironment);

QObject* g_scope = nullptr;

// What a test armed and never used goes with it: a leftover answer would
// otherwise answer the dialog of a later test before that test sees it.
class EndsWithTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        delete g_scope;
        g_scope = nullptr;
    }
};

[[maybe_unused]] const bool listening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EndsWithTest);
    return true;
}();
}  // namespace

QObject* TestScope() {
    if (!g_scope) g_scope = new QObject();
    return g_scope;
}

vcl::qt::QtUi* Ui() { return g_ui; }
const NumbersAtStart& AtStart() { return g_atStart; }

std::string OutputPath(const std::string& file) { return std::string(FAT_TEST_OUTPUT_DIR) + "/" + file; }

void WhenModal(std::function<void(QWidget*)> fn) {
    auto* timer = new QTimer(TestScope());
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
