#include "rtl/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/Exception.h"

namespace rtl {

namespace {

struct Value {
    std::string name;
    std::string data;  // "S:" text or "I:" integer, as stored
};

struct Key {
    std::string path;  // normalised, as first written
    std::vector<Value> values;
};

struct Store {
    std::vector<Key> keys;
    bool unreadable = false;
};

// "\\Software\\\\A\\" and "Software/A" both name Software\A.
std::string NormaliseKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '/') c = '\\';
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

bool SameName(std::string_view a, std::string_view b) { return AnsiSameText(a, b); }

// Below `parent` (or equal when `orSelf`).
bool IsBelow(std::string_view path, std::string_view parent, bool orSelf) {
    if (parent.empty()) return orSelf || !path.empty();
    if (path.size() < parent.size()) return false;
    if (!SameName(path.substr(0, parent.size()), parent)) return false;
    if (path.size() == parent.size()) return orSelf;
    return path[parent.size()] == '\\';
}

std::string Escape(std::string_view s, bool name) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=': out += name ? "\\e" : "="; break;
            default: out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        // Only the writer's own escapes; any other backslash is a character
        // (a Windows path typed into the file by hand).
        switch (s[i + 1]) {
            case '\\': out += '\\'; ++i; break;
            case 'n': out += '\n'; ++i; break;
            case 'r': out += '\r'; ++i; break;
            case 'e': out += '='; ++i; break;
            default: out += '\\';
        }
    }
    return out;
}

// The name part of "name=value", where '=' inside a name is escaped.
size_t NameEnd(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') ++i;
        else if (line[i] == '=') return i;
    }
    return std::string_view::npos;
}

Store Parse(const std::string& text) {
    Store s;
    Key* current = nullptr;
    size_t i = 0;
    while (i < text.size()) {
        size_t e = text.find('\n', i);
        if (e == std::string::npos) e = text.size();
        std::string_view line(text.data() + i, e - i);
        i = e + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.rfind(']');
            if (close == std::string_view::npos || close == 0) {
                current = nullptr;  // a broken header: its values go with it
                continue;
            }
            std::string path = NormaliseKey(line.substr(1, close - 1));
            current = nullptr;
            for (Key& k : s.keys)
                if (SameName(k.path, path)) current = &k;
            if (!current) {
                s.keys.push_back({path, {}});
                current = &s.keys.back();
            }
            continue;
        }
        size_t eq = NameEnd(line);
        if (!current || eq == std::string_view::npos) continue;
        std::string name = Unescape(line.substr(0, eq));
        std::string data = Unescape(line.substr(eq + 1));
        if (data.size() < 2 || data[1] != ':' || (data[0] != 'S' && data[0] != 'I')) continue;
        bool replaced = false;
        for (Value& v : current->values)
            if (SameName(v.name, name)) v.data = data, replaced = true;
        if (!replaced) current->values.push_back({std::move(name), std::move(data)});
    }
    return s;
}

std::string Serialise(const Store& s) {
    std::string out = "; Faturamento: configurações do usuário\n";
    for (const Key& k : s.keys) {
        out += "[" + k.path + "]\n";
        for (const Value& v : k.values) out += Escape(v.name, true) + "=" + Escape(v.data, false) + "\n";
    }
    return out;
}

std::mutex& ReportedMutex() {
    static std::mutex m;
    return m;
}

// Once per file and process: a dialog on every read would bury the user.
void ReportUnreadable(const std::string& file, const std::string& why) {
    static std::set<std::string> reported;
    {
        std::lock_guard<std::mutex> lock(ReportedMutex());
        if (!reported.insert(file).second) return;
    }
    ReportProblem("Não foi possível ler as configurações do usuário em \"" + file + "\" (" + why +
                  "). Valem os valores padrão.");
}

Store Load(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};  // nothing stored yet
    std::string why;
    if (S_ISDIR(st.st_mode)) why = "é uma pasta";
    else if (::access(file.c_str(), R_OK) != 0) why = rtl::ErroDoSistema(errno);
    if (why.empty()) {
        try {
            return Parse(ReadFileText(file));
        } catch (const Exception& e) {
            why = e.Message();
        }
    }
    ReportUnreadable(file, why);
    Store s;
    s.unreadable = true;
    return s;
}

