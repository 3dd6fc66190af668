// The streaming converter's filing of repeated entries: an entry's second line turns it into cells
// per slot, of ASCII objects until an object of other characters widens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline.hpp"
#include "streamed_conversion.hpp"

namespace bms {
namespace {

const Text kMarker(mainDataFieldStartStr);

// In each bar the first line's objects go to the scratch line and those of the later lines stay,
// the earliest at a slot written: what the cells keep shows in the lane's line.
TEST(FiledBars, RepeatedEntriesKeepObjectsOfEveryKind) {
  struct Case {
    const char* name;
    std::vector<Text> lines;
    std::vector<Text> expected;
  };
  const Case cases[] = {
      // U+0080 is the first character that is not ASCII; U+0100 the first that no byte holds.
      {"SecondCharacterNotAscii", {U"#00111:010203", U"#00111:A\u0080B\u0100\u0100C"},
       {U"#00111:A\u0080B\u0100\u0100C", U"#00116:010203"}},
      {"FirstCharacterNotAscii", {U"#00212:0A", U"#00212:\u0100A"}, {U"#00212:\u0100A", U"#00216:0A"}},
      {"WidenedAfterAsciiObjects", {U"#00313:0102", U"#00313:0300", U"#00313:00\U0001F3B5ZY"},
       {U"#00313:03\U0001F3B5Z", U"#00316:0102"}},
      // Odd last characters, in the cells of the slot after the last: the first reaches the scratch
      // line's end, where it takes no slot; the others stay, unwritten.
      {"AsciiCellsWithOddLastCharacters", {U"#00413:01", U"#00413:02Z", U"#00413:03Y", U"#00413:04X"},
       {U"#00413:02", U"#00416:01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Text chart = kMarker + U"\n" + joinLines(c.lines);
    const std::string expected = toUtf8(kMarker + U"\n" + joinLines(c.expected));
    EXPECT_EQ(toUtf8(convMoxter(chart)), expected);
    EXPECT_EQ(toUtf8(test::convertStreamed(chart)), expected);
  }
}

}  // namespace
}  // namespace bms
