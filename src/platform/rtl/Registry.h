#pragma once
// The per-user settings store in the registry's role (current user): keys
// by backslash path ("Software\\Quivelor\\preferencias\\..."), each with
// named string, integer and boolean values. Everything lives in one file of
// the user's own configuration folder ($XDG_CONFIG_HOME, else ~/.config),
// "faturamento/registro.ini", read afresh on every access and replaced
// atomically on every write, so several programs of the same user share it.
//
// A file that cannot be read gives the defaults (no keys, no values) and
// one notice naming it (rtl::ReportProblem); writes then fail rather than
// replace a file nobody could read. Key and value names compare without
// letter case, as the registry's do.
#include <string>
#include <string_view>

#include "rtl/Exception.h"

namespace rtl {

class TStringList;

class ERegistryException : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ERegistryException"; }
};

enum class HKEY { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
using enum HKEY;

class TRegistry {
public:
    TRegistry() = default;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Only the current user's store exists on this platform; the other root
    // reads and writes the same file.
    HKEY RootKey = HKEY_CURRENT_USER;

    // Makes `key` the current key (a path from the root; a leading
    // backslash is allowed). False when it does not exist and may not be made.
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key);
    void CloseKey();
    const std::string& CurrentPath() const { return current_; }
    bool KeyExists(std::string_view key) const;
    bool DeleteKey(std::string_view key);  // the key and the keys below it

    // Values of the current key. ReadString gives "" for a missing value;
    // the integer and boolean readers raise ERegistryException for a
    // missing or non-numeric one, as the registry's typed reads do.
    bool ValueExists(std::string_view name) const;
    std::string ReadString(std::string_view name) const;
    int ReadInteger(std::string_view name) const;
    bool ReadBool(std::string_view name) const;
    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, int value);
    void WriteBool(std::string_view name, bool value);
    bool DeleteValue(std::string_view name);
    void GetValueNames(TStringList& names) const;
    void GetKeyNames(TStringList& names) const;  // the keys right below the current one

    // The store's file for the current environment.
    static std::string FileName();

private:
    void RequireKey() const;
    std::string current_;
    bool open_ = false;
    bool readOnly_ = false;
};

}  // namespace rtl
