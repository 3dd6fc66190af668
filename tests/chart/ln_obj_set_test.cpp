// The streaming converter's set of declared long-note end identifiers.
#include <gtest/gtest.h>

#include "Bmsparser.hpp"

namespace bms {
namespace {

// Both sets hold the same four identifiers, and "many" adds the 26 identifiers "0A" to "0Z".
// Lookups are exact and case-sensitive, and "Z" is found as its own one-character identifier.
TEST(LnObjSet, FewAndManyDeclarations) {
  std::vector<Text> ids = {U"ZZ", U"ZZ ", U"", U"Z"};
  const LnObjSet few(ids);
  for (char32_t c = U'A'; c <= U'Z'; ++c) ids.push_back(Text{U'0', c});
  const LnObjSet many(ids);
  for (const LnObjSet* set : {&few, &many}) {
    EXPECT_TRUE(set->contains(U"ZZ"));
    EXPECT_TRUE(set->contains(U"Z"));
    EXPECT_FALSE(set->contains(U"zz"));
    EXPECT_FALSE(set->contains(U"0a"));
  }
  EXPECT_TRUE(many.contains(U"0Q"));
  EXPECT_FALSE(few.contains(U"0Q"));
}

}  // namespace
}  // namespace bms
