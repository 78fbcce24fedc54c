#pragma once
// What every harness shares: the input as text, and a picker that splits the
// first bytes off as choices, so one input can select a routine and its
// options and still have the rest as the text under test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // The next byte as a choice among n (0 when the input has run out).
    unsigned Pick(unsigned n) {
        if (size_ == 0 || n == 0) return 0;
        --size_;
        return *data_++ % n;
    }
    // The next 8 bytes as an integer.
    long long Int64() {
        uint64_t bits = 0;
        for (int i = 0; i < 8 && size_ > 0; ++i, --size_) bits = bits << 8 | *data_++;
        return static_cast<long long>(bits);
    }
    // The next 8 bytes as a double (any bit pattern: NaN, infinities, denormals).
    double Double() {
        uint64_t bits = 0;
        for (int i = 0; i < 8 && size_ > 0; ++i, --size_) bits = bits << 8 | *data_++;
        double d;
        static_assert(sizeof d == sizeof bits);
        __builtin_memcpy(&d, &bits, sizeof d);
        return d;
    }
    // What is left, as text.
    std::string Rest() const { return std::string(reinterpret_cast<const char*>(data_), size_); }
    // The rest up to the first NUL (or all of it), consumed; for inputs of two texts.
    std::string Part() {
        size_t n = 0;
        while (n < size_ && data_[n] != 0) ++n;
        std::string s(reinterpret_cast<const char*>(data_), n);
        size_t used = n < size_ ? n + 1 : n;
        data_ += used;
        size_ -= used;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace fuzz
