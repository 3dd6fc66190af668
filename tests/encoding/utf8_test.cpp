// UTF-8: well-formed sequences, malformed and cut-off ones, and the ASCII fast path's edges.
#include <gtest/gtest.h>

#include "code_page.hpp"
#include "codec_run.hpp"

namespace enc::test {
namespace {

const TextEncoding& utf8() { return encodingForCodePage(kUtf8CodePage); }

TEST(Utf8, DecodesWellFormedBoundaries) {
  const DecodeRow rows[] = {
      {"\x7F", U"\x7F", 1, Stop::done},
      {"\xC2\x80", U"\u0080", 2, Stop::done},
      {"\xDF\xBF", U"\u07FF", 2, Stop::done},
      {"\xE0\xA0\x80", U"\u0800", 3, Stop::done},
      {"\xED\x9F\xBF", U"\uD7FF", 3, Stop::done},
      {"\xEE\x80\x80", U"\uE000", 3, Stop::done},
      {"\xEF\xBF\xBF", U"\uFFFF", 3, Stop::done},
      {"\xF0\x90\x80\x80", U"\U00010000", 4, Stop::done},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF", 4, Stop::done},
      {"\xEF\xBB\xBF#TITLE", U"\uFEFF#TITLE", 9, Stop::done},  // a byte-order mark is a character
      {std::string_view("a\0b", 3), std::u32string_view(U"a\0b", 3), 3, Stop::done},
  };
  expectDecodes(utf8(), rows);
}

TEST(Utf8, StopsInFrontOfMalformedOrCutOffSequences) {
  const DecodeRow rows[] = {
      {"\x80", U"", 0, Stop::invalid},  // stray continuation byte
      {"a\xBF", U"a", 1, Stop::invalid},
      {"\xC0\x80", U"", 0, Stop::invalid},      // overlong U+0000
      {"\xC1\xBF", U"", 0, Stop::invalid},      // overlong U+007F
      {"\xE0\x80\x80", U"", 0, Stop::invalid},  // overlong, 3 bytes
      {"\xE0\x9F\xBF", U"", 0, Stop::invalid},
      {"\xF0\x80\x80\x80", U"", 0, Stop::invalid},  // overlong, 4 bytes
      {"\xF0\x8F\xBF\xBF", U"", 0, Stop::invalid},
      {"\xED\xA0\x80", U"", 0, Stop::invalid},              // surrogate U+D800
      {"\xED\xBF\xBF", U"", 0, Stop::invalid},              // surrogate U+DFFF
      {"\xED\xA0\xBD\xED\xB8\x80", U"", 0, Stop::invalid},  // a surrogate pair, encoded
      {"\xF4\x90\x80\x80", U"", 0, Stop::invalid},          // U+110000
      {"\xF5\x80\x80\x80", U"", 0, Stop::invalid},
      {"\xFE", U"", 0, Stop::invalid},
      {"\xFF", U"", 0, Stop::invalid},
      {"\xC2\x41", U"", 0, Stop::invalid},  // sequence broken off by ASCII
      {"\xE2\x82\x41", U"", 0, Stop::invalid},
      {"\xF0\x9F\x98\xC2\x80", U"", 0, Stop::invalid},
      {"\xE0\x80", U"", 0, Stop::invalid},  // invalid even though the input ends
      {"\xC2", U"", 0, Stop::shortSource},  // cut off by the end of the input
      {"a\xE2\x82", U"a", 1, Stop::shortSource},
      {"\xF0\x9F\x98", U"", 0, Stop::shortSource},
      {"\xF4\x8F", U"", 0, Stop::shortSource},
  };
  expectDecodes(utf8(), rows);
}

// The ASCII run is taken eight bytes at a time: whatever stops it must be found at every offset
// of a block.
TEST(Utf8, AsciiRunStopsExactlyAtEveryOffset) {
  for (std::size_t k = 0; k < 20; ++k) {
    const std::string ascii(k, 'x');
    const Decoded bad = decodeOnce(utf8(), ascii + "\x80" + "yyyyyyyy");
    EXPECT_EQ(bad.read, k);
    EXPECT_EQ(bad.chars, std::u32string(k, U'x'));
    EXPECT_EQ(bad.stop, Stop::invalid);

    const Decoded mixed = decodeOnce(utf8(), ascii + "\xC3\xA9" + ascii);
    EXPECT_EQ(mixed.chars, std::u32string(k, U'x') + U"\u00E9" + std::u32string(k, U'x'));
    EXPECT_EQ(mixed.stop, Stop::done);

    // U+0080, the first character past ASCII, in a block of eight and behind the last one; beside
    // U+0000 alone, the block's characters taken together are exactly 0x80.
    for (const char filler : {'x', '\0'}) {
      const std::string around(k, filler);
      const std::u32string aroundChars(k, static_cast<char32_t>(filler));
      EXPECT_EQ(encodeOnce(utf8(), aroundChars + U"\u0080" + aroundChars).bytes, around + "\xC2\x80" + around);
    }

    const Decoded full = decodeOnce(utf8(), std::string(20, 'z'), k);
    EXPECT_EQ(full.chars, std::u32string(k, U'z'));
    EXPECT_EQ(full.read, k);
    EXPECT_EQ(full.stop, Stop::destinationFull);
  }
}

TEST(Utf8, FullDestinationStopsInFrontOfTheNextCharacter) {
  const Decoded d = decodeOnce(utf8(), "\xC3\xA9\xE2\x82\xAC", 1);
  EXPECT_EQ(d.chars, U"\u00E9");
  EXPECT_EQ(d.read, 2u);
  EXPECT_EQ(d.stop, Stop::destinationFull);
  // A malformed sequence is reported as such even with no room left.
  EXPECT_EQ(decodeOnce(utf8(), "\xC3\xA9\xFF", 1).stop, Stop::invalid);
}

TEST(Utf8, Encodes) {
  const EncodeRow rows[] = {
      {U"a\u00E9\u20AC\U0001F600", 10, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 4, Stop::done},
      {U"\u07FF\u0800\uFFFF\U0010FFFF", 12, "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", 4,
       Stop::done},
      {U"\uFEFF#", 4, "\xEF\xBB\xBF#", 2, Stop::done},
      {U"a\xD800", 8, "a", 1, Stop::invalid},  // a lone surrogate has no UTF-8 form
      {U"\xDFFF", 8, "", 0, Stop::invalid},
      {U"a\x110000", 8, "a", 1, Stop::invalid},
      {U"a\u20AC", 3, "a", 1, Stop::destinationFull},  // three bytes, two free: nothing is cut
      {U"\u20AC", 3, "\xE2\x82\xAC", 1, Stop::done},
      {U"abcdefghijk", 9, "abcdefghi", 9, Stop::destinationFull},
      {U"\xD800", 0, "", 0, Stop::invalid},  // unencodable wins over a full destination
  };
  expectEncodes(utf8(), rows);
}

TEST(Utf8, AsciiEncodeRunStopsAtEveryOffset) {
  for (std::size_t k = 0; k < 20; ++k) {
    const std::u32string text = std::u32string(k, U'x') + U"\u00E9" + std::u32string(k, U'y');
    EXPECT_EQ(encodeOnce(utf8(), text).bytes,
              std::string(k, 'x') + "\xC3\xA9" + std::string(k, 'y'));
    const std::u32string bad = std::u32string(k, U'x') + U"\xDC00";
    const Encoded e = encodeOnce(utf8(), bad);
    EXPECT_EQ(e.read, k);
    EXPECT_EQ(e.stop, Stop::invalid);
  }
}

}  // namespace
}  // namespace enc::test
