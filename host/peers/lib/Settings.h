#pragma once
// A peer's settings: one JSON object, read from the file given with --config
// or built by a test. Secrets (client secrets, tokens, key passwords) are
// settings like any other; the peer compares them and never prints them.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace peer {

class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json values, std::string baseDir = {});
    static Settings FromFile(const std::string& path);  // throws std::runtime_error

    // Members by a dotted path ("tls.certificate"); the default when missing.
    std::string Text(std::string_view path, std::string_view def = {}) const;
    long long Integer(std::string_view path, long long def = 0) const;
    bool Flag(std::string_view path, bool def = false) const;
    // A file name, resolved against the folder of the settings file.
    std::string File(std::string_view path) const;
    // A file name found elsewhere in the settings (inside a list), resolved the same way.
    std::string Resolve(std::string_view name) const;
    const nlohmann::json* Find(std::string_view path) const;
    const nlohmann::json& Values() const { return values_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
    std::string baseDir_;
};

// Compares two secrets in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace peer
