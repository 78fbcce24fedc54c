#pragma once
// Small file helpers of the print tests: reading a file back, and a
// stand-in `lp` first on PATH that records its arguments and the file it
// was handed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testfiles {

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// While it lives, `lp` writes its arguments (one a line) to dir/args and
// copies its last argument to dir/job.
class FakeLp {
public:
    explicit FakeLp(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::path bin = dir / "bin";
        std::filesystem::create_directories(bin);
        {
            std::ofstream s(bin / "lp");
            s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << (dir / "args").string() << "\n"
              << "for a in \"$@\"; do f=\"$a\"; done; cp \"$f\" " << (dir / "job").string() << "\n";
        }
        std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeLp() { ::setenv("PATH", oldPath_.c_str(), 1); }
    FakeLp(const FakeLp&) = delete;
    FakeLp& operator=(const FakeLp&) = delete;
    // The options before "--".
    std::string Options() const {
        std::string a = ReadAll(dir_ / "args");
        return a.substr(0, a.find("--"));
    }
    std::string Job() const { return ReadAll(dir_ / "job"); }

private:
    std::filesystem::path dir_;
    std::string oldPath_;
};

}  // namespace testfiles
