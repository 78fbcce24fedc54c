// ZIP archives read back by a small reader of the format (local headers,
// central directory, inflate, CRC-32) and by the system's unzip.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Zip.h"
#include "../../support/Compressao.h"

namespace fs = std::filesystem;

namespace {

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b.at(at + size_t(i)));
    return v;
}

struct Lida {
    std::string data;
    uint16_t flags = 0, time = 0, date = 0;
};

// Every entry through the central directory, checked against its local
// header and its CRC.
std::map<std::string, Lida> Le(const std::string& path) {
    const std::string b = rtl::ReadFileText(path);
    const size_t fim = b.size() - 22;
    EXPECT_EQ(Le(b, fim, 4), 0x06054b50u);
    const uint32_t n = Le(b, fim + 10, 2);
    EXPECT_EQ(Le(b, fim + 12, 4), fim - Le(b, fim + 16, 4)) << "directory size";
    size_t c = Le(b, fim + 16, 4);
    std::map<std::string, Lida> out;
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_EQ(Le(b, c, 4), 0x02014b50u);
        const uint32_t crc = Le(b, c + 16, 4), packed = Le(b, c + 20, 4), size = Le(b, c + 24, 4);
        const uint32_t nome = Le(b, c + 28, 2), extra = Le(b, c + 30, 2), coment = Le(b, c + 32, 2);
        const size_t local = Le(b, c + 42, 4);
        const std::string name = b.substr(c + 46, nome);
        EXPECT_EQ(Le(b, local, 4), 0x04034b50u) << name;
        EXPECT_EQ(Le(b, local + 8, 2), 8u) << name;  // deflate
        EXPECT_EQ(b.substr(local + 30, Le(b, local + 26, 2)), name);
        const size_t dados = local + 30 + Le(b, local + 26, 2) + Le(b, local + 28, 2);
        Lida l;
        l.flags = uint16_t(Le(b, c + 8, 2));
        l.time = uint16_t(Le(b, c + 12, 2));
        l.date = uint16_t(Le(b, c + 14, 2));
        l.data.resize(size);
        z_stream z{};
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.data() + dados));
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef*>(l.data.data());
        z.avail_out = size;
        EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END) << name;
        inflateEnd(&z);
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(l.data.data()), uInt(l.data.size())), crc) << name;
        out[name] = l;
        c += 46 + nome + extra + coment;
    }
    return out;
}

class Zip : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("zip_test_" + std::to_string(::getpid()));
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }
    std::string Caminho(const std::string& nome) const { return (pasta / nome).string(); }
    fs::path pasta;
};

bool UnzipAceita(const std::string& zip) {
    if (std::system("command -v unzip >/dev/null 2>&1") != 0) return true;  // nothing more to ask
    return std::system(("unzip -tqq '" + zip + "' >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST_F(Zip, EntriesReadBackWithTheirNamesContentAndStamp) {
    std::string grande;
    for (int i = 0; i < 20000; ++i) grande += "<det nItem=\"" + std::to_string(i) + "\"/>\r\n";
    const std::string binario("\x00\xff\x01\r\n\x1a", 6);
    rtl::WriteFileText(Caminho("nota.xml"), grande);
    const std::string zip = Caminho("ArquivosCompactados - XML.zip");
    {
        rtl::TZipWriter z(zip);
        z.AddFile(Caminho("nota.xml"), "35260300000000000000550010000001231000001234.xml");
        z.Add("vazio.txt", "", rtl::EncodeDateTime(2026, 3, 2, 14, 30, 58, 0));
        z.Add("Relatório ção.bin", binario, rtl::EncodeDateTime(1975, 1, 1, 0, 0, 0, 0));
        EXPECT_EQ(z.Count(), 3u);
    }  // the destructor completes the archive
    auto e = Le(zip);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e["35260300000000000000550010000001231000001234.xml"].data, grande);
    EXPECT_LT(fs::file_size(zip), grande.size() / 4);  // really deflated
    EXPECT_EQ(e["vazio.txt"].data, "");
    EXPECT_EQ(e["vazio.txt"].time, (14 << 11) | (30 << 5) | 29);
    EXPECT_EQ(e["vazio.txt"].date, ((2026 - 1980) << 9) | (3 << 5) | 2);
    EXPECT_EQ(e["Relatório ção.bin"].data, binario);
    EXPECT_EQ(e["Relatório ção.bin"].date, (1 << 5) | 1);  // before 1980: 1980-01-01
    for (auto& [nome, l] : e) EXPECT_TRUE(l.flags & (1 << 11)) << nome;  // UTF-8 names
    EXPECT_TRUE(UnzipAceita(zip));
}

TEST_F(Zip, AnExistingArchiveIsReplacedAndAnEmptyOneIsValid) {
    const std::string zip = Caminho("a.zip");
    rtl::WriteFileText(zip, std::string(5000, 'x'));
    rtl::TZipWriter z(zip);
    z.Close();
    z.Close();  // a second close does nothing
    EXPECT_EQ(fs::file_size(zip), 22u);
    EXPECT_TRUE(Le(zip).empty());
    EXPECT_THROW(z.Add("b", "c"), rtl::EInOutError);
}

TEST_F(Zip, WhatCannotBeWrittenOrReadRaises) {
    EXPECT_THROW(rtl::TZipWriter(Caminho("nao/existe/a.zip")), rtl::EFCreateError);
    const std::string zip = Caminho("b.zip");
    {
        rtl::TZipWriter z(zip);
        z.Add("um.xml", "<a/>");
        EXPECT_THROW(z.AddFile(Caminho("falta.xml"), "falta.xml"), rtl::EFOpenError);
    }
    auto e = Le(zip);  // the entries added before the failure stay
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e["um.xml"].data, "<a/>");
}

