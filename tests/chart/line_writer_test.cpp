// Writing records back as main-data lines.
#include <gtest/gtest.h>

#include "line_writer.hpp"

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

TEST(RenderObjectSlots, AMillionSlots) {
  const Text slots = renderObjectSlots(1000000, {{999999, U"ZZ"}, {0, U"AA"}});
  ASSERT_EQ(slots.size(), 2000000u);
  EXPECT_EQ(slots.substr(0, 4), U"AA00");
  EXPECT_EQ(slots.substr(slots.size() - 4), U"00ZZ");
}

}  // namespace
}  // namespace bms
