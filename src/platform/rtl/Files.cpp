#include "rtl/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>
#include <filesystem>

#include "rtl/Exception.h"

namespace fs = std::filesystem;

namespace rtl {

namespace {

bool IsDelim(char c) { return c == '/' || c == '\\'; }

// '\\' from Windows-era names becomes '/'.
std::string Native(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

size_t LastDelim(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsDelim(path[i - 1])) return i - 1;
    return std::string_view::npos;
}

std::mutex& AppDirMutex() {
    static std::mutex m;
    return m;
}

std::string& AppDirOverride() {
    static std::string d;
    return d;
}

// TMPDIR when the user set it, else null.
const char* TmpdirDoUsuario() {
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : nullptr;
}

}  // namespace

bool FileExists(std::string_view path) {
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(Native(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    if (path.empty()) return false;
    struct stat st {};
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    const std::string p = ExcludeTrailingPathDelimiter(Native(path));
    if (p.empty()) return true;  // the root
    fs::create_directories(p, ec);
    return DirectoryExists(p);
}

bool DeleteFile(std::string_view path) {
    if (!FileExists(path)) return false;
    return ::unlink(Native(path).c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    // As on Windows, an existing target is not replaced.
    const std::string f = Native(from), t = Native(to);
    struct stat st {};
    if (::lstat(t.c_str(), &st) == 0) return false;
    return std::rename(f.c_str(), t.c_str()) == 0;
}

std::string ExtractFilePath(std::string_view path) {
    const size_t p = LastDelim(path);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
    size_t p = LastDelim(path);
    if (p == std::string_view::npos) return {};
    // Keep the root ("/") and a doubled delimiter's first half.
    if (p > 0 && !IsDelim(path[p - 1])) return std::string(path.substr(0, p));
    return std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
    const size_t p = LastDelim(path);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i) {
        const char c = path[i - 1];
        if (IsDelim(c)) break;
        if (c == '.') return std::string(path.substr(i - 1));
    }
    return {};
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    size_t cut = path.size();
    for (size_t i = path.size(); i > 0; --i) {
        const char c = path[i - 1];
        if (IsDelim(c)) break;
        if (c == '.') {
            cut = i - 1;
            break;
        }
    }
    return std::string(path.substr(0, cut)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    if (!path.empty() && IsDelim(path.back())) return std::string(path);
    return std::string(path) + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    if (!path.empty() && IsDelim(path.back())) return std::string(path.substr(0, path.size() - 1));
    return std::string(path);
}

std::string GetTempDir() {
    const char* t = TmpdirDoUsuario();
    return IncludeTrailingPathDelimiter(t ? t : "/tmp");
}

namespace {

std::string& PaiDasPastasDeUsuario() {
    static std::string pai;
    return pai;
}

}  // namespace

void SetUserTempParent(std::string_view parent) { PaiDasPastasDeUsuario() = std::string(parent); }

std::string UserTempDir() {
    if (const char* t = TmpdirDoUsuario()) return IncludeTrailingPathDelimiter(t);
    const std::string& pai = PaiDasPastasDeUsuario();
    return UserTempDirIn(pai.empty() ? std::string("/tmp") : pai);
}

std::string UserTempDirIn(std::string_view parent) {
    const uid_t eu = ::geteuid();
    const std::string dir = IncludeTrailingPathDelimiter(Native(parent)) + "faturamento-usuario-" + std::to_string(eu);
    auto recusa = [&](const std::string& motivo) {
        throw EFCreateError("Não foi possível usar a pasta \"" + dir + "\": " + motivo);
    };
    if (::mkdir(dir.c_str(), 0700) == 0) {
        // The umask may have taken the owner's own rights.
        if (::chmod(dir.c_str(), 0700) != 0) recusa(rtl::ErroDoSistema(errno));
    } else if (errno != EEXIST) {
        recusa(rtl::ErroDoSistema(errno));
    }
    // Not followed: a link planted in the shared parent is someone else's.
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) recusa(rtl::ErroDoSistema(errno));
    if (!S_ISDIR(st.st_mode) || st.st_uid != eu) recusa("não é uma pasta deste usuário.");
    if (st.st_mode & 077) recusa("outros usuários têm acesso a ela.");
    return dir + PathDelim;
}

namespace {

// The private folders this program made, with the process that made each:
// they go with their contents when that process ends normally. Never freed,
// so that the exit handler finds them whatever is destroyed before it.
struct PastaPrivada {
    pid_t dono;
    std::string caminho;
};
std::vector<PastaPrivada>& PastasPrivadas() {
    static auto* pastas = new std::vector<PastaPrivada>;
    return *pastas;
}
std::mutex& PastasPrivadasMutex() {
    static auto* m = new std::mutex;
    return *m;
}
bool& PastasPrivadasFicam() {
    static bool ficam = false;
    return ficam;
}

// The same folders for a signal that ends the program (a shutdown's
// SIGTERM, a closed terminal): the handler may neither lock nor allocate,
// so it reads fixed copies and removes with plain system calls.
constexpr int kPastasSinal = 8;
char g_pastasSinal[kPastasSinal][PATH_MAX];
pid_t g_donosSinal[kPastasSinal];
volatile sig_atomic_t g_qtdPastasSinal = 0;
volatile sig_atomic_t g_pastasFicamSinal = 0;
// The ends whose handler may become ours, and what each had before.
constexpr int kSinaisDeFim[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction g_antesDoNosso[std::size(kSinaisDeFim)];

struct Dirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Empties the open folder `fd`: files unlinked, sub-folders emptied and
// removed, a few levels deep. Listed again until a pass finds nothing, as
// removing while listing may skip entries.
void EsvaziaNoSinal(int fd, int nivel) {
    alignas(8) char buf[4096];
    for (int passada = 0; passada < 16; ++passada) {
        ::lseek(fd, 0, SEEK_SET);
        bool achou = false;
        for (long n; (n = ::syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0;)
            for (long off = 0; off < n;) {
                const auto* d = reinterpret_cast<const Dirent64*>(buf + off);
                off += d->d_reclen;
                const char* nome = d->d_name;
                if (nome[0] == '.' && (nome[1] == 0 || (nome[1] == '.' && nome[2] == 0))) continue;
                achou = true;
                if (::unlinkat(fd, nome, 0) == 0 || errno != EISDIR || nivel >= 8) continue;
                const int sub = ::openat(fd, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub < 0) continue;
                EsvaziaNoSinal(sub, nivel + 1);
                ::close(sub);
                ::unlinkat(fd, nome, AT_REMOVEDIR);
            }
        if (!achou) return;
    }
}

void AoSinalDeFim(int sinal) {
    const int salvo = errno;
    if (!g_pastasFicamSinal) {
        const pid_t eu = ::getpid();
        for (int i = 0; i < g_qtdPastasSinal; ++i) {
            if (g_donosSinal[i] != eu) continue;
            const int fd = ::open(g_pastasSinal[i], O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat st {};
            const bool nossa = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
            if (nossa) EsvaziaNoSinal(fd, 0);
            ::close(fd);
            if (nossa) ::rmdir(g_pastasSinal[i]);
        }
    }
    // Then the signal ends the program as it would have.
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    ::sigemptyset(&padrao.sa_mask);
    ::sigaction(sinal, &padrao, nullptr);
    errno = salvo;
    ::raise(sinal);
}

// Called with the list's lock held, once per new folder.
void RegistraParaSinais(pid_t dono, const std::string& caminho) {
    const int i = g_qtdPastasSinal;
    if (i >= kPastasSinal || caminho.size() >= PATH_MAX) return;
    std::memcpy(g_pastasSinal[i], caminho.c_str(), caminho.size() + 1);
    g_donosSinal[i] = dono;
    g_qtdPastasSinal = i + 1;
    // Only where nobody handles the signal already: the program's own
    // handlers stay as they are.
    for (size_t s = 0; s < std::size(kSinaisDeFim); ++s) {
        struct sigaction atual {};
        if (::sigaction(kSinaisDeFim[s], nullptr, &atual) != 0 || atual.sa_handler != SIG_DFL ||
            (atual.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction nova {};
        nova.sa_handler = AoSinalDeFim;
        ::sigemptyset(&nova.sa_mask);
        ::sigaction(kSinaisDeFim[s], &nova, &g_antesDoNosso[s]);
    }
}

// Called with the list's lock held. The handlers that are still ours get
// back what they replaced: once this code is unloaded, ours would be a jump
// into nothing. Those the program set over ours stay.
void DevolveSinais() {
    for (size_t i = 0; i < std::size(kSinaisDeFim); ++i) {
        struct sigaction atual {};
        if (::sigaction(kSinaisDeFim[i], nullptr, &atual) == 0 && !(atual.sa_flags & SA_SIGINFO) &&
            atual.sa_handler == AoSinalDeFim)
            ::sigaction(kSinaisDeFim[i], &g_antesDoNosso[i], nullptr);
    }
    g_qtdPastasSinal = 0;
}

void RemovePastasPrivadas() {
    std::lock_guard<std::mutex> lock(PastasPrivadasMutex());
    DevolveSinais();
    std::vector<PastaPrivada>& pastas = PastasPrivadas();
    if (!PastasPrivadasFicam())
        // A forked child's exit leaves its parent's folders alone.
        for (const PastaPrivada& p : pastas) {
            struct stat st {};
            if (p.dono != ::getpid() || ::lstat(p.caminho.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_uid != ::geteuid())
                continue;
            std::error_code ec;
            fs::remove_all(p.caminho, ec);
        }
    pastas.clear();
}

}  // namespace

std::string PrivateTempDir() {
    static std::mutex mutex;
    static std::string parent, dir;
    static pid_t owner = 0;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string base = GetTempDir();
    // A forked child makes its own: the parent's is the parent's.
    struct stat st {};
    if (!dir.empty() && parent == base && owner == ::getpid() && ::lstat(dir.c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        return dir;
    // TMPDIR may name a folder not made yet; the folders under it were
    // always made whole.
    ForceDirectories(base);
    std::string tmpl = base + "faturamento-XXXXXX";
    if (!::mkdtemp(tmpl.data()))  // 0700, a name nobody could foresee
        throw EFCreateError("Não foi possível criar a pasta \"" + tmpl + "\": " + rtl::ErroDoSistema(errno));
    parent = base;
    owner = ::getpid();
    dir = IncludeTrailingPathDelimiter(tmpl);
    {
        std::lock_guard<std::mutex> lista(PastasPrivadasMutex());
        static const bool registrado = std::atexit(RemovePastasPrivadas) == 0;
        (void)registrado;
        PastasPrivadas().push_back({owner, tmpl});
        RegistraParaSinais(owner, tmpl);
    }
    return dir;
}

void ReleasePrivateTempDirs() { RemovePastasPrivadas(); }

void KeepPrivateTempDir() {
    std::lock_guard<std::mutex> lock(PastasPrivadasMutex());
    PastasPrivadasFicam() = true;
    g_pastasFicamSinal = 1;
}

std::string ApplicationDir() {
    {
        std::lock_guard<std::mutex> lock(AppDirMutex());
        if (!AppDirOverride().empty()) return AppDirOverride();
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return IncludeTrailingPathDelimiter(fs::current_path(ec).string());
    return IncludeTrailingPathDelimiter(exe.parent_path().string());
}

void SetApplicationDir(std::string dir) {
    std::lock_guard<std::mutex> lock(AppDirMutex());
    AppDirOverride() = dir.empty() ? std::string() : IncludeTrailingPathDelimiter(Native(dir));
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(Native(path), std::ios::binary);
    if (!in || DirectoryExists(path))
        throw EFOpenError("Não foi possível abrir o arquivo \"" + path + "\": " + rtl::ErroDoSistema(errno ? errno : ENOENT));
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

unsigned ModoArquivoNovo() {
    // Read, not set: umask() would change it for every thread meanwhile.
    std::ifstream status("/proc/self/status");
    for (std::string linha; std::getline(status, linha);)
        if (linha.rfind("Umask:", 0) == 0) return 0666u & ~unsigned(std::strtoul(linha.c_str() + 6, nullptr, 8));
    return 0644u;
}

void WriteFileText(const std::string& path, std::string_view data) {
    const std::string target = Native(path);
    std::string tmp = target + ".XXXXXX";
    auto fail = [&](int err) {
        throw EFCreateError("Não foi possível criar o arquivo \"" + path + "\": " + rtl::ErroDoSistema(err));
    };
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) fail(errno);
    // mkstemp makes 0600: keep the replaced file's mode, or a new file's.
    struct stat st {};
    ::fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : ModoArquivoNovo());
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            fail(err);
        }
        done += size_t(n);
    }
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced || closed) {
        const int err = synced ? synced : closed;
        ::unlink(tmp.c_str());
        fail(err);
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        fail(err);
    }
}

}  // namespace rtl

// ---- folder listing ---------------------------------------------------------

namespace rtl {

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool Match(std::string_view n, std::string_view m) {
    // Iterative glob with one backtrack point per '*'.
    size_t i = 0, j = 0, star = std::string_view::npos, mark = 0;
    while (i < n.size()) {
        if (j < m.size() && (m[j] == '?' || Fold(m[j]) == Fold(n[i]))) {
            ++i, ++j;
        } else if (j < m.size() && m[j] == '*') {
            star = j++;
            mark = i;
        } else if (star != std::string_view::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < m.size() && m[j] == '*') ++j;
    return j == m.size();
}

struct Entry {
    std::string name;
    int64_t size;
    int attr;
    double time;
};

struct Listing {
    std::vector<Entry> entries;
    size_t next = 0;
};

bool NameLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]);
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

std::vector<Entry> Scan(std::string_view path, int attr) {
    const std::string p = Native(path);
    std::string dir = ExtractFilePath(p);
    std::string mask = ExtractFileName(p);
    if (dir.empty()) dir = "./";
    if (mask.empty()) mask = "*";
    // Windows reads "*.*" as every name, with or without a dot.
    if (mask == "*.*") mask = "*";
    std::vector<Entry> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name == "." || name == ".." || !Match(name, mask)) continue;
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0) continue;  // a dangling link
        int a = 0;
        if (S_ISDIR(st.st_mode)) a |= faDirectory;
        else if (!S_ISREG(st.st_mode)) a |= faSysFile;
        else a |= faArchive;
        if (name[0] == '.') a |= faHidden;
        if (::access(it->path().c_str(), W_OK) != 0) a |= faReadOnly;
        // Special entries need asking for; plain files always come.
        if ((a & (faDirectory | faHidden | faSysFile)) & ~attr) continue;
        double t = 25569.0 + double(st.st_mtim.tv_sec) / 86400.0;  // days since 1899-12-30
        out.push_back({std::move(name), S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size), a, t});
    }
    std::sort(out.begin(), out.end(), [](const Entry& x, const Entry& y) { return NameLess(x.name, y.name); });
    return out;
}

void Fill(TSearchRec& rec, const Entry& e) {
    rec.Name = e.name;
    rec.Size = e.size;
    rec.Attr = e.attr;
    rec.Time = e.time;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask == "*.*") mask = "*";
    return Match(name, mask);
}

int FindFirst(std::string_view path, int attr, TSearchRec& rec) {
    auto listing = std::make_shared<Listing>();
    listing->entries = Scan(path, attr);
    rec.FindHandle = listing;
    return FindNext(rec);
}

int FindNext(TSearchRec& rec) {
    auto* l = static_cast<Listing*>(rec.FindHandle.get());
    if (!l || l->next >= l->entries.size()) return ENOENT;
    Fill(rec, l->entries[l->next++]);
    return 0;
}

void FindClose(TSearchRec& rec) { rec.FindHandle.reset(); }

std::vector<std::string> ListFolder(std::string_view path, int attr) {
    std::vector<std::string> out;
    for (Entry& e : Scan(path, attr)) out.push_back(std::move(e.name));
    return out;
}

}  // namespace rtl
