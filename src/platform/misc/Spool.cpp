#include "misc/Spool.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

extern char** environ;

namespace misc {

namespace {

struct TPaperForm {
    int widthMm = 0, heightMm = 0;
};

struct TPrinterForms {
    std::map<std::string, TPaperForm> forms;
    std::string current;
};

std::mutex& FormsMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, TPrinterForms>& Forms() {
    static std::map<std::string, TPrinterForms> forms;
    return forms;
}

}  // namespace

void DefinePaperForm(const std::string& printer, const std::string& name, int widthMm, int heightMm) {
    std::lock_guard lock(FormsMutex());
    TPrinterForms& p = Forms()[printer];
    p.forms[name] = TPaperForm{widthMm, heightMm};
    p.current = name;
}

bool SelectPaperForm(const std::string& printer, const std::string& name) {
    std::lock_guard lock(FormsMutex());
    auto it = Forms().find(printer);
    if (it == Forms().end() || !it->second.forms.count(name)) return false;
    it->second.current = name;
    return true;
}

bool PaperFormSize(const std::string& printer, int& widthMm, int& heightMm) {
    std::lock_guard lock(FormsMutex());
    auto it = Forms().find(printer);
    if (it == Forms().end() || it->second.current.empty()) return false;
    const TPaperForm& f = it->second.forms.at(it->second.current);
    widthMm = f.widthMm;
    heightMm = f.heightMm;
    return true;
}

std::string PaperMedia(const std::string& printer) {
    int w = 0, h = 0;
    if (!PaperFormSize(printer, w, h)) return "";
    return "Custom." + rtl::IntToStr(w) + "x" + rtl::IntToStr(h) + "mm";
}

std::string MediaOfSize(double widthMm, double heightMm) {
    const int w = int(std::lround(widthMm)), h = int(std::lround(heightMm));
    struct TPaper {
        int w, h;
        const char* name;
    };
    static const TPaper kPapers[] = {
        {297, 420, "A3"}, {210, 297, "A4"}, {148, 210, "A5"}, {216, 279, "Letter"}, {216, 356, "Legal"},
    };
    for (const TPaper& p : kPapers)
        if ((w == p.w && h == p.h) || (w == p.h && h == p.w)) return p.name;
    return "Custom." + rtl::IntToStr(w) + "x" + rtl::IntToStr(h) + "mm";
}

void ClearPaperForms() {
    std::lock_guard lock(FormsMutex());
    Forms().clear();
}

void SpoolFile(const std::string& printer, const std::string& file, int copies, bool raw, const std::string& media) {
    std::vector<std::string> args = {"lp"};
    if (!printer.empty()) args.insert(args.end(), {"-d", printer});
    args.insert(args.end(), {"-n", rtl::IntToStr(copies < 1 ? 1 : copies)});
    if (raw) args.insert(args.end(), {"-o", "raw"});
    if (!media.empty()) args.insert(args.end(), {"-o", "media=" + media});
    args.insert(args.end(), {"--", file});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) throw rtl::EInOutError(std::string("Não foi possível executar lp: ") + rtl::ErroDoSistema(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw rtl::EInOutError("A impressora " + (printer.empty() ? std::string("padrão") : printer) +
                               " recusou o trabalho de impressão.");
}

void SpoolTempFile(const std::string& printer, int copies, bool raw,
                   const std::function<void(const std::string& file)>& write, const std::string& media) {
    std::string file = rtl::GetTempDir() + "/spool-XXXXXX";
    int fd = ::mkstemp(file.data());
    if (fd < 0)
        throw rtl::EFCreateError(std::string("Não foi possível criar o arquivo de impressão: ") +
                                 rtl::ErroDoSistema(errno));
    ::close(fd);
    try {
        write(file);
        SpoolFile(printer, file, copies, raw, media);
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
    ::unlink(file.c_str());
}

namespace {

std::function<std::vector<std::string>()>& PrinterProvider() {
    static std::function<std::vector<std::string>()> provider;
    return provider;
}

}  // namespace

void SetInstalledPrinters(std::function<std::vector<std::string>()> provider) {
    PrinterProvider() = std::move(provider);
}

namespace {

// The non-empty lines `lpstat` prints with the arguments; none when it
// cannot be run.
std::vector<std::string> LinhasLpstat(std::vector<std::string> args) {
    std::vector<std::string> names;
    int fds[2];
    if (::pipe(fds) != 0) return names;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), "lpstat");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "lpstat", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) out.append(buf, size_t(n));
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(fds[0]);
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string name = rtl::Trim(out.substr(start, end - start));
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

}  // namespace

std::vector<std::string> InstalledPrinters() {
    if (PrinterProvider()) return PrinterProvider()();
    return LinhasLpstat({"-e"});
}

int QueuedJobs(const std::string& printer) {
    return int(printer.empty() ? LinhasLpstat({"-o"}).size() : LinhasLpstat({"-o", printer}).size());
}

void WaitForQueue(const std::string& printer, int maxMs) {
    // A job that never leaves the queue, or other users' jobs, stop the wait
    // at the bound rather than holding the run.
    int waited = 0;
    do {
        ::usleep(500 * 1000);
        waited += 500;
    } while (waited < maxMs && QueuedJobs(printer) > 0);
}

}  // namespace misc
