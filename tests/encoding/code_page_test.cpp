// Which encoding each code page number selects.
#include "code_page.hpp"

#include <gtest/gtest.h>

#include "codec_run.hpp"

namespace enc::test {
namespace {

using namespace std::literals;

// Each code page by what it makes of the euro sign: enough to tell every kind of encoding apart.
TEST(CodePage, SelectsTheEncodingOfItsNumber) {
  struct Row {
    std::uint32_t codePage;
    std::string_view euro;  // empty: unencodable
  };
  const Row rows[] = {
      {65001, "\xE2\x82\xAC"sv},
      {1200, "\xAC\x20"sv},
      {1201, "\x20\xAC"sv},
      {12000, "\xAC\x20\0\0"sv},
      {12001, "\0\0\x20\xAC"sv},
      {1252, "\x80"sv},
      {1250, "\x80"sv},
      {866, ""sv},      // a table without the euro sign
      {932, "\xAC"sv},  // every other number: one byte per character
      {936, "\xAC"sv},
      {949, "\xAC"sv},
      {950, "\xAC"sv},
      {0, "\xAC"sv},
      {1259, "\xAC"sv},
      {65000, "\xAC"sv},
      {kOneBytePerCharCodePage, "\xAC"sv},
      {0xFFFFFFFF, "\xAC"sv},
  };
  for (const Row& row : rows) {
    const Encoded e = encodeOnce(encodingForCodePage(row.codePage), U"\u20AC");
    EXPECT_EQ(e.bytes, row.euro) << row.codePage;
    EXPECT_EQ(e.stop, row.euro.empty() ? Stop::invalid : Stop::done) << row.codePage;
  }
}

TEST(CodePage, GivesTheSameObjectEveryTime) {
  EXPECT_EQ(&encodingForCodePage(1252), &encodingForCodePage(1252));
  EXPECT_EQ(&encodingForCodePage(932), &encodingForCodePage(0));
}

}  // namespace
}  // namespace enc::test
