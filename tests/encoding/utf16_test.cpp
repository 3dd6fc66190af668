// UTF-16 in both byte orders: surrogate pairs, lone surrogates, half units.
#include <gtest/gtest.h>

#include "code_page.hpp"
#include "codec_run.hpp"

namespace enc::test {
namespace {

using namespace std::literals;

// The bytes of the rows below in the other byte order: every complete 2-byte unit swapped.
std::string swapUnits(std::string_view bytes) {
  std::string swapped(bytes);
  for (std::size_t k = 0; k + 1 < swapped.size(); k += 2) std::swap(swapped[k], swapped[k + 1]);
  return swapped;
}

const DecodeRow kDecodeRows[] = {
    {"A\0\xE9\0\xAC\x20"sv, U"A\u00E9\u20AC", 6, Stop::done},
    {"\xFF\xFE"sv, U"\uFEFF", 2, Stop::done},  // a byte-order mark is a character
    {"\xFF\xD7\x00\xE0\xFF\xFF"sv, U"\uD7FF\uE000\uFFFF", 6, Stop::done},
    {"\x3D\xD8\x00\xDE"sv, U"\U0001F600", 4, Stop::done},
    {"\x00\xD8\x00\xDC\xFF\xDB\xFF\xDF"sv, U"\U00010000\U0010FFFF", 8, Stop::done},
    {"A\0\x00\xDC"sv, U"A", 2, Stop::invalid},  // lone low surrogate
    {"\x3D\xD8"
     "A\0"sv,
     U"", 0, Stop::invalid},                                // high surrogate, then no low one
    {"\x3D\xD8\x3D\xD8\x00\xDE"sv, U"", 0, Stop::invalid},  // two high surrogates
    {"A\0B"sv, U"A", 2, Stop::shortSource},                 // half a unit at the end
    {"\x3D\xD8"sv, U"", 0, Stop::shortSource},              // pair cut off after its first unit
    {"\x3D\xD8\x00"sv, U"", 0, Stop::shortSource},
};

TEST(Utf16, DecodesLittleEndian) {
  expectDecodes(encodingForCodePage(kUtf16LeCodePage), kDecodeRows);
}
TEST(Utf16, DecodesBigEndian) {
  expectDecodes(encodingForCodePage(kUtf16BeCodePage), kDecodeRows, swapUnits);
}

const EncodeRow kEncodeRows[] = {
    {U"A\u20AC\U0001F600", 8, "A\0\xAC\x20\x3D\xD8\x00\xDE"sv, 3, Stop::done},
    {U"\uFEFF", 2, "\xFF\xFE"sv, 1, Stop::done},
    {U"A\xD800", 8, "A\0"sv, 1, Stop::invalid},  // a lone surrogate code point
    {U"A\xDFFF", 8, "A\0"sv, 1, Stop::invalid},
    {U"A\x110000", 8, "A\0"sv, 1, Stop::invalid},
    {U"A\U0001F600", 5, "A\0"sv, 1, Stop::destinationFull},  // the pair needs four bytes
    {U"AB", 3, "A\0"sv, 1, Stop::destinationFull},
};

TEST(Utf16, EncodesLittleEndian) {
  expectEncodes(encodingForCodePage(kUtf16LeCodePage), kEncodeRows);
}
TEST(Utf16, EncodesBigEndian) {
  expectEncodes(encodingForCodePage(kUtf16BeCodePage), kEncodeRows, swapUnits);
}

}  // namespace
}  // namespace enc::test
