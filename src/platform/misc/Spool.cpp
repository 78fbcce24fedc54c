#include "misc/Spool.h"

#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

extern char** environ;

namespace misc {

void SpoolFile(const std::string& printer, const std::string& file, int copies, bool raw) {
    std::vector<std::string> args = {"lp"};
    if (!printer.empty()) args.insert(args.end(), {"-d", printer});
    args.insert(args.end(), {"-n", rtl::IntToStr(copies < 1 ? 1 : copies)});
    if (raw) args.insert(args.end(), {"-o", "raw"});
    args.insert(args.end(), {"--", file});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) throw rtl::EInOutError(std::string("Não foi possível executar lp: ") + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw rtl::EInOutError("A impressora " + (printer.empty() ? std::string("padrão") : printer) +
                               " recusou o trabalho de impressão.");
}

void SpoolTempFile(const std::string& printer, int copies, bool raw,
                   const std::function<void(const std::string& file)>& write) {
    std::string file = rtl::GetTempDir() + "/spool-XXXXXX";
    int fd = ::mkstemp(file.data());
    if (fd < 0)
        throw rtl::EFCreateError(std::string("Não foi possível criar o arquivo de impressão: ") +
                                 std::strerror(errno));
    ::close(fd);
    try {
        write(file);
        SpoolFile(printer, file, copies, raw);
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
    ::unlink(file.c_str());
}

}  // namespace misc
