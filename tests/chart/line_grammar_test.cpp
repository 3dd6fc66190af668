// The main-data line grammar and the reader.
#include <gtest/gtest.h>

#include "Bmsparser.hpp"

namespace bms {
namespace {

// The rhythm is the number of characters divided by two, rounded down. "00" pairs give no object.
// An odd last character becomes a one-character object at slot index rhythm. For example, "0Z0Z "
// has 5 characters, so its rhythm is 2 and " " sits at slot 2. A single trailing carriage return
// is dropped first, and a character outside the basic plane counts once.
TEST(MainDataLine, ObjectTexts) {
  struct Row {
    Text line;
    std::int32_t rhythm;
    ObjList objs;
  };
  const Row rows[] = {
      {U"#00111:0Z1K000W", 4, {{0, U"0Z"}, {1, U"1K"}, {3, U"0W"}}},
      {U"#00111:0000", 2, {}},
      {U"#00111:", 0, {}},
      {U"#00111:0", 0, {{0, U"0"}}},
      {U"#00111:0Z0", 1, {{0, U"0Z"}, {1, U"0"}}},
      {U"#00111:0Z0Z ", 2, {{0, U"0Z"}, {1, U"0Z"}, {2, U" "}}},
      {U"#00111:0Z\r", 1, {{0, U"0Z"}}},
      {U"#00111:\U0001F600\U0001F601\U0001F602", 1, {{0, ObjId(U'\U0001F600', U'\U0001F601')}, {1, U"\U0001F602"}}},
  };
  for (const Row& row : rows) {
    const auto record = mainDataLine(row.line);
    ASSERT_TRUE(record) << toUtf8(row.line);
    EXPECT_EQ(record->getBar(), U"001");
    EXPECT_EQ(record->getKId(), U"11");
    EXPECT_EQ(record->getRhythm(), row.rhythm) << toUtf8(row.line);
    EXPECT_EQ(record->getObjs(), row.objs) << toUtf8(row.line);
  }
}

// The bar is whichever three characters follow '#' and the channel the next two, so a colon or
// carriage return can be part of either. The ':' is only required at index 6.
TEST(MainDataLine, BarAndChannelAreTakenAsTheyStand) {
  EXPECT_EQ(mainDataLine(U"#A0b11:0Z")->getBar(), U"A0b");
  const auto record = mainDataLine(U"#0:111:0Z");
  EXPECT_EQ(record->getBar(), U"0:1");
  EXPECT_EQ(record->getKId(), U"11");
  EXPECT_EQ(mainDataLine(U"#\r\r\r\r\r:")->getBar(), U"\r\r\r");
}

// These lines are rejected: no ':' at index 6, a leading character other than '#', and a carriage
// return anywhere in the object text except one at its very end.
TEST(MainDataLine, LinesThatDoNotFit) {
  for (const Text& line : {Text(), Text(U"#00111"), Text(U"#00111 0Z"), Text(U" #00111:0Z"), Text(U"*00111:0Z"),
                           Text(U"#0011:0Z"), Text(U"#00111:01\r02"), Text(U"#00111:01\r\r"), Text(U"#00111:\r\r")})
    EXPECT_FALSE(mainDataLine(line)) << toUtf8(line);
}

// Only '\n' ends a line, and a lone '\r' does not. So "#00111:01\r#00112:02" is one line with a
// carriage return inside its object text and is skipped. A last line without a newline is still
// read, and the marker and other misfits are passed over.
TEST(GetMainDataField, PassesOverLineEndsAndLinesThatDoNotFit) {
  struct Row {
    Text text;
    std::vector<Text> kIds;
  };
  const Row rows[] = {
      {U"", {}},
      {U"\n\r\n\n", {}},
      {U"\n\r\n#00111:01\n", {U"11"}},
      {U"#00111:01\r\n#00112:02\r\n", {U"11", U"12"}},
      {U"#00111:01\n\n\r\n#00112:02\n", {U"11", U"12"}},
      {U"#00111:0102", {U"11"}},
      {U"#00111:01\r", {U"11"}},
      {U"#00111:01\r#00112:02\n#00113:03", {U"13"}},
      {U"*---------------------- MAIN DATA FIELD\n#00111:01\n", {U"11"}},
      {U"#00111:01\nX\n#00112:02\n", {U"11", U"12"}},
  };
  for (const Row& row : rows) {
    std::vector<Text> kIds;
    for (const MainDataField& record : getMainDataField(row.text)) kIds.push_back(record.getKId());
    EXPECT_EQ(kIds, row.kIds) << toUtf8(row.text);
  }
  // With "\r\n" endings the carriage return is removed before the object text is split into slots.
  EXPECT_EQ(getMainDataField(U"#00111:01\r\n")[0].getObjs(), (ObjList{{0, U"01"}}));
}

// Writing a record and reading the line back gives the same bar, channel, rhythm and objects. This
// holds even with a character outside the basic plane in the bar and in an object, and with empty
// slots between objects.
TEST(MainDataLine, WrittenLinesReadBack) {
  const ObjList objs = {{0, U"0Z"}, {2, U"\U0001F600Z"}, {5, U"ZZ"}};
  const auto records =
      getMainDataField(convMainDataFieldsToBmsData_({MainDataField(U"0\U0001F6001", U"15", 6, objs)}, U""));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].getBar(), U"0\U0001F6001");
  EXPECT_EQ(records[0].getKId(), U"15");
  EXPECT_EQ(records[0].getRhythm(), 6);
  EXPECT_EQ(records[0].getObjs(), objs);
}

}  // namespace
}  // namespace bms
