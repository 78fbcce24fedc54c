#include <gtest/gtest.h>

#include "rtl/Base64.h"
#include "rtl/Exception.h"

using namespace rtl;

namespace {

std::vector<uint8_t> BytesOf(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64(BytesOf(c.bytes)), c.text) << c.bytes;
        EXPECT_EQ(DecodeBase64(c.text), BytesOf(c.bytes)) << c.text;
    }
}

TEST(Base64, BreaksLinesAndReadsThemBack) {
    std::vector<uint8_t> all(256);
    for (size_t i = 0; i < all.size(); ++i) all[i] = uint8_t(i);
    struct Case {
        size_t bytes, line;
        size_t lines;  // of the text; the last one may be shorter
    } cases[] = {{57, 76, 1}, {58, 76, 2}, {256, 76, 5}, {6, 4, 2}, {256, 0, 1}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(all.begin(), all.begin() + long(c.bytes));
        std::string text = EncodeBase64(bytes, c.line);
        size_t lines = 1, column = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                ASSERT_EQ(text.at(i + 1), '\n');
                EXPECT_EQ(column, c.line);
                ++lines, ++i, column = 0;
            } else {
                ++column;
            }
        }
        EXPECT_EQ(lines, c.lines) << c.bytes << "/" << c.line;
        EXPECT_NE(text.back(), '\n');
        EXPECT_EQ(DecodeBase64(text), bytes) << c.bytes << "/" << c.line;
    }
    EXPECT_EQ(DecodeBase64(" Zm9v\tYmFy\r\n"), BytesOf("foobar"));
}

TEST(Base64, RefusesMalformedText) {
    for (const char* bad : {"Zm9", "Z", "Zm9vY", "Zm9v!mFy", "Zg==Zg==", "Zg=a", "Z===", "=Zg=", "Zm9v=", "Zg===",
                            "Zm-v", "Zm_v", "Zm9v\x80\x80\x80\x80"})
        EXPECT_THROW(DecodeBase64(bad), EConvertError) << bad;
}
