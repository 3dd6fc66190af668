// Tests of the chart queries: lane counts, the TOTAL value and the title.
#include "Bmsparser.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

#include "expect_failure.hpp"

namespace bms {
namespace {

const Text M(mainDataFieldStartStr);

Text chart(std::initializer_list<Text> lines) { return joinLines(std::vector<Text>(lines)); }

using Counts = std::array<std::int32_t, 8>;

// Lanes 11–15, 18, 19 and 16 map to indices 0–7, and 51–59 map the same way. Key-lane objects
// count whole, and long-note objects count halved, rounding down. Slots of 00, channels 01, 17 and
// 57, and lines before the marker add nothing.
TEST(CountObjKeysTest, CountsNotesWholeAndLongNotesHalfPerLane) {
  struct Case {
    Text chart;
    Counts expected;
  };
  // The #LNOBJ object is left out of every count, but only when it is read from the first such
  // header line, exact in case and without trailing space. For example, 0AZZ0AZZ on 51 keeps two
  // objects, which halve to 1. An odd last character still counts, so 01010 gives 3.
  const Case cases[] = {
      {chart({U"#00111:0101", U"#00116:01", U"#00151:0101"}), {}},  // no marker: all header
      {chart({U"#LNOBJ ZZ", M, U"#00111:0101ZZ01"}), {3}},
      {chart({M, U"#00151:0A0B0C"}), {1}},
      {chart({M, U"#00156:0A"}), {}},
      {chart({U"#LNOBJ ZZ", M, U"#00151:0AZZ0AZZ"}), {1}},
      {chart({M, U"#00111:01", U"#00211:0101", U"#00211:01"}), {4}},
      {chart({M, U"#LNOBJ ZZ", U"#00111:ZZ"}), {1}},
      {chart({U"#LNOBJ zz", M, U"#00111:ZZ"}), {1}},
      {chart({U"#LNOBJ ZZ ", M, U"#00111:ZZ"}), {1}},
      {chart({U"#LNOBJ ZZ", M, U"#LNOBJ 0A", U"#00116:ZZ0A", U"#00156:ZZ0AZZ0A"}), {0, 0, 0, 0, 0, 0, 0, 2}},
      {chart({M, U"#00117:01", U"#00157:0101", U"#00101:01", U"#00116:01", U"#00156:01020304"}),
       {0, 0, 0, 0, 0, 0, 0, 3}},
      {chart({M, U"#00111:01", U"#00112 01", U"#00113:01"}), {1, 0, 1}},
      {chart({M, U"#00111:01", U"#00117:01", U"#00112:01", U"#00101:01", U"#00151:0101", U"#00157:01", U"#00111:01"}),
       {3, 1}},
      {chart({M, U"#WAV11 a.wav", U"#00111:01"}), {1}},
      {chart({M, U"#00111:0000"}), {}},
      {chart({M, U"#00111:01010"}), {3}},
      {chart({M, U"#00111:01", U"#00112:0101", U"#00113:010101", U"#00114:01010101", U"#00115:0101010101",
              U"#00118:010101010101", U"#00119:01010101010101", U"#00116:0101010101010101"}),
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {chart({M, U"#00151:0101", U"#00152:01010101", U"#00153:010101010101", U"#00154:0101010101010101",
              U"#00155:01010101010101010101", U"#00158:010101010101010101010101",
              U"#00159:0101010101010101010101010101", U"#00156:01010101010101010101010101010101"}),
       {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    // On a failure, the chart text is shown as UTF-8.
    SCOPED_TRACE(toUtf8(c.chart));
    // All eight lanes are compared at once, so a count on a wrong lane fails as well.
    EXPECT_EQ(getCntObjKeys(c.chart), c.expected);
  }
}

// The expected failure message quotes the value exactly as it follows "#TOTAL ", untrimmed, as
// with " ( 300 ) ".
Text notAnInteger(TextView text) { return U"#TOTAL value is not an integer: \"" + Text(text) + U"\""; }

// The value is decimal, 0x/0X hex or 0o/0O octal, with leading zeros allowed. It may have one
// minus sign and any nesting of parentheses around the signed number, with spaces, including
// Unicode spaces, around the parts. Results wrap to 32 bits: 4294967297 gives 1, and 2147483648
// gives the int32 minimum.
TEST(TotalValueTest, ReadsTheIntegerOfTheLine) {
  struct Case {
    Text value;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {U"300", 300},
      {U"((300))", 300},
      {U"0300", 300},
      {U"-20", -20},
      {U"- 20", -20},
      {U"(-20)", -20},
      {U"((-20))", -20},
      {U"0x1F", 31},
      {U"0Xff", 255},
      {U"0123456789", 123456789},
      {U"0x01234567", 19088743},
      {U"0x89abcdef", -1985229329},
      {U"0X89ABCDEF", -1985229329},
      {U"0o01234567", 342391},
      {U"0o17", 15},
      {U"0O17", 15},
      {U"0", 0},
      {U"-0x10", -16},
      {U"4294967297", 1},
      {U"2147483648", std::numeric_limits<std::int32_t>::min()},
      {U"-2147483649", std::numeric_limits<std::int32_t>::max()},
      {U"-4294967296", 0},
      {U"000000000000000000000000000000000000000000000042", 42},
      {U"999999999999999999999999999999", 1073741823},
      {U"-999999999999999999999999999999", -1073741823},
      {U"0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", -1},
      {U"0o77777777777777777777", -1},
      {U" ( 300 ) ", 300},
      {U"\t\v\f\r300\u00A0\u1680\u180E", 300},
      {U"\u2000(\u200A-\u202F7\u205F)\u3000", -7},
      {U"+300", std::nullopt},
      {U"300.0", std::nullopt},
      {U"1.0", std::nullopt},
      {U"3e2", std::nullopt},
      {U"1e3", std::nullopt},
      {U"300a", std::nullopt},
      {U"-(20)", std::nullopt},
      {U"--20", std::nullopt},
      {U"(-(20))", std::nullopt},
      {U"(300", std::nullopt},
      {U"300)", std::nullopt},
      {U"(300))", std::nullopt},
      {U"()", std::nullopt},
      {U"-", std::nullopt},
      {U"", std::nullopt},
      {U" \t ", std::nullopt},
      {U"3 00", std::nullopt},
      {U"0 x1F", std::nullopt},
      {U"0x 1F", std::nullopt},
      {U"0x", std::nullopt},
      {U"00x1F", std::nullopt},
      {U"1x1F", std::nullopt},
      {U"7o17", std::nullopt},
      // The characters on either side of each range of digits.
      {U"1/", std::nullopt},
      {U"1:", std::nullopt},
      {U"1`", std::nullopt},
      {U"0x1/", std::nullopt},
      {U"0x1:", std::nullopt},
      {U"0x1@", std::nullopt},
      {U"0x1G", std::nullopt},
      {U"0x1`", std::nullopt},
      {U"0x1g", std::nullopt},
      {U"0o1/", std::nullopt},
      {U"0o18", std::nullopt},
      {U"0o8", std::nullopt},
      {U"0b1", std::nullopt},
      {U"\uFF13\uFF10\uFF10", std::nullopt},  // full-width digits
      {U"\u2028300", std::nullopt},           // a line separator is no white space here
      {U"300 400", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.value));
    // Each case is the text after "#TOTAL " on a single line.
    const Text line = U"#TOTAL " + c.value;
    // A case with no expected integer must fail with the message quoting its value.
    if (c.expected) {
      EXPECT_EQ(getTotalValue(line), *c.expected);
    } else {
      EXPECT_FAILURE_MSG(getTotalValue(line), notAnInteger(c.value));
    }
  }
}

// Only the first line starting with "#TOTAL " is read, whether it sits above or below the marker.
// Lines such as "#total 100" or "#TOTAL100" are skipped. A bad first value fails even when a good
// line follows. A chart with no such line fails as an empty value.
TEST(TotalValueTest, ReadsOnlyTheFirstTotalLineOfTheWholeChart) {
  EXPECT_EQ(getTotalValue(chart({U"#TOTAL 200", U"#TOTAL 300"})), 200);
  EXPECT_EQ(getTotalValue(chart({U"#total 100", U"#TOTAL100", M, U"#TOTAL 300"})), 300);
  EXPECT_FAILURE_MSG(getTotalValue(chart({U"#TOTAL x", U"#TOTAL 300"})), notAnInteger(U"x"));
  EXPECT_FAILURE_MSG(getTotalValue(chart({U"#TOTAL "})), notAnInteger(U""));
  EXPECT_FAILURE_MSG(getTotalValue(chart({U"#TITLE Song", U"#total 300", U"#TOTAL300"})), notAnInteger(U""));
  EXPECT_FAILURE_MSG(getTotalValue(U""), notAnInteger(U""));
}

// The text after "#TITLE " on the first matching line is returned as it stands, keeping spaces and
// CR. "#TITLE" alone, a lowercase or space-led line, and a chart with no match all give empty
// text.
TEST(MusicTitleTest, GivesTheFirstTitleLineUntrimmed) {
  struct Case {
    Text chart;
    Text expected;
  };
  const Case cases[] = {
      {chart({U"#TITLE  Song "}), U" Song "},
      {chart({U"#TITLE Song\r"}), U"Song\r"},
      {chart({U"#TITLE "}), U""},
      {chart({U"#ARTIST Someone"}), U""},
      {chart({U"#TITLE First", U"#TITLE Second"}), U"First"},
      {chart({U"#title low", U"#TITLE", U"#TITLEx", U" #TITLE blank", M, U"#TITLE Below"}), U"Below"},
      {U"", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.chart));
    // Both sides are compared as UTF-8 so that a failure prints readably.
    EXPECT_EQ(toUtf8(getMusicTitle(c.chart)), toUtf8(c.expected));
  }
}

// With kTotalPrefix, the helper picks the first "#TOTAL" line of the list, not the later one. It
// returns the whole line, prefix included, and empty text when no line starts with the prefix.
TEST(MusicTitleTest, FinderGivesTheWholeFirstLineWithThePrefix) {
  const std::vector<Text> lines = {U"#TITLE A", U"#TOTAL 1", U"#TOTAL 2"};
  EXPECT_EQ(getMusicTitle_(lines, kTotalPrefix), U"#TOTAL 1");
  EXPECT_EQ(getMusicTitle_(lines, U"#GENRE "), U"");
}

}  // namespace
}  // namespace bms
