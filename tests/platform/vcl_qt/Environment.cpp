// A private X server for the tests: Xvfb on a display number it picks
// itself, stopped when the tests end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "QtFixture.h"

// Libraries below Qt (fontconfig, xcb, the GL loader) keep caches for the
// process's lifetime.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6\nleak:libxcb\nleak:libX11\nleak:libglib\nleak:libdbus\n"
           "leak:libEGL\nleak:libGLX\nleak:libdl\n";
}

namespace qtfix {
namespace {
vcl::qt::QtUi* g_ui = nullptr;
pid_t g_xvfb = -1;

bool StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    g_xvfb = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return vcl::qt::DisplayAvailable();
}

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        if (!StartXvfb()) return;
        static int argc = 1;
        static char name[] = "vcl_qt_tests";
        static char* argv[] = {name, nullptr};
        g_ui = vcl::qt::InstallQtUi(argc, argv);
    }
    void TearDown() override {
        if (g_xvfb > 0) {
            kill(g_xvfb, SIGTERM);
            waitpid(g_xvfb, nullptr, 0);
        }
    }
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
