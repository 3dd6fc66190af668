// The single-byte code page tables: which bytes have no character, and the way back to bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <sstream>

#include "codec_run.hpp"

namespace enc::test {
namespace {

using namespace std::literals;

// One single-byte table, as both tests below check it.
struct Page {
  std::uint32_t codePage;
  // The list is read by parseBytes as hexadecimal words separated by spaces. An empty list means
  // every byte must decode.
  std::string_view withoutCharacter;  // bytes "81 8D" and ranges "8C-90"
  std::uint8_t sampleByte;            // one byte whose character tells this table from the others
  char32_t sampleChar;
};

// Each entry here is checked both for its round trip and for how many characters it can encode.
const Page kPages[] = {
    {37, "", 0x4A, U'\u00A2'},
    {437, "", 0x9B, U'\u00A2'},
    {500, "", 0x4A, U'['},
    {737, "", 0x80, U'\u0391'},
    {775, "", 0x80, U'\u0106'},
    {850, "", 0x9B, U'\u00F8'},
    {852, "", 0x85, U'\u016F'},
    {855, "", 0x80, U'\u0452'},
    {857, "D5 E7 F2", 0x8D, U'\u0131'},
    {860, "", 0x84, U'\u00E3'},
    {861, "", 0x8B, U'\u00D0'},
    {862, "", 0x80, U'\u05D0'},
    {863, "", 0x84, U'\u00C2'},
    {864, "9B 9C 9F A6 A7 FF", 0x80, U'\u00B0'},
    {865, "", 0x9B, U'\u00F8'},
    {866, "", 0x80, U'\u0410'},
    {869, "80-85 87 93 94", 0x86, U'\u0386'},
    {874, "81-84 86-90 98-9F DB-DE FC-FF", 0xA1, U'\u0E01'},
    {875, "", 0x41, U'\u0391'},
    {1026, "", 0x48, U'{'},
    {1250, "81 83 88 90 98", 0x8A, U'\u0160'},
    {1251, "98", 0xC0, U'\u0410'},
    {1252, "81 8D 8F 90 9D", 0x80, U'\u20AC'},
    {1253, "81 88 8A 8C-90 98 9A 9C-9F AA D2 FF", 0xC1, U'\u0391'},
    {1254, "81 8D-90 9D 9E", 0xD0, U'\u011E'},
    {1255, "81 8A 8C-90 9A 9C-9F CA D9-DF FB FC FF", 0xE0, U'\u05D0'},
    {1256, "", 0xC7, U'\u0627'},
    {1257, "81 83 88 8A 8C 90 98 9A 9C 9F A1 A5", 0xC0, U'\u0104'},
    {1258, "81 8A 8D-90 9A 9D 9E", 0xD2, U'\u0309'},
};

// Each word is a byte, or an inclusive range split at its dash. For example, "8C-90 98" sets 8C,
// 8D, 8E, 8F, 90 and 98. An empty list sets nothing.
std::bitset<256> parseBytes(std::string_view list) {
  std::bitset<256> bytes;
  std::istringstream words{std::string(list)};
  std::string word;
  while (words >> word) {
    const std::size_t dash = word.find('-');
    const unsigned first = std::stoul(word.substr(0, dash), nullptr, 16);
    const unsigned last =
        dash == std::string::npos ? first : std::stoul(word.substr(dash + 1), nullptr, 16);
    for (unsigned b = first; b <= last; ++b) bytes.set(b);
  }
  return bytes;
}

// Code page 875 gives one character, U+001A, to several bytes; it is written as FD.
std::uint8_t byteWrittenBack(std::uint32_t codePage, std::uint8_t byte, char32_t c) {
  // Every other byte must be written back as itself.
  return codePage == 875 && c == U'\x1A' ? 0xFD : byte;
}

// Each byte is decoded on its own. A byte that stops as invalid is skipped and stays unmarked. Any
// other byte must give one character that encodes back to the expected byte. At the end, the
// unmarked bytes must be exactly the listed ones, so any byte that fails to decode without being
// listed, or a listed byte that decodes, shows up in the comparison.
TEST(SingleByte, EveryByteDecodesUnlessListedAndEncodesBack) {
  for (const Page& page : kPages) {
    const TextEncoding& encoding = encodingForCodePage(page.codePage);
    const std::bitset<256> without = parseBytes(page.withoutCharacter);
    std::bitset<256> decoded;
    for (unsigned b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const Decoded d = decodeOnce(encoding, byte);
      if (d.stop == Stop::invalid) continue;
      decoded.set(b);
      // This assertion guards d.chars[0] below: it ends the test if a byte gives no character or
      // more than one.
      ASSERT_EQ(d.chars.size(), 1u);
      const Encoded e = encodeOnce(encoding, d.chars);
      EXPECT_EQ(e.stop, Stop::done) << page.codePage << " byte " << b;
      EXPECT_EQ(e.bytes,
                std::string(1, static_cast<char>(byteWrittenBack(
                                   page.codePage, static_cast<std::uint8_t>(b), d.chars[0]))))
          << page.codePage << " byte " << b;
    }
    // The complement of the decoded bytes has to equal the listed set exactly.
    EXPECT_EQ(~decoded, without) << page.codePage;
    // Byte 00 must decode to U+0000 in every table.
    EXPECT_EQ(decodeOnce(encoding, "\0"sv).chars, std::u32string(1, U'\0')) << page.codePage;
    // The sample byte fails if a code page number selects a table other than its own.
    EXPECT_EQ(decodeOnce(encoding, std::string(1, static_cast<char>(page.sampleByte))).chars,
              std::u32string(1, page.sampleChar))
        << page.codePage;
  }
}

// Only characters that some byte decodes to are encodable: the reverse table holds nothing more.
TEST(SingleByte, EncodesNoCharacterOutsideTheTable) {
  // The number of encodable characters must equal the number of distinct characters that the 256
  // bytes decode to.
  for (const Page& page : kPages) {
    const TextEncoding& encoding = encodingForCodePage(page.codePage);
    std::u32string all;
    for (unsigned b = 0; b < 256; ++b) {
      const Decoded d = decodeOnce(encoding, std::string(1, static_cast<char>(b)));
      all += d.chars;
    }
    std::size_t encodable = 0;
    std::uint8_t byte[1];
    // Each code point below 10000 is encoded alone into one byte, so characters above that range
    // are not counted here.
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (encoding.encode(std::span(&c, 1), byte).stop == Stop::done) ++encodable;
    }
    // Sorting and then std::unique counts a character shared by several bytes once, as with U+001A
    // in 875.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(encodable,
              static_cast<std::size_t>(std::unique(all.begin(), all.end()) - all.begin()))
        << page.codePage;
  }
}

