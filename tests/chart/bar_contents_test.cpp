// Filing records per bar and (channel, rhythm), and turning bars back into records.
#include <gtest/gtest.h>

#include "Bmsparser.hpp"

namespace bms {
namespace {

TEST(ConvMDFiledsToBarContents, NewerRecordsObjectsComeFirst) {
  // No records and no stored contents give no bars at all.
  EXPECT_TRUE(convMDFiledsToBarContents_({}, {}).empty());
  const MainDataField a(U"001", U"11", 2, {{0, U"03"}});
  const MainDataField b(U"001", U"11", 2, {{0, U"01"}, {1, U"02"}});
  BarContents stored;
  // The stored entry's objects end up behind those of every record filed under the same bar and
  // key.
  stored[U"001"][EntryKey(U"11", 2)] = {{1, U"S"}};
  const BarContents contents = convMDFiledsToBarContents_({a, b}, stored);
  // Each record's objects go in front of what the entry already holds, so the later record b
  // leads: 01 and 02 from b, then 03 from a, then the stored S.
  EXPECT_EQ(contents.at(U"001").at(EntryKey(U"11", 2)), (ObjList{{0, U"01"}, {1, U"02"}, {0, U"03"}, {1, U"S"}}));
}

TEST(ConvMDFiledsToBarContents, KeysAndOrders) {
  const std::vector<MainDataField> records = {
      MainDataField(U"001", U"11", 4, {{0, U"01"}}), MainDataField(U"001", U"11", 2, {}),
      MainDataField(U"001", U"1a", 1, {}),           MainDataField(U"001", U"1A", 1, {}),
      MainDataField(U"001", U"16", 1, {}),           MainDataField(U"001", U"18", 1, {}),
      MainDataField(U"001", U"15", 1, {}),           MainDataField(U"001", U"11", 4, {{0, U"01"}}),
      MainDataField(U"0a0", U"11", 1, {}),           MainDataField(U"00A", U"11", 1, {}),
      MainDataField(U"0\uE000", U"11", 1, {}),       MainDataField(U"0\U00010000", U"11", 1, {}),
      MainDataField(U"009", U"11", 1, {}),           MainDataField(U"0A0", U"11", 1, {}),
  };
  const BarContents contents = convMDFiledsToBarContents_(records, {});
  std::vector<Text> bars;
  for (const auto& [bar, entries] : contents) bars.push_back(bar);
  // Bars sort by code point: "9" (0x39) before "A" (0x41) before "a" (0x61), and U+E000 before
  // U+10000.
  EXPECT_EQ(bars, (std::vector<Text>{U"001", U"009", U"00A", U"0A0", U"0a0", U"0\uE000", U"0\U00010000"}));
  std::vector<EntryKey> keys;
  for (const auto& [key, objs] : contents.at(U"001")) keys.push_back(key);
  // Keys sort by channel first, then by rhythm, so (11, 2) precedes (11, 4), and "1A" precedes
  // "1a".
  EXPECT_EQ(keys, (std::vector<EntryKey>{{U"11", 2}, {U"11", 4}, {U"15", 1}, {U"16", 1}, {U"18", 1}, {U"1A", 1}, {U"1a", 1}}));
  // Identical records: one entry holding each object twice; an empty record still makes its entry.
  EXPECT_EQ(contents.at(U"001").at(EntryKey(U"11", 4)), (ObjList{{0, U"01"}, {0, U"01"}}));
  EXPECT_TRUE(contents.at(U"001").at(EntryKey(U"11", 2)).empty());
}

TEST(ConvBarContentsToMDFields, RecordsInReverseOfMakingInFrontOfTheGivenOnes) {
  const std::vector<Bar> bars = {
      {U"002", {{EntryKey(U"11", 4), {{0, U"01"}}}, {EntryKey(U"16", 4), {}}}},
      {U"001", {{EntryKey(U"11", 4), {{1, U"02"}}}}},
  };
  // Bars are walked last to first and each entry's record is put in front, so bar 001 comes first,
  // bar 002's entries follow in reverse, and the given record X stays last.
  const auto records = convBarContentsToMDFields(bars, {MainDataField(U"X", U"X", 0, {})});
  std::vector<Text> made;
  for (const MainDataField& r : records) made.push_back(r.getBar() + r.getKId());
  EXPECT_EQ(made, (std::vector<Text>{U"00111", U"00216", U"00211", U"XX"}));
  EXPECT_EQ(records[0].getObjs(), (ObjList{{1, U"02"}}));
  EXPECT_TRUE(records[1].getObjs().empty());
  // With no bars, the one given record is all that comes back.
  EXPECT_EQ(convBarContentsToMDFields({}, {MainDataField(U"X", U"X", 0, {})}).size(), 1u);
}

TEST(BarEntriesToMDFields, EachEntryInFront) {
  // Each entry's record goes in front of those made before it, so the second entry (channel 12,
  // rhythm 2) leads.
  const auto records = barEntriesToMDFields_(U"001", {{EntryKey(U"11", 1), {}}, {EntryKey(U"12", 2), {}}}, {});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].getKId(), U"12");
  EXPECT_EQ(records[0].getRhythm(), 2);
  EXPECT_EQ(records[1].getKId(), U"11");
}

}  // namespace
}  // namespace bms