// One writer at a time across the user's programs: read, change, replace.
class WriteLock {
public:
    explicit WriteLock(const std::string& file) {
        ForceDirectories(ExtractFileDir(file));
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~WriteLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

template <class F>
void Change(F&& change) {
    const std::string file = TRegistry::FileName();
    WriteLock lock(file);
    Store s = Load(file);
    if (s.unreadable)
        throw ERegistryException("Não foi possível gravar as configurações do usuário: o arquivo \"" + file +
                                 "\" não pôde ser lido");
    if (!change(s)) return;
    if (!ForceDirectories(ExtractFileDir(file)))
        throw ERegistryException("Não foi possível criar a pasta de configurações " + ExtractFileDir(file));
    try {
        WriteFileText(file, Serialise(s));
    } catch (const Exception& e) {
        throw ERegistryException("Não foi possível gravar as configurações do usuário: " + e.Message());
    }
}

Key* FindKey(Store& s, std::string_view path) {
    for (Key& k : s.keys)
        if (SameName(k.path, path)) return &k;
    return nullptr;
}

const Value* FindValue(const Store& s, std::string_view path, std::string_view name) {
    for (const Key& k : s.keys)
        if (SameName(k.path, path))
            for (const Value& v : k.values)
                if (SameName(v.name, name)) return &v;
    return nullptr;
}

bool Exists(const Store& s, std::string_view path) {
    if (path.empty()) return true;  // the root
    for (const Key& k : s.keys)
        if (IsBelow(k.path, path, true)) return true;
    return false;
}

}  // namespace

std::string TRegistry::FileName() {
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.config";
    else base = GetTempDir();
    return IncludeTrailingPathDelimiter(base) + "faturamento/registro.ini";
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::string path = NormaliseKey(key);
    if (!Exists(Load(FileName()), path)) {
        if (!canCreate) return false;
        Change([&](Store& s) {
            if (Exists(s, path)) return false;
            s.keys.push_back({path, {}});
            return true;
        });
    }
    current_ = path;
    open_ = true;
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    if (!OpenKey(key, false)) return false;
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey() {
    current_.clear();
    open_ = false;
    readOnly_ = false;
}

bool TRegistry::KeyExists(std::string_view key) const { return Exists(Load(FileName()), NormaliseKey(key)); }

bool TRegistry::DeleteKey(std::string_view key) {
    std::string path = NormaliseKey(key);
    if (path.empty()) return false;
    bool found = false;
    Change([&](Store& s) {
        size_t before = s.keys.size();
        std::erase_if(s.keys, [&](const Key& k) { return IsBelow(k.path, path, true); });
        found = s.keys.size() != before;
        return found;
    });
    return found;
}

void TRegistry::RequireKey() const {
    if (!open_) throw ERegistryException("Nenhuma chave de configuração aberta");
}

bool TRegistry::ValueExists(std::string_view name) const {
    return open_ && FindValue(Load(FileName()), current_, name) != nullptr;
}

std::string TRegistry::ReadString(std::string_view name) const {
    RequireKey();
    const Store s = Load(FileName());
    const Value* v = FindValue(s, current_, name);
    return v ? v->data.substr(2) : std::string();
}

int TRegistry::ReadInteger(std::string_view name) const {
    RequireKey();
    const Store s = Load(FileName());
    const Value* v = FindValue(s, current_, name);
    int n = 0;
    if (!v || v->data[0] != 'I' || !TryStrToInt(v->data.substr(2), n))
        throw ERegistryException("Tipo de dado inválido para '" + std::string(name) + "'");
    return n;
}

bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    RequireKey();
    if (readOnly_) throw ERegistryException("Chave aberta somente para leitura: " + current_);
    Change([&](Store& s) {
        Key* k = FindKey(s, current_);
        if (!k) {
            s.keys.push_back({current_, {}});
            k = &s.keys.back();
        }
        std::string data = "S:" + std::string(value);
        for (Value& v : k->values)
            if (SameName(v.name, name)) {
                if (v.data == data) return false;
                v.data = std::move(data);
                return true;
            }
        k->values.push_back({std::string(name), std::move(data)});
        return true;
    });
}

void TRegistry::WriteInteger(std::string_view name, int value) {
    RequireKey();
    if (readOnly_) throw ERegistryException("Chave aberta somente para leitura: " + current_);
    Change([&](Store& s) {
        Key* k = FindKey(s, current_);
        if (!k) {
            s.keys.push_back({current_, {}});
            k = &s.keys.back();
        }
        std::string data = "I:" + IntToStr(value);
        for (Value& v : k->values)
            if (SameName(v.name, name)) {
                v.data = std::move(data);
                return true;
            }
        k->values.push_back({std::string(name), std::move(data)});
        return true;
    });
}

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

bool TRegistry::DeleteValue(std::string_view name) {
    RequireKey();
    bool found = false;
    Change([&](Store& s) {
        Key* k = FindKey(s, current_);
        if (!k) return false;
        size_t before = k->values.size();
        std::erase_if(k->values, [&](const Value& v) { return SameName(v.name, name); });
        found = k->values.size() != before;
        return found;
    });
    return found;
}

void TRegistry::GetValueNames(TStringList& names) const {
    names.Clear();
    if (!open_) return;
    const Store s = Load(FileName());
    for (const Key& k : s.keys)
        if (SameName(k.path, current_))
            for (const Value& v : k.values) names.Add(v.name);
}

void TRegistry::GetKeyNames(TStringList& names) const {
    names.Clear();
    const Store s = Load(FileName());
    std::vector<std::string> seen;
    for (const Key& k : s.keys) {
        if (!IsBelow(k.path, current_, false)) continue;
        std::string rest = k.path.substr(current_.empty() ? 0 : current_.size() + 1);
        std::string child = rest.substr(0, rest.find('\\'));
        bool dup = false;
        for (const auto& n : seen) dup = dup || SameName(n, child);
        if (!dup) {
            seen.push_back(child);
            names.Add(child);
        }
    }
}

}  // namespace rtl
