// The streaming filing of key-lane lines: rhythms beyond 32 bits, handed on exactly to the merge,
// the identifiers held outside the cells, and an entry's second line turning it into cells per slot
// (of ASCII objects until an object of other characters widens them).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Bmsparser.hpp"
#include "expect_failure.hpp"
#include "line_matcher.hpp"
#include "streamed_conversion.hpp"

namespace bms {
namespace {

struct Line {
  Text kId;
  std::int64_t rhythm;  // given as is: a line of 2^31 slots is 4 GiB of text
};

// Files every line into bar 001 with the object text "01", as ASCII bytes or as code points, and
// merges the bar.
void fileAndMerge(const std::vector<Line>& lines, bool ascii, BarMerger& merger) {
  FiledBars bars;
  for (const Line& line : lines) {
    if (ascii)
      bars.file(std::string_view("001"), std::string_view(std::string(line.kId.begin(), line.kId.end())), line.rhythm,
                std::string_view("01"), LnObjSet());
    else
      bars.file(TextView(U"001"), TextView(line.kId), line.rhythm, TextView(U"01"), LnObjSet());
  }
  std::vector<BarMerger::EntryView> views;
  ObjList objs;
  bars.viewBar(bars.barsDescending().at(0), views, objs);
  merger.merge(U"001", views);
}

TEST(FiledBars, ARhythmBeyond32BitsFailsItsBarWithTheExactResolution) {
  // An object text of 2^32 + 2 characters: 2^31 + 1 slots.
  EXPECT_EQ(rhythmOf(std::size_t{4294967298u}), 2147483649);

  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const struct {
    std::vector<Line> lines;
    Text resolution;
  } cases[] = {
      {{{U"11", kMax + 2}}, U"2147483649"},
      // Folded in key order: channel 11 before 12, whichever line came first.
      {{{U"12", kMax + 2}, {U"11", 12}}, U"8589934596"},
      // The least of several such keys counts, in whatever order they came.
      {{{U"13", kMax + 2}, {U"12", kMax + 3}, {U"12", std::int64_t{1} << 32}, {U"11", 2}}, U"2147483650"},
      // A bar that passes the limit before such a key fails where it passes, and one that would
      // pass it later fails at the key.
      {{{U"12", kMax + 2}, {U"11", 50000}, {U"11", 49999}}, U"2499950000"},
      {{{U"12", 50000}, {U"13", 49999}, {U"11", kMax + 2}}, U"2147483649"},
      // L past 64 bits: (2^31 - 1) × (2^62 + 1).
      {{{U"11", kMax}, {U"16", (std::int64_t{1} << 62) + 1}}, U"9903520309671356182913089535"},
  };
  for (const auto& c : cases) {
    for (const bool ascii : {false, true}) {
      SCOPED_TRACE(testing::Message() << toUtf8(c.resolution) << (ascii ? " ascii" : ""));
      BarMerger merger;
      EXPECT_FAILURE_MSG(fileAndMerge(c.lines, ascii, merger), U"bar 001: resolution " + c.resolution + U" exceeds 2147483647 slots");
    }
  }

  // The largest rhythm that fits is filed and merged as any other.
  BarMerger merger;
  fileAndMerge({{U"11", kMax}}, true, merger);
  EXPECT_EQ(merger.resolution(), kMax);
  EXPECT_EQ(std::vector<SlotObj>(merger.placed().begin(), merger.placed().end()), (ObjList{{0, U"01"}}));
}

// Of the objects at one slot only the first two are kept; an identifier that needs room of its own is
// stored only for a kept object, and once however often it comes.
TEST(FiledBars, StoresEachKeptRareIdentifierOnce) {
  FiledBars bars;
  LnObjSet declared;
  declared.add(U"ZZ");
  const struct {
    TextView kId;
    TextView objectText;
    int times;
    bool declaring;  // filed object by object, past the declared set
    std::size_t held;
  } steps[] = {
      {U"11", U"\U0001F3B5A", 1, false, 1},
      {U"11", U"\U0001F3B5A", 1, false, 1},      // the entry turns dense: the same identifier again
      {U"11", U"\U0001F3B5B", 1000, false, 1},   // both cells of slot 0 taken
      {U"11", U"\U0001F3B5B", 1, true, 1},
      {U"11", U"00\u00E9", 3, false, 2},         // an odd last character, at slot 1: kept twice
      {U"11", U"\U0001F3B5C\u00E9", 1, true, 2},  // both slots full
      {U"12", U"0A", 1, false, 2},
      {U"12", U"0A1", 2, false, 2},               // 16-bit cells, all taken
      {U"12", U"\U0001F3B5D2", 1, false, 2},      // dropped: the cells stay as they are
      {U"12", U"\U0001F3B5D2", 1, true, 2},
  };
  for (const auto& step : steps) {
    for (int k = 0; k < step.times; ++k)
      bars.file(TextView(U"001"), step.kId, rhythmOf(step.objectText.size()), step.objectText, step.declaring ? declared : LnObjSet());
    EXPECT_EQ(bars.rareIdCount(), step.held) << toUtf8(step.kId) << ":" << toUtf8(step.objectText);
  }

  std::vector<BarMerger::EntryView> views;
  ObjList objs;
  bars.viewBar(0, views, objs);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(std::vector<SlotObj>(views[0].objs.begin(), views[0].objs.end()),
            (ObjList{{0, U"\U0001F3B5A"}, {0, U"\U0001F3B5A"}, {1, U"\u00E9"}, {1, U"\u00E9"}}));
  EXPECT_EQ(std::vector<SlotObj>(views[1].objs.begin(), views[1].objs.end()), (ObjList{{0, U"0A"}, {0, U"0A"}, {1, U"1"}, {1, U"1"}}));
}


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
