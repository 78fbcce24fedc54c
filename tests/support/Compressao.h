#pragma once
// Compressed bodies for the tests of their readers.
#include <zlib.h>

#include <string>

namespace testsupport {

// The text deflated in one go; the window bits choose the header (15 + 16
// gzip, 15 zlib, -15 raw).
inline std::string Comprime(const std::string& s, int janela = 15 + 16) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, janela, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, uLong(s.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    z.avail_in = uInt(s.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A gzip bomb: 1 200 MiB of zeros in about 1.2 MB, made of one fully
// flushed deflate block of 1 MiB repeated (a reader that stops in time
// never reaches the trailer, whose check it would fail).
inline std::string GzipBomba(int mebibytes = 1200) {
    const std::string zeros(1 << 20, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    auto passo = [&](const std::string& in, int flush) {
        std::string out(deflateBound(&z, uLong(in.size())) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
        return out;
    };
    std::string bomba = passo(zeros, Z_FULL_FLUSH);  // the header and the first block
    const std::string bloco = passo(zeros, Z_FULL_FLUSH);
    for (int i = 2; i < mebibytes; ++i) bomba += bloco;
    bomba += passo("", Z_FINISH);
    deflateEnd(&z);
    return bomba;
}

}  // namespace testsupport
