#pragma once
// A test's own folder beside the host and temporary folder, with no printers
// installed: what the manager screens read and write at creation (the
// settings files, "eDOC.ini", the printer list). Gone when the test ends,
// and TMPDIR back as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "misc/Spool.h"
#include "rtl/Files.h"
#include "support/TmpdirDoTeste.h"

namespace fiscaltest {

class PastaDoTeste {
public:
    explicit PastaDoTeste(const std::string& prefixo) {
        caminho = std::filesystem::temp_directory_path() /
                  (prefixo + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(caminho);
        std::filesystem::create_directories(caminho / "tmp");
        rtl::SetApplicationDir(caminho.string() + "/");
        tmpdir.Aponta((caminho / "tmp").string());
        misc::SetInstalledPrinters([] { return std::vector<std::string>{}; });
    }
    ~PastaDoTeste() {
        rtl::SetApplicationDir("");
        tmpdir.Restaura();
        misc::SetInstalledPrinters(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(caminho, ec);
    }
    PastaDoTeste(const PastaDoTeste&) = delete;
    PastaDoTeste& operator=(const PastaDoTeste&) = delete;

    std::filesystem::path caminho;

private:
    testsupport::TmpdirDoTeste tmpdir;
};

}  // namespace fiscaltest
