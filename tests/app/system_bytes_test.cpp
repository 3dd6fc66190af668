// POSIX byte strings as code points in the run's encoding, one surrogate per stray byte.
#include "platform/system_bytes.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "code_page.hpp"
#include "code_page_tables.hpp"
#include "text.hpp"

namespace platform {
namespace {

TEST(SystemBytesTest, DecodesInTheEncodingAndEscapesEachStrayByte) {
  struct Case {
    std::uint32_t codePage;
    std::string_view bytes;
    std::u32string_view text;
  };
  const Case cases[] = {
      {65001, "", U""},
      {65001, "x.bms", U"x.bms"},
      {65001, "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x8E\xB5", U"\u00E9\u65E5\U0001F3B5"},
      {65001, "\xFF", U"\xDCFF"},
      {65001, "a\x80z", U"a\xDC80z"},
      {65001, "\xE6\x97", U"\xDCE6\xDC97"},                      // cut off at the end
      {65001, "\xE6\x97x", U"\xDCE6\xDC97x"},                    // cut off before an ASCII byte
      {65001, "\xC0\xAF", U"\xDCC0\xDCAF"},                      // overlong
      {65001, "\xED\xA0\x80", U"\xDCED\xDCA0\xDC80"},            // an encoded surrogate
      {65001, "\xF4\x90\x80\x80", U"\xDCF4\xDC90\xDC80\xDC80"},  // above U+10FFFF
      {65001, "\x83\x65\x83\x58\x83\x67.bms", U"\xDC83\x65\xDC83\x58\xDC83\x67.bms"},  // Shift_JIS
      {65001, "\xC3\xA9\xFF\xC3\xA9", U"\u00E9\xDCFF\u00E9"},
      // one byte per character: every byte is the character of its value
      {enc::kOneBytePerCharCodePage, "\xE3\x81\x82.bms", U"\u00E3\u0081\u0082.bms"},
      {enc::kOneBytePerCharCodePage, "\x83\x65\x83\x58\x83\x67", U"\u0083\x65\u0083\x58\u0083\x67"},
      // a table: its characters, and its bytes without one escaped
      {1252, "caf\xE9.bms", U"caf\u00E9.bms"},
      {1252, "\xC3\xA9\x80", U"\u00C3\u00A9\u20AC"},
      {1252, "a\x81\x9D", U"a\xDC81\xDC9D"},
      {437, "\x82", U"\u00E9"},
      // 875 decodes 3F and FD alike to U+001A but writes it as FD: 3F is escaped, ASCII value or not
      {875, "\xC1\x3F\xFD", U"A\xDC3F\x1A"},
      // UTF-16: pairs of bytes, and an odd last byte escaped
      {enc::kUtf16LeCodePage, "ab", U"\u6261"},
      {enc::kUtf16LeCodePage, "abc", U"\u6261\xDC63"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " " << testing::PrintToString(c.bytes));
    const enc::TextEncoding& encoding = enc::encodingForCodePage(c.codePage);
    const std::u32string text = decodeSystemBytes(c.bytes, encoding);
    EXPECT_EQ(bms::toUtf8(text), bms::toUtf8(c.text));
    EXPECT_EQ(encodeSystemBytes(text, encoding), c.bytes);
  }
}

TEST(SystemBytesTest, EveryByteStringSurvivesTheRoundTripInEveryEncoding) {
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
  for (int i = 255; i > 0; i -= 3) bytes += static_cast<char>(i);
  std::vector<std::uint32_t> codePages = {enc::kUtf8CodePage,     enc::kUtf16LeCodePage, enc::kUtf16BeCodePage,
                                          enc::kUtf32LeCodePage,  enc::kUtf32BeCodePage,
                                          enc::kOneBytePerCharCodePage};
  for (const enc::CodePageTable& table : enc::codePageTables()) codePages.push_back(table.codePage);
  for (const std::uint32_t codePage : codePages) {
    SCOPED_TRACE(codePage);
    const enc::TextEncoding& encoding = enc::encodingForCodePage(codePage);
    EXPECT_EQ(encodeSystemBytes(decodeSystemBytes(bytes, encoding), encoding), bytes);
  }
}

TEST(SystemBytesTest, WritesACharacterNoSystemTextHoldsAsReplacement) {
  // Another lone surrogate, or a character outside the table: U+FFFD, or "?" where it is missing too.
  const std::u32string text = U"a\xD800z\xDD00\u65E5";
  EXPECT_EQ(encodeSystemBytes(text, enc::encodingForCodePage(65001)), "a\xEF\xBF\xBDz\xEF\xBF\xBD\xE6\x97\xA5");
  EXPECT_EQ(encodeSystemBytes(text, enc::encodingForCodePage(1252)), "a?z??");
}

TEST(SystemBytesTest, AnEscapeStandsForItsByte) {
  EXPECT_EQ(escapedByte(0xDC00), 0x00);
  EXPECT_EQ(escapedByte(0xDCFF), 0xFF);
  EXPECT_EQ(escapedByte(0xDBFF), std::nullopt);
  EXPECT_EQ(escapedByte(0xDD00), std::nullopt);
  EXPECT_EQ(escapedByte(U'a'), std::nullopt);
}

// A locale whose "/" is not the byte 2F cannot name the system's files; every ASCII-based one can,
// even one that gives another ASCII byte a character of its own (864's "%").
TEST(SystemBytesTest, OnlyEncodingsWithTheAsciiFileNameBytesCanNameFiles) {
  for (const std::uint32_t codePage : {65001u, enc::kOneBytePerCharCodePage, 1252u, 437u, 864u, 866u})
    EXPECT_TRUE(canNameFiles(enc::encodingForCodePage(codePage))) << codePage;
  for (const std::uint32_t codePage : {37u, 500u, 875u, 1026u, 1200u, 12000u})
    EXPECT_FALSE(canNameFiles(enc::encodingForCodePage(codePage))) << codePage;
}

}  // namespace
}  // namespace platform
