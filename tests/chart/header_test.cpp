// Title and artist marking, and long-note end object removal.
#include <gtest/gtest.h>

#include "Bmsparser.hpp"

namespace bms {
namespace {

// Only lines that start at the first column with exactly "#TITLE " or "#ARTIST " (upper case, with
// the space) are marked, and every such line is marked, not just the first. The suffix goes after
// everything on the line, a trailing carriage return included. A bare "#TITLE" or "#ARTIST" is
// left as it is.
TEST(ConvMoxterHeader, MarksTitleAndArtistLinesOnly) {
  const std::vector<Text> lines = {
      U"#TITLE Song", U"#TITLE ",   U"#TITLE Song \r", U"#ARTIST Someone", U"#TITLE Second",
      U"#TITLE",      U"#title x",  U" #TITLE x",      U"#XTITLE x",       U"",
      U"*comment",    U"#ARTIST",   U"#GENRE x"};
  const std::vector<Text> expected = {
      U"#TITLE Song_MOXTER ver", U"#TITLE _MOXTER ver", U"#TITLE Song \r_MOXTER ver",
      U"#ARTIST Someone / modified to MXTR_Tool", U"#TITLE Second_MOXTER ver",
      U"#TITLE", U"#title x", U" #TITLE x", U"#XTITLE x", U"", U"*comment", U"#ARTIST", U"#GENRE x"};
  // The title and artist suffixes differ: "_MOXTER ver" for a title and " / modified to MXTR_Tool"
  // for an artist.
  EXPECT_EQ(convMoxterHeader_(lines, {}), expected);
}

// The identifier is everything after "#LNOBJ ", trailing space included, so "#LNOBJ " gives the
// empty identifier. Identifiers from later lines come first, and the accumulator follows them.
TEST(GetLNOBJID, IdentifiersInReverseLineOrderInFrontOfTheAccumulator) {
  EXPECT_EQ(getLNOBJID({U"#LNOBJ ZZ", U"#LNOBJ 0A ", U"#LNOBJ "}, {U"acc"}),
            (std::vector<Text>{U"", U"0A ", U"ZZ", U"acc"}));
  EXPECT_TRUE(isLnObjDeclaration(U"#LNOBJ "));
  // The separator must be a single space, and the keyword must be upper case at the start of the
  // line.
  for (TextView line : {U"#LNOBJ\tZZ", U"#lnobj ZZ", U"#LNOBJZZ", U" #LNOBJ ZZ"}) EXPECT_FALSE(isLnObjDeclaration(line));
}

// An object is removed only when its text equals a declared identifier exactly. So "zz" stays,
// while the one-character object "Z" goes because "Z" is declared.
TEST(RemDefLnObj, RemovesExactlyTheDeclaredObjects) {
  const std::vector<MainDataField> records = {
      MainDataField(U"001", U"11", 4, {{0, U"ZZ"}, {1, U"zz"}, {2, U"ZZ"}, {3, U"0A"}}),
      MainDataField(U"001", U"16", 1, {{0, U"ZZ"}}),
      MainDataField(U"002", U"12", 1, {{0, U"0B"}, {1, U"Z"}}),
  };
  // "ZZ " (three characters), the empty identifier and a repeat remove nothing more.
  const auto result = remDefLnObj_({U"ZZ", U"ZZ ", U"", U"ZZ", U"Z"}, records, {});
  // The records come back in reverse input order: bar 002, then 001/16, then 001/11.
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].getBar(), U"002");
  EXPECT_EQ(result[0].getObjs(), (ObjList{{0, U"0B"}}));
  EXPECT_EQ(result[1].getKId(), U"16");
  EXPECT_EQ(result[1].getRhythm(), 1);
  // A record that loses every object is still returned, keeping its rhythm.
  EXPECT_TRUE(result[1].getObjs().empty());
  EXPECT_EQ(result[2].getObjs(), (ObjList{{1, U"zz"}, {3, U"0A"}}));
}

// With no declarations the records are only reversed, giving b then a, with the accumulator's c
// after them; objects are untouched.
TEST(RemDefLnObj, WithoutDeclarationsReversesTheRecordsInFrontOfTheAccumulator) {
  const MainDataField a(U"001", U"11", 1, {{0, U"01"}}), b(U"002", U"11", 1, {}), c(U"003", U"11", 1, {});
  const auto result = remDefLnObj_({}, {a, b}, {c});
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0].getBar() + result[1].getBar() + result[2].getBar(), U"002001003");
  EXPECT_EQ(result[1].getObjs(), a.getObjs());
}

}  // namespace
}  // namespace bms
