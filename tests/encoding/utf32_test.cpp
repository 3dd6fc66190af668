// UTF-32 in both byte orders: surrogates and values above U+10FFFF, cut-off units.
#include <gtest/gtest.h>

#include <algorithm>

#include "code_page.hpp"
#include "codec_run.hpp"

namespace enc::test {
namespace {

using namespace std::literals;

// The bytes of the rows below in the other byte order: every complete 4-byte unit reversed.
std::string reverseUnits(std::string_view bytes) {
  std::string reversed(bytes);
  for (std::size_t k = 0; k + 3 < reversed.size(); k += 4) {
    std::reverse(reversed.begin() + static_cast<std::ptrdiff_t>(k),
                 reversed.begin() + static_cast<std::ptrdiff_t>(k + 4));
  }
  return reversed;
}

const DecodeRow kDecodeRows[] = {
    {"A\0\0\0\xAC\x20\0\0\x00\xF6\x01\0"sv, U"A\u20AC\U0001F600", 12, Stop::done},
    {"\xFF\xFE\0\0"sv, U"\uFEFF", 4, Stop::done},  // a byte-order mark is a character
    {"\xFF\xD7\0\0\x00\xE0\0\0\xFF\xFF\x10\0"sv, U"\uD7FF\uE000\U0010FFFF", 12, Stop::done},
    {"A\0\0\0\x00\xD8\0\0"sv, U"A", 4, Stop::invalid},  // surrogate
    {"\xFF\xDF\0\0"sv, U"", 0, Stop::invalid},
    {"\0\0\x11\0"sv, U"", 0, Stop::invalid},  // U+110000
    {"\xFF\xFF\xFF\xFF"sv, U"", 0, Stop::invalid},
    {"A\0\0\0B\0\0"sv, U"A", 4, Stop::shortSource},  // a unit cut off at the end
    {"B"sv, U"", 0, Stop::shortSource},
};

TEST(Utf32, DecodesLittleEndian) {
  expectDecodes(encodingForCodePage(kUtf32LeCodePage), kDecodeRows);
}
TEST(Utf32, DecodesBigEndian) {
  expectDecodes(encodingForCodePage(kUtf32BeCodePage), kDecodeRows, reverseUnits);
}

// With the destination full, the next unit is still checked first.
TEST(Utf32, FullDestinationStillChecksTheNextUnit) {
  for (const bool bigEndian : {false, true}) {
    const TextEncoding& encoding =
        encodingForCodePage(bigEndian ? kUtf32BeCodePage : kUtf32LeCodePage);
    const ByteOrderChange order = bigEndian ? ByteOrderChange(reverseUnits) : asWritten;
    EXPECT_EQ(decodeOnce(encoding, order("A\0\0\0B\0\0\0"sv), 1).stop, Stop::destinationFull);
    EXPECT_EQ(decodeOnce(encoding, order("A\0\0\0\0\xD8\0\0"sv), 1).stop, Stop::invalid);
  }
}

const EncodeRow kEncodeRows[] = {
    {U"A\U0010FFFF", 8, "A\0\0\0\xFF\xFF\x10\0"sv, 2, Stop::done},
    {U"A\xD800", 8, "A\0\0\0"sv, 1, Stop::invalid},
    {U"A\x110000", 8, "A\0\0\0"sv, 1, Stop::invalid},
    {U"AB", 7, "A\0\0\0"sv, 1, Stop::destinationFull},
    {U"A\xDFFF", 4, "A\0\0\0"sv, 1, Stop::invalid},  // unencodable wins over a full destination
};

TEST(Utf32, EncodesLittleEndian) {
  expectEncodes(encodingForCodePage(kUtf32LeCodePage), kEncodeRows);
}
TEST(Utf32, EncodesBigEndian) {
  expectEncodes(encodingForCodePage(kUtf32BeCodePage), kEncodeRows, reverseUnits);
}

}  // namespace
}  // namespace enc::test
