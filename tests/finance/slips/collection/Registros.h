#pragma once
// Fixed-width records for the collection-file tests: expected remittance
// records written out field by field, return records laid out by
// position, and a private folder for the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rtl/Strings.h"

// One field of an expected record: where it starts (from 1), its text and its name.
struct Campo {
    int de;
    std::string valor;
    const char* nome;
};
using Campos = std::vector<Campo>;

// Checks that the record is `tamanho` characters long and holds the fields
// one after the other; the first difference is reported with its field.
inline void ConfereRegistro(const std::string& obtido, const Campos& campos, int tamanho) {
    int proximo = 1;
    for (const Campo& c : campos) {
        if (c.de != proximo)
            ADD_FAILURE() << "expected field " << c.nome << " starts at " << c.de << ", not " << proximo;
        proximo = c.de + rtl::Length(c.valor);
    }
    ASSERT_EQ(proximo - 1, tamanho) << "the expected fields do not fill the record";
    EXPECT_EQ(rtl::Length(obtido), tamanho);
    for (const Campo& c : campos) {
        const std::string parte = rtl::Copy(obtido, c.de, rtl::Length(c.valor));
        if (parte != c.valor) {
            const std::u32string a = rtl::ToU32(parte), b = rtl::ToU32(c.valor);
            size_t k = 0;
            while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
            ADD_FAILURE() << "first difference at position " << c.de + int(k) << ", field " << c.nome << " (" << c.de
                          << "-" << c.de + rtl::Length(c.valor) - 1 << "): expected \"" << c.valor << "\", got \""
                          << parte << "\"";
            return;
        }
    }
}

inline std::string Brancos(int n) { return std::string(size_t(n), ' '); }
inline std::string Zeros(int n) { return std::string(size_t(n), '0'); }

// A return record of n blanks with fields put at their positions.
class Linha {
public:
    explicit Linha(int n) : s_(size_t(n), U' ') {}
    Linha& Poe(int de, const std::string& valor) {
        const std::u32string v = rtl::ToU32(valor);
        s_.replace(size_t(de - 1), v.size(), v);
        return *this;
    }
    std::string Texto() const { return rtl::FromU32(s_); }
    operator std::string() const { return Texto(); }  // NOLINT

private:
    std::u32string s_;
};

// A folder of the test's own, removed with it.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "cobrancaXXXXXX").string();
        caminho_ = mkdtemp(modelo.data());
    }
    ~PastaTemporaria() {
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    std::string Arquivo(const std::string& nome) const { return caminho_ + "/" + nome; }

private:
    std::string caminho_;
};

inline std::string LeBytes(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void GravaBytes(const std::string& caminho, const std::string& bytes) {
    std::ofstream(caminho, std::ios::binary) << bytes;
}

// ---- bank 341 returns ------------------------------------------------------------

inline std::string Cabecalho341(const char* banco = "341") {
    return Linha(400)
        .Poe(1, "02RETORNO01COBRANCA")
        .Poe(47, "FRIGORIFICO BOI GORDO LTDA")
        .Poe(77, banco)
        .Poe(80, "BANCO ITAU SA")
        .Poe(95, "020524")
        .Poe(109, "00042");
}

// A settled title of 100,00: fee 2,50, IOF 0,12, rebate 3,00, discount 4,00,
// interest 1,00 and other credits 0,05.
inline Linha Detalhe341(const char* ocorrencia = "08", const char* credito = "020524") {
    Linha l(400);
    l.Poe(1, "1").Poe(2, "02").Poe(4, "12345678000195").Poe(18, "0057").Poe(24, "12345").Poe(29, "6");
    l.Poe(38, "NF 1234/1").Poe(63, "12345678").Poe(83, "109").Poe(109, ocorrencia);
    l.Poe(153, "0000000010000").Poe(174, "01").Poe(176, "0000000000250").Poe(215, "0000000000012");
    l.Poe(228, "0000000000300").Poe(241, "0000000000400").Poe(267, "0000000000100").Poe(280, "            5");
    l.Poe(296, credito).Poe(325, "JOSE DA SILVA");
    return l;
}
