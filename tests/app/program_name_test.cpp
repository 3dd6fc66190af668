// The program name of the report line.
#include "program_name.hpp"

#include <gtest/gtest.h>

#include "text.hpp"

namespace app {
namespace {

TEST(ProgNameTest, IsTheLastComponentOfTheFirstWord) {
  struct Case {
    std::u32string_view word;
    std::u32string_view expected;
  };
  const Case cases[] = {
      {U"scratchify", U"scratchify"},
      {U"./scratchify", U"scratchify"},
      {U"/usr/local/bin/scratchify", U"scratchify"},
      {U"C:\\tools\\scratchify.exe", U"scratchify.exe"},
      {U"bin/sub\\Scratchify.EXE", U"Scratchify.EXE"},
      {U"/scratchify", U"/scratchify"},  // a separator in the first position does not count
      {U"\\scratchify", U"\\scratchify"},
      {U"/", U"/"},
      {U"dir/", U""},
      {U"", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(bms::toUtf8(c.word));
    EXPECT_EQ(bms::toUtf8(progNameFromWord(c.word)), bms::toUtf8(c.expected));
  }
}

}  // namespace
}  // namespace app
