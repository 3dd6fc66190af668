// The streaming converter against the stages composed one by one, fed in each of its forms: the
// whole text, lines of code points, lines of ASCII bytes, and pieces through the driver's line
// assembler.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "Bmsparser.hpp"
#include "feed_forms.hpp"
#include "stage_by_stage.hpp"

namespace bms {
namespace {

using test::Outcome;

std::string show(const Outcome& outcome) { return (outcome.failed ? "failure: " : "") + toUtf8(outcome.text); }

// Every form of feeding the chart gives the expected outcome.
void expectEveryFormGives(TextView chart, const Outcome& expected) {
  EXPECT_EQ(show(test::outcomeOf([&] { return convMoxter(chart); })), show(expected)) << "whole text";
  for (const std::uint8_t mask : {0x00, 0xFF, 0x5A}) {
    const test::Streamed streamed = test::streamLines(chart, mask);
    EXPECT_EQ(show(streamed.outcome), show(expected)) << "lines, ASCII mask " << int{mask};
    EXPECT_TRUE(streamed.asciiOutIsAscii);
    // A chart of ASCII fed as bytes goes out as bytes, so that the driver need not widen it. (A line
    // written where a wider object lost its slot to an ASCII one may come as code points.)
    if (mask == 0xFF && test::isAsciiText(chart)) {
      EXPECT_EQ(streamed.asciiAsCodePoints, 0u);
    }
  }
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const test::Streamed streamed = test::streamPieces(chart, seed);
    EXPECT_EQ(show(streamed.outcome), show(expected)) << "pieces, seed " << seed;
    EXPECT_TRUE(streamed.asciiOutIsAscii);
  }
}

// Few bars and short rhythms, so that one (bar, channel, rhythm) comes back many times; objects
// from a small set, so that slots collide; now and then non-ASCII objects and bars, odd and empty
// object texts, carriage returns and lines of other channels; long-note ends in every other chart.
Text generatedChart(std::uint32_t seed, bool unicode) {
  std::mt19937 random(seed);  // raw outputs are the same on every standard library
  const auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  std::vector<Text> objects = {U"00", U"00", U"00", U"00", U"00", U"01", U"ZZ", U"0A", U"1B", U"02"};
  if (unicode) objects.insert(objects.end(), {U"\u00E9A", U"\u8000\u0001", U"\U0001F3B5Z", U"\u007F\u0080"});
  const Text bars[] = {U"001", U"002", U"010", unicode ? U"0\u00E93" : U"003"};
  const Text channels[] = {U"11", U"12", U"13", U"15", U"16", U"18", U"19", U"16", U"01", U"17"};
  const std::uint32_t rhythms[] = {1, 2, 3, 4, 6, 8, 12, 16, 0};
  Text text = seed % 2 ? U"#TITLE t\n#LNOBJ ZZ\n#LNOBJ 1\n" : U"#ARTIST a\n";  // declared ends, or none
  text += U"*---------------------- MAIN DATA FIELD\n";
  for (int line = 0; line < 600; ++line) {
    text += U"#" + bars[pick(4)] + channels[pick(10)] + U":";
    for (std::uint32_t slot = 0, slots = rhythms[pick(9)]; slot < slots; ++slot) text += objects[pick(static_cast<std::uint32_t>(objects.size()))];
    switch (pick(12)) {
      case 0: text += U"1"; break;     // an odd last character
      case 1: text += U"\r"; break;    // what a CR LF pair leaves
      case 2: text += U"\r0"; break;   // a CR inside: no main-data line
      default: break;
    }
    text += U'\n';
  }
  return text;
}

TEST(ChartConverter, GivesWhatTheStagesGiveOneByOne) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    for (const bool unicode : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (unicode ? ", unicode" : ""));
      const Text chart = generatedChart(seed, unicode);
      expectEveryFormGives(chart, test::referenceOutcome(chart));
    }
  }
}

// An entry that holds ASCII objects until a line of code points brings another kind: the same
// result either way.
TEST(ChartConverter, AnEntryTakesOtherObjectsAfterManyAsciiLines) {
  Text chart = U"*---------------------- MAIN DATA FIELD\n";
  for (int k = 0; k < 20; ++k) chart += U"#00111:0102\n#00116:0300\n";
  chart += U"#00111:\u00E9\u00E9\U0001F3B5A\n#00111:0004\n";
  const Outcome expected{false, U"*---------------------- MAIN DATA FIELD\n#00111:0102\n#00116:0302\n"};
  EXPECT_EQ(show(test::referenceOutcome(chart)), show(expected));
  expectEveryFormGives(chart, expected);
}

// Filing keeps only the first two objects at one slot of an entry, which holds while the merge lets
// the first claim of a position win and the writer lets the later of two objects at one slot win.
// With four lines of one entry holding an object at one slot: when its position on the scratch lane
// is free, the first object moves and the second is written in the lane; when it is taken, all stay
// and the first is written.
TEST(ChartConverter, OfManyObjectsAtOneSlotOfAnEntryTheFirstTwoDecide) {
  struct Case {
    const char* name;
    Text lines;
    Text written;
  };
  const Case cases[] = {
      {"position free", U"#00111:0A\n#00111:0B\n#00111:0C\n#00111:0D\n", U"#00111:0B\n#00116:0A\n"},
      {"position taken", U"#00116:0S\n#00111:0A\n#00111:0B\n#00111:0C\n#00111:0D\n", U"#00111:0A\n#00116:0S\n"},
      {"position free, wide objects", U"#00112:\u00E9A\n#00112:\u00E9B\n#00112:\u00E9C\n#00112:\u00E9D\n",
       U"#00112:\u00E9B\n#00116:\u00E9A\n"},
      {"position taken, wide objects",
       U"#00116:0S\n#00112:\u00E9A\n#00112:\u00E9B\n#00112:\u00E9C\n#00112:\u00E9D\n",
       U"#00112:\u00E9A\n#00116:0S\n"},
      {"one slot of several", U"#00113:000A\n#00113:0B0B\n#00113:000C\n#00113:000D\n#00116:01\n",
       U"#00113:0B0B\n#00116:010A\n"},
  };
  const Text marker(mainDataFieldStartStr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Text chart = marker + U"\n" + c.lines;
    const Outcome expected{false, marker + U"\n" + c.written};
    EXPECT_EQ(show(test::referenceOutcome(chart)), show(expected));
    expectEveryFormGives(chart, expected);
  }
}

// The converter writes its bars from the highest down and fails at the first it cannot merge.
TEST(ChartConverter, OfTwoBarsPastTheLimitTheHigherIsNamed) {
  Text chart(mainDataFieldStartStr);
  for (const Text& bar : {Text(U"001"), Text(U"002")})
    chart += U"\n#" + bar + U"11:" + Text(2 * 65536, U'0') + U"\n#" + bar + U"12:" + Text(2 * 32768, U'0') + U"01";
  const Outcome expected{true, U"bar 002: resolution 2147549184 exceeds 2147483647 slots"};
  EXPECT_EQ(show(test::referenceOutcome(chart)), show(expected));
  expectEveryFormGives(chart, expected);
}

}  // namespace
}  // namespace bms
