// Writing records back as main-data lines: the stage, and the streaming converter's appenders.
#include <gtest/gtest.h>

#include <string>

#include "append_line.hpp"
#include "line_writer.hpp"

namespace bms {
namespace {

struct Row {
  MainDataField record;
  Text line;
  bool asBytes = true;  // the converter's ASCII appender writes it: ASCII, and two characters a written object
};

// Lines written from single records, each followed by "\n".
const Row kRows[] = {
    {MainDataField(U"001", U"16", 4, {{1, U"0Z"}}), U"#00116:000Z0000\n"},
    {MainDataField(U"002", U"11", 2, {{0, U"01"}, {0, U"02"}}), U"#00211:0200\n"},
    {MainDataField(U"003", U"12", 4, {{3, U"ZZ"}, {0, U"1K"}}), U"#00312:1K0000ZZ\n"},
    {MainDataField(U"004", U"13", 2, {{0, U"01"}, {2, U"1"}}), U"#00413:0100\n"},
    {MainDataField(U"005", U"16", 0, {{0, U"01"}}), U"#00516:\n"},
    {MainDataField(U"006", U"18", 1, {}), U"#00618:00\n"},
    {MainDataField(U"007", U"11", 3, {{-1, U"01"}, {1, U"A"}, {3, U"02"}}), U"#00711:00A00\n", false},
    {MainDataField(U"008", U"11", 4, {{2, U"B"}, {0, U"0C"}, {2, U"0D"}, {1, U"E"}}), U"#00811:0CE0D00\n", false},
    {MainDataField(U"\U0001F600\U0001F601\U0001F602", U"1\U0001F603", 1, {{0, U"\U0001F604\U0001F605"}}),
     U"#\U0001F600\U0001F601\U0001F6021\U0001F603:\U0001F604\U0001F605\n", false},
    {MainDataField(U"0\u00801", U"11", 1, {{0, U"01"}}), U"#0\u0080111:01\n", false},
    {MainDataField(U"001", U"11", 2, {{1, U"\u007F\u0080"}}), U"#00111:00\u007F\u0080\n", false},
};

TEST(ConvMainDataFieldsToBmsData, SingleRecords) {
  for (const Row& row : kRows) EXPECT_EQ(convMainDataFieldsToBmsData_({row.record}, U""), row.line);
}

// The streaming converter's appenders write the same lines; the ASCII one appends nothing where it
// declines.
TEST(AppendMainDataLine, SingleRecords) {
  for (const Row& row : kRows) {
    const MainDataField& r = row.record;
    const Text expected = row.line.substr(0, row.line.size() - 1);
    Text line = U"x";
    appendMainDataLine(line, r.getBar(), r.getKId(), r.getRhythm(), r.getObjs());
    EXPECT_EQ(line, U"x" + expected);
    std::string bytes = "x";
    EXPECT_EQ(appendAsciiMainDataLine(bytes, r.getBar(), r.getKId(), r.getRhythm(), r.getObjs()), row.asBytes)
        << toUtf8(expected);
    EXPECT_EQ(widenAscii(bytes), row.asBytes ? U"x" + expected : U"x");
  }
}

TEST(ConvMainDataFieldsToBmsData, ReverseOrderThenTail) {
  const MainDataField a(U"001", U"16", 4, {{1, U"0Z"}}), b(U"002", U"11", 1, {{0, U"01"}});
  EXPECT_EQ(convMainDataFieldsToBmsData_({a, b}, U"x"), U"#00211:01\n#00116:000Z0000\nx");
  EXPECT_EQ(convMainDataFieldsToBmsData_({}, U"x"), U"x");
  EXPECT_EQ(convMainDataFieldsToBmsData_({}, U""), U"");
}

TEST(RenderObjectSlots, AMillionSlots) {
  const Text slots = renderObjectSlots(1000000, {{999999, U"ZZ"}, {0, U"AA"}});
  ASSERT_EQ(slots.size(), 2000000u);
  EXPECT_EQ(slots.substr(0, 4), U"AA00");
  EXPECT_EQ(slots.substr(slots.size() - 4), U"00ZZ");
}

}  // namespace
}  // namespace bms
