// The per-bar merge onto the scratch lane.
#include <gtest/gtest.h>

#include "Bmsparser.hpp"
#include "expect_failure.hpp"

namespace bms {
namespace {

// Files the lines of one bar (object texts per channel, in file order), merges it, and writes the
// lines that hold objects, channel then rhythm ascending.
std::vector<Text> mergeLines(const std::vector<std::pair<Text, Text>>& lines) {
  BarContents contents;
  for (const auto& [channel, objects] : lines) fileRecord(contents, *mainDataLine(U"#001" + channel + U":" + objects));
  std::vector<Text> written;
  for (const auto& [key, objs] : mergeBar(U"001", contents.at(U"001")))
    if (!objs.empty()) written.push_back(key.first + U":" + renderObjectSlots(key.second, objs));
  return written;
}

TEST(MergeBar, CollisionWithTheSeedingEntry) {
  EXPECT_EQ(mergeLines({{U"11", U"0G000H00"}, {U"12", U"00000J"}, {U"16", U"0K000000"}}),
            (std::vector<Text>{U"11:0G000000", U"16:0K00000000000H000J000000"}));
}

TEST(MergeBar, LaneOrderAndHigherRhythmFirst) {
  EXPECT_EQ(mergeLines({{U"19", U"0M"}, {U"19", U"0N00"}, {U"15", U"000P"}, {U"11", U"0Q0R"}}),
            (std::vector<Text>{U"11:0Q0R", U"16:0N0P", U"19:0M"}));
}

TEST(MergeBar, EveryScratchLineSeedsLowestRhythmFirst) {
  EXPECT_EQ(mergeLines({{U"16", U"0S"}, {U"16", U"000T"}, {U"12", U"000000"}, {U"11", U"000U"}}),
            (std::vector<Text>{U"11:000U", U"16:0S00000T0000"}));
  // A seed at a position an earlier seed holds is the same moment twice: dropped.
  EXPECT_EQ(mergeLines({{U"16", U"0A00"}, {U"16", U"0B"}, {U"16", U"000C"}}), (std::vector<Text>{U"16:0B0C"}));
}

TEST(MergeBar, ScratchOnlyAndObjectlessLinesRefineTheGrid) {
  EXPECT_EQ(mergeLines({{U"16", U"01000002"}, {U"13", U"000000"}}), (std::vector<Text>{U"16:010000000000000000020000"}));
}

TEST(MergeBar, SameKeySameSlot) {
  // The earlier line's object moves; the later one stays.
  EXPECT_EQ(mergeLines({{U"11", U"0A"}, {U"11", U"0B"}}), (std::vector<Text>{U"11:0B", U"16:0A"}));
  // Both find the position taken and stay; the writer's later-wins then keeps the earlier line's.
  EXPECT_EQ(mergeLines({{U"12", U"0C"}, {U"11", U"0A"}, {U"11", U"0B"}}), (std::vector<Text>{U"11:0A", U"16:0C"}));
  EXPECT_EQ(mergeLines({{U"16", U"0S"}, {U"16", U"0T"}}), (std::vector<Text>{U"16:0S"}));
}

TEST(MergeBar, OddLastCharacterTakesPositionLAndIsNeverWritten) {
  // 0Z takes position L = 2 and the later odd character finds it taken and stays.
  EXPECT_EQ(mergeLines({{U"12", U"01Z"}, {U"11", U"0002Y"}}), (std::vector<Text>{U"11:0000", U"16:0102"}));
}

TEST(MergeBar, SlotlessLinesNeverDivideByZero) {
  EXPECT_EQ(mergeLines({{U"11", U"A"}, {U"12", U""}, {U"13", U"0102"}, {U"16", U"B"}}),
            (std::vector<Text>{U"11:", U"16:0102"}));
}

TEST(MergeBar, StagesKeepTheirOrders) {
  // The scratch line holds 0A at position 1 of 4; 01 goes to 0, 02 finds 0 taken, 03 goes to 2.
  const Entry entry{EntryKey(U"11", 2), {{0, U"01"}, {0, U"02"}, {1, U"03"}}};
  auto [staying, after] = mergeObjsToScratch_(entry, {EntryKey(U"16", 4), {{1, U"0A"}}});
  EXPECT_EQ(staying, (Entry{EntryKey(U"11", 2), {{0, U"02"}}}));
  EXPECT_EQ(after, (Entry{EntryKey(U"16", 4), {{2, U"03"}, {0, U"01"}, {1, U"0A"}}}));
  // A slotless entry places nothing; its objects stay, the newest first.
  EXPECT_EQ(mergeObjsToScratch_({EntryKey(U"12", 0), {{0, U"0"}, {0, U"1"}}}, after).first.second,
            (ObjList{{0, U"1"}, {0, U"0"}}));

  auto [acc, last] = mergeChannelsToScratch_({{EntryKey(U"12", 1), {{0, U"04"}}}, {EntryKey(U"13", 4), {{0, U"05"}}}},
                                             {EntryKey(U"16", 4), {}}, {{EntryKey(U"X", 0), {}}});
  EXPECT_EQ(acc, (std::vector<Entry>{
                     {EntryKey(U"13", 4), {{0, U"05"}}}, {EntryKey(U"12", 1), {}}, {EntryKey(U"X", 0), {}}}));
  EXPECT_EQ(last, (Entry{EntryKey(U"16", 4), {{0, U"04"}}}));
}

TEST(ConvToMoxterDatas, BarsInReverseInFrontOfTheAccumulator) {
  const std::vector<Bar> bars = {{U"001", {{EntryKey(U"11", 1), {{0, U"01"}}}}}, {U"002", {}}};
  const auto merged = convToMoxterDatas_(bars, {{U"000", {}}});
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].first + merged[1].first + merged[2].first, U"002001000");
  EXPECT_EQ(merged[1].second.at(EntryKey(U"16", 1)), (ObjList{{0, U"01"}}));
  EXPECT_TRUE(merged[1].second.at(EntryKey(U"11", 1)).empty());
}

TEST(BarResolution, LeastCommonMultipleOfThePositiveRhythms) {
  EXPECT_EQ(barResolution(U"001", {}), 1);
  EXPECT_EQ(barResolution(U"001", {{EntryKey(U"11", 4), {}}, {EntryKey(U"12", 3), {}}, {EntryKey(U"16", 0), {}}}), 12);
  EXPECT_EQ(barResolution(U"001", {{EntryKey(U"11", 997), {}}, {EntryKey(U"12", 991), {}}}), 988027);
  EXPECT_EQ(barResolution(U"001", {{EntryKey(U"11", 65536), {}}, {EntryKey(U"12", 32768), {}}}), 65536);
  EXPECT_FAILURE_MSG(barResolution(U"0x1", {{EntryKey(U"11", 65536), {}}, {EntryKey(U"12", 32769), {}}}),
                     U"bar 0x1: resolution 2147549184 exceeds 2147483647 slots");
}

}  // namespace
}  // namespace bms
