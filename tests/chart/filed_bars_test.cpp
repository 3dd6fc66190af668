// The streaming filing of key-lane lines: rhythms beyond 32 bits, handed on exactly to the merge, and
// the identifiers held outside the cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Bmsparser.hpp"
#include "expect_failure.hpp"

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

}  // namespace
}  // namespace bms
