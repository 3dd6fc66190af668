// One byte per character: bytes of any encoding pass through, any code point is written.
#include <gtest/gtest.h>

#include "code_page.hpp"
#include "codec_run.hpp"

namespace enc::test {
namespace {

using namespace std::literals;

// Bytes 0 to 255 are paired with the code points of the same values, so one decode with room for
// 256 characters must give back exactly those code points and end in done, and encoding them must
// return the same 256 bytes.
TEST(OneBytePerChar, EveryByteIsItsOwnCodePointBothWays) {
  const TextEncoding& latin = encodingForCodePage(kOneBytePerCharCodePage);
  std::string bytes;
  std::u32string chars;
  for (unsigned b = 0; b < 256; ++b) {
    bytes += static_cast<char>(b);
    chars += static_cast<char32_t>(b);
  }
  const Decoded d = decodeOnce(latin, bytes);
  EXPECT_EQ(d.chars, chars);
  EXPECT_EQ(d.stop, Stop::done);
  EXPECT_EQ(encodeOnce(latin, chars).bytes, bytes);
}

// Code page 932 selects one byte per character, so each non-ASCII byte becomes a character of its
// own: the first eight characters are the seven of "#TITLE " and then the first byte after them.
// Encoding them again restores the chart byte for byte.
TEST(OneBytePerChar, ShiftJisBytesPassThroughUnchanged) {
  const TextEncoding& cp932 = encodingForCodePage(932);
  const std::string_view chart = "#TITLE \x93\xfa\x96\x7b\x8c\xea\x82\xa0\r\n#00116:0102"sv;
  const Decoded d = decodeOnce(cp932, chart);
  EXPECT_EQ(d.read, chart.size());
  EXPECT_EQ(d.chars.substr(0, 8), U"#TITLE \x93");
  EXPECT_EQ(encodeOnce(cp932, d.chars).bytes, chart);
}

// Only the low eight bits are kept, with no refusal: U+0141 gives 41, U+20AC gives AC, U+10FFFF
// gives FF, and even the surrogate D800 gives 00.
TEST(OneBytePerChar, WritesTheLowEightBitsOfAnyCodePoint) {
  const Encoded e = encodeOnce(encodingForCodePage(0), U"\u0141\u20AC\U0010FFFF\xD800");
  EXPECT_EQ(e.bytes, "\x41\xAC\xFF\x00"sv);
  EXPECT_EQ(e.stop, Stop::done);
}

// There is room for two of three characters in each direction, so each call stops after two with
// destinationFull.
TEST(OneBytePerChar, FullDestination) {
  const TextEncoding& latin = encodingForCodePage(kOneBytePerCharCodePage);
  const Decoded d = decodeOnce(latin, "abc", 2);
  EXPECT_EQ(d.chars, U"ab");
  EXPECT_EQ(d.stop, Stop::destinationFull);
  const Encoded e = encodeOnce(latin, U"abc", 2);
  EXPECT_EQ(e.bytes, "ab");
  EXPECT_EQ(e.stop, Stop::destinationFull);
}

}  // namespace
}  // namespace enc::test