TEST(SingleByte, KnownCases) {
  const TextEncoding& cp37 = encodingForCodePage(37);
  // In code page 37, '#', CR and LF are written as 7B, 0D and 25, not as their ASCII values.
  EXPECT_EQ(encodeOnce(cp37, U"#\r\n").bytes, "\x7B\x0D\x25");
  EXPECT_EQ(decodeOnce(cp37, "\x7B\xC1\x0D\x25").chars, U"#A\r\n");

  const TextEncoding& cp1252 = encodingForCodePage(1252);
  // Encoding stops at the first character the table lacks and keeps the bytes written before it.
  const Encoded outside = encodeOnce(cp1252, U"ab\u0100");
  EXPECT_EQ(outside.bytes, "ab");
  EXPECT_EQ(outside.stop, Stop::invalid);
  EXPECT_EQ(encodeOnce(cp1252, U"\u20AC\u00FF").bytes, "\x80\xFF");

  const Encoded sub = encodeOnce(encodingForCodePage(875), U"\x1A");
  EXPECT_EQ(sub.bytes, "\xFD");
}

// The ASCII run is taken eight bytes at a time: whatever stops it must be found at every offset.
TEST(SingleByte, AsciiRunStopsExactlyAtEveryOffset) {
  const TextEncoding& cp1252 = encodingForCodePage(1252);
  // Lengths 0 to 19 put the stopping byte or character at every offset within and across several
  // eight-byte blocks.
  for (std::size_t k = 0; k < 20; ++k) {
    const std::string ascii(k, 'x');
    // The ASCII bytes after the invalid byte are never read, so read equals k.
    const Decoded bad = decodeOnce(cp1252, ascii + "\x81" + "yyyyyyyy");
    EXPECT_EQ(bad.chars, std::u32string(k, U'x'));
    EXPECT_EQ(bad.read, k);
    EXPECT_EQ(bad.stop, Stop::invalid);

    // A byte that decodes outside ASCII must end the fast run and let it resume afterwards, with
    // the characters after it intact.
    EXPECT_EQ(decodeOnce(cp1252, ascii + "\x80" + ascii).chars,
              std::u32string(k, U'x') + U"\u20AC" + std::u32string(k, U'x'));

    // Neither stopper is in 1252, so each must halt encoding after the k ASCII bytes at whatever
    // offset it falls.
    for (const char32_t stopper : {U'\u0080', U'\u0100'}) {  // 1252 has neither
      const Encoded unencodable = encodeOnce(cp1252, std::u32string(k, U'x') + stopper + U"yyyyyyyy");
      EXPECT_EQ(unencodable.bytes, ascii);
      EXPECT_EQ(unencodable.stop, Stop::invalid);
    }
  }
}

// With room for three characters, the fourth is not decoded and the call stops with
// destinationFull.
TEST(SingleByte, FullDestinationStopsInFrontOfTheNextCharacter) {
  const TextEncoding& cp1252 = encodingForCodePage(1252);
  const Decoded d = decodeOnce(cp1252, "abc\x80", 3);
  EXPECT_EQ(d.chars, U"abc");
  EXPECT_EQ(d.stop, Stop::destinationFull);
  // An invalid fourth byte is still reported as invalid rather than as a full buffer.
  EXPECT_EQ(decodeOnce(cp1252, "abc\x81", 3).stop, Stop::invalid);

  const Encoded e = encodeOnce(cp1252, U"abc\u20AC", 3);
  EXPECT_EQ(e.bytes, "abc");
  EXPECT_EQ(e.stop, Stop::destinationFull);
  // The same holds for encoding: a character the table lacks stops as invalid even when the buffer
  // is already full.
  EXPECT_EQ(encodeOnce(cp1252, U"abc\u0100", 3).stop, Stop::invalid);
}

}  // namespace
}  // namespace enc::test
