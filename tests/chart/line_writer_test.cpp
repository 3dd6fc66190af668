// Writing records back as main-data lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Bmsparser.hpp"
#include "append_line.hpp"
#include "streamed_conversion.hpp"

namespace bms {
namespace {

TEST(ConvMainDataFieldsToBmsData, SingleRecords) {
  struct Row {
    MainDataField record;
    Text line;
  };
  const Row rows[] = {
      {MainDataField(U"001", U"16", 4, {{1, U"0Z"}}), U"#00116:000Z0000\n"},
      {MainDataField(U"002", U"11", 2, {{0, U"01"}, {0, U"02"}}), U"#00211:0200\n"},
      {MainDataField(U"003", U"12", 4, {{3, U"ZZ"}, {0, U"1K"}}), U"#00312:1K0000ZZ\n"},
      {MainDataField(U"004", U"13", 2, {{0, U"01"}, {2, U"1"}}), U"#00413:0100\n"},
      {MainDataField(U"005", U"16", 0, {{0, U"01"}}), U"#00516:\n"},
      {MainDataField(U"006", U"18", 1, {}), U"#00618:00\n"},
      {MainDataField(U"007", U"11", 3, {{-1, U"01"}, {1, U"A"}, {3, U"02"}}), U"#00711:00A00\n"},
      {MainDataField(U"\U0001F600\U0001F601\U0001F602", U"1\U0001F603", 1, {{0, U"\U0001F604\U0001F605"}}),
       U"#\U0001F600\U0001F601\U0001F6021\U0001F603:\U0001F604\U0001F605\n"},
  };
  for (const Row& row : rows) EXPECT_EQ(convMainDataFieldsToBmsData_({row.record}, U""), row.line);
}

TEST(ConvMainDataFieldsToBmsData, ReverseOrderThenTail) {
  const MainDataField a(U"001", U"16", 4, {{1, U"0Z"}}), b(U"002", U"11", 1, {{0, U"01"}});
  EXPECT_EQ(convMainDataFieldsToBmsData_({a, b}, U"x"), U"#00211:01\n#00116:000Z0000\nx");
  EXPECT_EQ(convMainDataFieldsToBmsData_({}, U"x"), U"x");
  EXPECT_EQ(convMainDataFieldsToBmsData_({}, U""), U"");
}

// The three writers of slots: renderObjectSlots, appendMainDataLine and its ASCII form, which takes
// the line exactly when every character written is ASCII and otherwise leaves its output as it was.
TEST(LineWriters, WriteOnlyTheObjectsInsideTheSlots) {
  struct Row {
    std::int32_t rhythm;
    ObjList objs;
    Text slots;
  };
  const Row rows[] = {
      {1, {{0, U"01"}}, U"01"},
      {2, {{1, U"01"}, {1, U"02"}, {0, U"03"}}, U"0302"},
      {2, {{-1, U"AA"}, {0, U"01"}, {2, U"1"}, {3, U"BB"}, {1000, U"CC"}}, U"0100"},
      {2, {{-2, U"\u00E9\u00E9"}, {1, U"01"}, {2, U"\u0100"}, {5, U"\U0001F600A"}}, U"0001"},
      {2, {{0, U"\u0100A"}, {1, U"01"}, {2, U"B"}}, U"\u0100A01"},
      {2, {{1, U"A\u0100"}, {-1, U"\u0100"}}, U"00A\u0100"},
      // U+007F is the last ASCII character, U+0080 the first after it.
      {2, {{0, U"\u007F0"}, {1, U"A\u0080"}}, U"\u007F0A\u0080"},
      {1, {{0, U"\u007F\u007F"}, {1, U"\u0080"}}, U"\u007F\u007F"},
      {0, {{0, U"01"}, {-1, U"\u00E9"}}, U""},
      {-2, {{0, U"01"}, {-1, U"\u00E9"}}, U""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "rhythm " << row.rhythm << ", slots " << toUtf8(row.slots));
    EXPECT_EQ(toUtf8(renderObjectSlots(row.rhythm, row.objs)), toUtf8(row.slots));
    Text line = U"x\n";
    appendMainDataLine(line, U"001", U"11", row.rhythm, row.objs);
    EXPECT_EQ(toUtf8(line), toUtf8(U"x\n#00111:" + row.slots));
    std::string ascii = "x\n";
    const bool taken = appendAsciiMainDataLine(ascii, U"001", U"11", row.rhythm, row.objs);
    EXPECT_EQ(taken, test::isAsciiText(row.slots));
    EXPECT_EQ(ascii, taken ? toUtf8(line) : "x\n");
  }
}

// Objects of one character inside the slots, which the conversion never makes: the appender writes
// them as the stage does, and its ASCII form declines the line.
TEST(LineWriters, ObjectsOfOneCharacterInsideTheSlots) {
  const struct {
    std::int32_t rhythm;
    ObjList objs;
    Text slots;
  } rows[] = {
      {3, {{-1, U"01"}, {1, U"A"}, {3, U"02"}}, U"00A00"},
      {4, {{2, U"B"}, {0, U"0C"}, {2, U"0D"}, {1, U"E"}}, U"0CE0D00"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(renderObjectSlots(row.rhythm, row.objs), row.slots);
    Text line;
    appendMainDataLine(line, U"001", U"11", row.rhythm, row.objs);
    EXPECT_EQ(line, U"#00111:" + row.slots);
    std::string ascii = "x";
    EXPECT_FALSE(appendAsciiMainDataLine(ascii, U"001", U"11", row.rhythm, row.objs));
    EXPECT_EQ(ascii, "x");
  }
}

TEST(LineWriters, AsciiFormDeclinesBarsAndChannelsOfOtherCharacters) {
  const ObjList objs = {{0, U"01"}};
  for (const auto& [bar, kId] : {std::pair<TextView, TextView>{U"\u00E901", U"11"}, {U"001", U"1\U0001F600"}}) {
    std::string ascii = "x";
    EXPECT_FALSE(appendAsciiMainDataLine(ascii, bar, kId, 1, objs));
    EXPECT_EQ(ascii, "x");
  }
}

// The streaming converter writes with the same writers: odd last characters reach them on the
// scratch line (at its resolution) and in the lanes (at their rhythm), in ASCII lines and in lines
// of other characters alike.
TEST(LineWriters, ConverterLeavesOddLastCharactersUnwritten) {
  const Text marker(mainDataFieldStartStr);
  const Text chart = joinLines({marker, U"#00112:0102A", U"#00111:03\u00E9", U"#00116:04", U"#\u00E90112:0102A",
                                U"#\u00E90111:03B", U"#\u00E90116:04"});
  const Text expected = joinLines({marker, U"#\u00E90111:03", U"#\u00E90112:0100", U"#\u00E90116:0402", U"#00111:03",
                                   U"#00112:0100", U"#00116:0402"});
  EXPECT_EQ(toUtf8(convMoxter(chart)), toUtf8(expected));
  EXPECT_EQ(toUtf8(test::convertStreamed(chart)), toUtf8(expected));
}

TEST(RenderObjectSlots, AMillionSlots) {
  const Text slots = renderObjectSlots(1000000, {{999999, U"ZZ"}, {0, U"AA"}});
  ASSERT_EQ(slots.size(), 2000000u);
  EXPECT_EQ(slots.substr(0, 4), U"AA00");
  EXPECT_EQ(slots.substr(slots.size() - 4), U"00ZZ");
}

}  // namespace
}  // namespace bms