// The one inflater of peers' bodies: what fits its limits comes back whole,
// what passes them (in size, or in ratio once past the ratio's floor) is
// refused while inflating, and what is not a whole stream is an error.
TEST(Inflate, BodiesWithinTheirLimitsAndTheRest) {
    using testsupport::Comprime;
    const std::string texto = "<retDistDFeInt>" + std::string(100000, 'x') + "</retDistDFeInt>";
    const rtl::TInflateLimits amplo{1 << 20, 200, 1 << 20};
    EXPECT_EQ(rtl::Inflate(Comprime(texto, 15 + 16), rtl::TInflateFormat::GzipOrZlib, amplo), texto);
    EXPECT_EQ(rtl::Inflate(Comprime(texto, 15), rtl::TInflateFormat::GzipOrZlib, amplo), texto);
    EXPECT_EQ(rtl::Inflate(Comprime(texto, -15), rtl::TInflateFormat::Raw, amplo), texto);
    EXPECT_EQ(rtl::Inflate(Comprime("", 15 + 16), rtl::TInflateFormat::GzipOrZlib, amplo), "");
    // The size: exactly at the ceiling is allowed, a byte more is not.
    const std::string gz = Comprime(texto, 15 + 16);
    EXPECT_EQ(rtl::Inflate(gz, rtl::TInflateFormat::GzipOrZlib, {texto.size(), 0, 0}), texto);
    EXPECT_THROW(rtl::Inflate(gz, rtl::TInflateFormat::GzipOrZlib, {texto.size() - 1, 0, 0}), rtl::EInflateLimit);
    // The ratio: ~1000 to 1 here, refused once past the floor.
    EXPECT_THROW(rtl::Inflate(gz, rtl::TInflateFormat::GzipOrZlib, {1 << 20, 200, 1000}), rtl::EInflateLimit);
    // Not a stream, one cut short, one with its check broken.
    EXPECT_THROW(rtl::Inflate("não é gzip", rtl::TInflateFormat::GzipOrZlib, amplo), rtl::EInflateError);
    EXPECT_THROW(rtl::Inflate(gz.substr(0, gz.size() - 4), rtl::TInflateFormat::GzipOrZlib, amplo), rtl::EInflateError);
    std::string torto = gz;
    torto[torto.size() - 6] ^= 1;
    EXPECT_THROW(rtl::Inflate(torto, rtl::TInflateFormat::GzipOrZlib, amplo), rtl::EInflateError);
    EXPECT_THROW(rtl::Inflate("", rtl::TInflateFormat::GzipOrZlib, amplo), rtl::EInflateError);
}
