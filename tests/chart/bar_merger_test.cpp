// The streaming converter's scratch line, in each of the forms that keep its taken positions (the
// merge itself is checked against the stages in chart_converter_test).
#include <gtest/gtest.h>

#include <cstdint>

#include "Bmsparser.hpp"

namespace bms {
namespace {

TEST(ScratchLine, PlacesEachPositionOnceInEveryForm) {
  struct Form {
    const char* name;
    std::int32_t resolution;
    std::size_t objects;  // about how many are to be placed
  };
  const Form forms[] = {
      {"a bitmap for a small grid", 12, 0},
      {"a hash set for a large grid with few objects", (1 << 24) + 8, 3},
      {"a bitmap for a large grid with many objects", (1 << 24) + 8, (1 << 21) + 1},
      {"a bitmap again, after a hash set", 4, 3},
  };
  ScratchLine scratch(0);
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    scratch.reset(form.resolution, form.objects);
    EXPECT_EQ(scratch.resolution(), form.resolution);
    const std::int64_t end = form.resolution;  // where an odd last character lands
    EXPECT_FALSE(scratch.isTaken(0));
    EXPECT_TRUE(scratch.place(end, U"Z"));
    EXPECT_TRUE(scratch.place(0, U"0A"));
    EXPECT_TRUE(scratch.place(end - 1, U"0B"));
    EXPECT_FALSE(scratch.place(0, U"0C"));
    EXPECT_FALSE(scratch.place(end, U"Y"));
    EXPECT_TRUE(scratch.isTaken(end - 1));
    EXPECT_FALSE(scratch.isTaken(1));
    const ObjList placed(scratch.placed().begin(), scratch.placed().end());
    EXPECT_EQ(placed, (ObjList{{form.resolution, U"Z"}, {0, U"0A"}, {form.resolution - 1, U"0B"}}));
  }
}

}  // namespace
}  // namespace bms
