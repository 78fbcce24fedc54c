#pragma once
// ZIP archives written entry by entry: deflated entries with their CRC-32,
// local headers, the central directory and UTF-8 entry names. The archive is
// complete once Close runs (the destructor runs it too), so an archive whose
// writer stops half-way still holds the entries added so far.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Exception.h"

namespace rtl {

// ---- bodies a peer sends compressed ----------------------------------------------------

// What one inflated body may become: at most MaxSize bytes, and (once past
// RatioFloor bytes, below which small texts of blanks legitimately expand a
// lot) at most MaxRatio times the compressed size. A bomb (a few MB of
// deflate that stand for gigabytes) is stopped as soon as either is passed.
struct TInflateLimits {
    size_t MaxSize = 0;
    size_t MaxRatio = 200;
    size_t RatioFloor = 1 << 20;
};
// The stream's format: a gzip or zlib header (told apart by its bytes), or
// raw deflate.
enum class TInflateFormat { GzipOrZlib, Raw };
// Not a compressed stream, or one cut short or corrupt.
RTL_EXCEPTION_CLASS(EInflateError, Exception);
// The body passed its limits; nothing of it is returned.
RTL_EXCEPTION_CLASS(EInflateLimit, EInflateError);

// The one inflater of what peers send: every reader of a compressed answer
// goes through it with its own limits, and turns its errors into the
// reader's own message naming the peer.
std::string Inflate(std::string_view data, TInflateFormat format, const TInflateLimits& limits);

class TZipWriter {
public:
    // Creates the archive, replacing a file of that name; EFCreateError when
    // it cannot be written.
    explicit TZipWriter(const std::string& path);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // One entry of the bytes given, stamped with `stamp` (local time).
    void Add(std::string_view entryName, std::string_view data, TDateTime stamp);
    void Add(std::string_view entryName, std::string_view data) { Add(entryName, data, Now()); }
    // The file's content under `entryName`; EFOpenError when it cannot be read.
    void AddFile(const std::string& fileName, std::string_view entryName);
    // Writes the central directory and closes the file; a second call does
    // nothing. EInOutError when the file cannot be completed.
    void Close();

    const std::string& FileName() const { return path_; }
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        uint32_t crc = 0, compressed = 0, size = 0, offset = 0;
        uint16_t time = 0, date = 0;
    };
    static void Descreve(std::string& out, const Entry& e);
    void Write(const void* data, size_t n);
    std::string path_;
    std::FILE* file_ = nullptr;
    uint64_t position_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace rtl
