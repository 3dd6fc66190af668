// POSIX byte strings as code points: UTF-8 where well-formed, one surrogate per stray byte.
#include "platform/system_bytes.hpp"

#include <gtest/gtest.h>

#include "text.hpp"

namespace platform {
namespace {

TEST(SystemBytesTest, DecodesUtf8AndEscapesEachStrayByte) {
  struct Case {
    std::string_view bytes;
    std::u32string_view text;
  };
  const Case cases[] = {
      {"", U""},
      {"x.bms", U"x.bms"},
      {"\xC3\xA9\xE6\x97\xA5\xF0\x9F\x8E\xB5", U"\u00E9\u65E5\U0001F3B5"},
      {"\xFF", U"\xDCFF"},
      {"a\x80z", U"a\xDC80z"},
      {"\xE6\x97", U"\xDCE6\xDC97"},                      // cut off at the end
      {"\xE6\x97x", U"\xDCE6\xDC97x"},                    // cut off before an ASCII byte
      {"\xC0\xAF", U"\xDCC0\xDCAF"},                      // overlong
      {"\xED\xA0\x80", U"\xDCED\xDCA0\xDC80"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", U"\xDCF4\xDC90\xDC80\xDC80"},  // above U+10FFFF
      {"\x83\x65\x83\x58\x83\x67.bms", U"\xDC83\x65\xDC83\x58\xDC83\x67.bms"},  // Shift_JIS
      {"\xC3\xA9\xFF\xC3\xA9", U"\u00E9\xDCFF\u00E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::u32string text = decodeSystemBytes(c.bytes);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(encodeSystemBytes(text), c.bytes);
  }
}

TEST(SystemBytesTest, EveryByteStringSurvivesTheRoundTrip) {
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
  for (int i = 255; i > 0; i -= 3) bytes += static_cast<char>(i);
  EXPECT_EQ(encodeSystemBytes(decodeSystemBytes(bytes)), bytes);
}

TEST(SystemBytesTest, WritesAnotherLoneSurrogateAsReplacement) {
  EXPECT_EQ(encodeSystemBytes(U"a\xD800z\xDC7F"), "a\xEF\xBF\xBDz\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform
