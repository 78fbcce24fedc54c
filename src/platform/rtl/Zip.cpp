#include "rtl/Zip.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>

#include <zlib.h>

#include "rtl/Exception.h"
#include "rtl/Files.h"

namespace rtl {

namespace {

constexpr uint16_t kVersion = 20;        // 2.0: deflate
constexpr uint16_t kFlagUtf8 = 1 << 11;  // names are UTF-8
constexpr uint16_t kDeflate = 8;

void Put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Raw deflate (no zlib header), as ZIP stores it.
std::string Deflate(std::string_view data) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EInOutError("Falha ao compactar: " + std::string(z.msg ? z.msg : "deflateInit2"));
    std::string out(deflateBound(&z, uLong(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int r = deflate(&z, Z_FINISH);
    const size_t n = z.total_out;
    deflateEnd(&z);
    if (r != Z_STREAM_END) throw EInOutError("Falha ao compactar.");
    out.resize(n);
    return out;
}

// MS-DOS time and date fields; years before 1980 take 1980.
void DosStamp(TDateTime stamp, uint16_t& time, uint16_t& date) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(stamp, y, mo, d, h, mi, s, ms);
    if (y < 1980) y = 1980, mo = 1, d = 1, h = mi = s = 0;
    time = uint16_t((h << 11) | (mi << 5) | (s / 2));
    date = uint16_t(((y - 1980) << 9) | (mo << 5) | d);
}

}  // namespace

std::string Inflate(std::string_view data, TInflateFormat format, const TInflateLimits& limits) {
    z_stream z{};
    // 15 + 32: a gzip or zlib header, told apart by the library.
    if (inflateInit2(&z, format == TInflateFormat::Raw ? -MAX_WBITS : MAX_WBITS + 32) != Z_OK)
        throw EInflateError("Falha ao descompactar: " + std::string(z.msg ? z.msg : "inflateInit2"));
    // The ceiling this body may reach: the size, and the ratio once past its floor.
    size_t teto = limits.MaxSize;
    if (limits.MaxRatio > 0 && data.size() <= (std::numeric_limits<size_t>::max() - 1) / limits.MaxRatio)
        teto = std::min(teto, std::max(limits.RatioFloor, data.size() * limits.MaxRatio));
    std::string out;
    char buf[16384];
    const unsigned char* entrada = reinterpret_cast<const unsigned char*>(data.data());
    size_t resta = data.size();
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.avail_in == 0 && resta > 0) {
            const size_t n = std::min<size_t>(resta, std::numeric_limits<uInt>::max());
            z.next_in = const_cast<Bytef*>(entrada);
            z.avail_in = uInt(n);
            entrada += n;
            resta -= n;
        }
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t escrito = sizeof buf - z.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const std::string motivo = rc == Z_BUF_ERROR ? "dados incompletos" : (z.msg ? z.msg : "dados inválidos");
            inflateEnd(&z);
            throw EInflateError("Falha ao descompactar: " + motivo);
        }
        if (escrito > teto - out.size()) {
            inflateEnd(&z);
            throw EInflateLimit("Falha ao descompactar: o conteúdo passa de " + std::to_string(teto) +
                                " bytes descompactado (" + std::to_string(data.size()) + " bytes compactado)");
        }
        out.append(buf, escrito);
        // Nothing left to read and nothing more written: the stream was cut short.
        if (rc == Z_OK && escrito == 0 && z.avail_in == 0 && resta == 0) {
            inflateEnd(&z);
            throw EInflateError("Falha ao descompactar: dados incompletos");
        }
    }
    inflateEnd(&z);
    return out;
}

// The fields the local header and the directory share, from the version
// needed to extract to the name's length.
void TZipWriter::Descreve(std::string& out, const Entry& e) {
    Put16(out, kVersion);
    Put16(out, kFlagUtf8);
    Put16(out, kDeflate);
    Put16(out, e.time);
    Put16(out, e.date);
    Put32(out, e.crc);
    Put32(out, e.compressed);
    Put32(out, e.size);
    Put16(out, uint16_t(e.name.size()));
}

TZipWriter::TZipWriter(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw EFCreateError("Não foi possível criar o arquivo " + path + ": " + rtl::ErroDoSistema(errno));
}

TZipWriter::~TZipWriter() {
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; Close reports the failure to callers
        // that complete the archive themselves.
    }
}

void TZipWriter::Write(const void* data, size_t n) {
    if (n && std::fwrite(data, 1, n, file_) != n)
        throw EInOutError("Falha ao gravar o arquivo " + path_ + ": " + rtl::ErroDoSistema(errno));
    position_ += n;
}

void TZipWriter::Add(std::string_view entryName, std::string_view data, TDateTime stamp) {
    if (!file_) throw EInOutError("O arquivo " + path_ + " já foi fechado.");
    constexpr uint64_t limite = std::numeric_limits<uint32_t>::max();
    if (data.size() >= limite || position_ >= limite || entries_.size() >= 0xFFFF)
        throw EInOutError("O arquivo " + path_ + " excede o tamanho de um arquivo ZIP.");
    Entry e;
    e.name = std::string(entryName);
    e.size = uint32_t(data.size());
    e.crc = uint32_t(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
    const std::string packed = Deflate(data);
    e.compressed = uint32_t(packed.size());
    e.offset = uint32_t(position_);
    DosStamp(stamp, e.time, e.date);
    std::string h;
    Put32(h, 0x04034b50);
    Descreve(h, e);
    Put16(h, 0);  // extra
    h += e.name;
    Write(h.data(), h.size());
    Write(packed.data(), packed.size());
    entries_.push_back(std::move(e));
}

void TZipWriter::AddFile(const std::string& fileName, std::string_view entryName) {
    Add(entryName, ReadFileText(fileName));
}

void TZipWriter::Close() {
    if (!file_) return;
    std::FILE* f = file_;
    try {
        const uint64_t inicio = position_;
        std::string c;
        for (const Entry& e : entries_) {
            Put32(c, 0x02014b50);
            Put16(c, (3 << 8) | kVersion);  // made on Unix
            Descreve(c, e);
            Put16(c, 0);  // extra
            Put16(c, 0);  // comment
            Put16(c, 0);  // disk
            Put16(c, 0);  // internal attributes
            Put32(c, uint32_t(0100644) << 16);  // a plain file, rw-r--r--
            Put32(c, e.offset);
            c += e.name;
        }
        const uint32_t tamanho = uint32_t(c.size());
        Put32(c, 0x06054b50);
        Put16(c, 0);  // this disk
        Put16(c, 0);  // the directory's disk
        Put16(c, uint16_t(entries_.size()));
        Put16(c, uint16_t(entries_.size()));
        Put32(c, tamanho);
        Put32(c, uint32_t(inicio));
        Put16(c, 0);  // comment
        Write(c.data(), c.size());
    } catch (...) {
        file_ = nullptr;
        std::fclose(f);
        throw;
    }
    file_ = nullptr;
    if (std::fclose(f) != 0) throw EInOutError("Falha ao gravar o arquivo " + path_ + ": " + rtl::ErroDoSistema(errno));
}

}  // namespace rtl
