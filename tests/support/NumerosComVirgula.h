#pragma once
// The C library's numbers under a locale whose decimal separator is a comma,
// as a Qt program runs on a Brazilian desktop (QApplication takes the
// system's locale): printf's "%f" then writes "150,75" and strtod stops at
// the point of "150.75". Code that must keep the point shows its fault here.
#include <stdlib.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace testsupport {

// LC_NUMERIC switched to pt_BR for the object's life; the earlier locale
// back at its end. An installed pt_BR is taken; otherwise one is compiled,
// once per machine, from the system's locale sources (localedef) into the
// temporary folder and loaded through LOCPATH, which is put back at once:
// with it set, glibc's newlocale(..., "C", ...) leaks its copy of it.
// Ativo() false: no comma locale can be had here; the test skips, e.g.
//   testsupport::TNumerosComVirgula virgula;
//   if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
class TNumerosComVirgula {
public:
    TNumerosComVirgula() {
        const char* antes = std::setlocale(LC_NUMERIC, nullptr);
        anterior_ = antes ? antes : "C";
        if (const char* p = getenv("LOCPATH")) locpathAnterior_ = p;
        ativo_ = Tentar() || (Compilar() && Tentar());
        RestaurarLocpath();
        if (!ativo_) std::setlocale(LC_NUMERIC, anterior_.c_str());
    }
    ~TNumerosComVirgula() { std::setlocale(LC_NUMERIC, anterior_.c_str()); }
    TNumerosComVirgula(const TNumerosComVirgula&) = delete;
    TNumerosComVirgula& operator=(const TNumerosComVirgula&) = delete;

    bool Ativo() const { return ativo_; }
    const std::string& Motivo() const { return motivo_; }
    // For a program that takes its locale from the environment (as
    // QApplication does): the LC_NUMERIC name and the LOCPATH ("" for an
    // installed locale) that give this one.
    const std::string& Nome() const { return nome_; }
    const std::string& Locpath() const { return locpath_; }

private:
    bool Tentar() {
        for (const char* nome : {"pt_BR.UTF-8", "pt_BR.utf8", "pt_BR"})
            if (std::setlocale(LC_NUMERIC, nome) && *std::localeconv()->decimal_point == ',') {
                nome_ = nome;
                return true;
            }
        return false;
    }

    // Compiled into a folder of its own and moved into place in one step, so
    // that test programs running side by side never read a half-written one.
    bool Compilar() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path raiz = fs::temp_directory_path(ec) / "fat-locales";
        const fs::path pronto = raiz / "pt_BR.UTF-8";
        if (!fs::exists(pronto / "LC_NUMERIC", ec)) {
            fs::create_directories(raiz, ec);
            std::string tmp = (raiz / "novo-XXXXXX").string();
            if (!mkdtemp(tmp.data())) {
                motivo_ = "sem pasta temporária para o locale";
                return false;
            }
            const fs::path feito = fs::path(tmp) / "pt_BR.UTF-8";
            const std::string cmd = "localedef -i pt_BR -f UTF-8 '" + feito.string() + "' >/dev/null 2>&1";
            const int rc = std::system(cmd.c_str());
            if (fs::exists(feito / "LC_NUMERIC", ec)) fs::rename(feito, pronto, ec);  // another may have won
            fs::remove_all(tmp, ec);
            if (!fs::exists(pronto / "LC_NUMERIC", ec)) {
                motivo_ = "pt_BR não instalado e localedef falhou (" + std::to_string(rc) + ")";
                return false;
            }
        }
        locpath_ = raiz.string();
        setenv("LOCPATH", locpath_.c_str(), 1);
        return true;
    }

    void RestaurarLocpath() {
        if (locpathAnterior_)
            setenv("LOCPATH", locpathAnterior_->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }

    std::string anterior_;
    std::string nome_;
    std::string locpath_;
    std::optional<std::string> locpathAnterior_;
    bool ativo_ = false;
    std::string motivo_ = "nenhum locale com vírgula decimal";
};

}  // namespace testsupport
