#include "Settings.h"

#include <openssl/crypto.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peer {

Settings::Settings(nlohmann::json values, std::string baseDir)
    : values_(std::move(values)), baseDir_(std::move(baseDir)) {
    if (!values_.is_object()) throw std::runtime_error("settings: a JSON object is expected");
}

Settings Settings::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("settings: cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json values = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (values.is_discarded()) throw std::runtime_error("settings: " + path + " is not valid JSON");
    auto slash = path.rfind('/');
    return Settings(std::move(values), slash == std::string::npos ? std::string(".") : path.substr(0, slash));
}

const nlohmann::json* Settings::Find(std::string_view path) const {
    const nlohmann::json* node = &values_;
    while (!path.empty()) {
        auto dot = path.find('.');
        std::string key(path.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

std::string Settings::Text(std::string_view path, std::string_view def) const {
    const nlohmann::json* v = Find(path);
    if (!v || v->is_null()) return std::string(def);
    return v->is_string() ? v->get<std::string>() : v->dump();
}

long long Settings::Integer(std::string_view path, long long def) const {
    const nlohmann::json* v = Find(path);
    return v && v->is_number() ? v->get<long long>() : def;
}

bool Settings::Flag(std::string_view path, bool def) const {
    const nlohmann::json* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::string Settings::File(std::string_view path) const { return Resolve(Text(path)); }

std::string Settings::Resolve(std::string_view name) const {
    if (name.empty() || name.front() == '/' || baseDir_.empty()) return std::string(name);
    return baseDir_ + "/" + std::string(name);
}

bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || a.empty()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace peer
