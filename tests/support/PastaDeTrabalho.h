#pragma once
// The working folder moved to one of the test process's own, under its
// temporary folder, for forms that write their file in the working folder:
// shards running at once never share it. Sai() puts the folder back and
// removes the test's one.
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testsupport {

class PastaDeTrabalho {
public:
    void Entra(const std::string& prefixo) {
        anterior_ = std::filesystem::current_path();
        pasta_ = std::filesystem::temp_directory_path() / (prefixo + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta_);
        std::filesystem::current_path(pasta_);
    }
    void Sai() {
        if (anterior_.empty()) return;
        std::filesystem::current_path(anterior_);
        std::filesystem::remove_all(pasta_);
        anterior_.clear();
    }

private:
    std::filesystem::path anterior_, pasta_;
};

}  // namespace testsupport
