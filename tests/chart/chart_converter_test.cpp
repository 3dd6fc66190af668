// The streaming converter against the stages composed one by one, on generated charts that repeat
// (bar, channel, rhythm) many times, and fed as ASCII lines against the same lines as code points.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "Bmsparser.hpp"
#include "stage_by_stage.hpp"

namespace bms {
namespace {

using test::stageByStage;

bool isAscii(TextView line) {
  for (char32_t c : line)
    if (c >= 0x80) return false;
  return true;
}

// Feeds every ASCII line as its bytes, the others as code points; collects both kinds as text.
Text feedMixed(TextView text) {
  struct Collector final : LineSink {
    void putLine(TextView line) override { (text += line) += U'\n'; }
    void putAsciiLine(std::string_view line) override {
      text.append(line.begin(), line.end());
      text += U'\n';
      ++asciiLines;
    }
    Text text;
    std::size_t asciiLines = 0;
  } sink;
  ChartConverter converter(sink);
  std::size_t asciiFed = 0;
  forEachLine(text, [&](TextView line) {
    if (!isAscii(line)) return converter.feedLine(line);
    const std::string bytes(line.begin(), line.end());
    converter.feedAsciiLine(bytes);
    ++asciiFed;
  });
  converter.finish();
  if (asciiFed > 0) {
    EXPECT_GT(sink.asciiLines, 0u) << "ASCII goes out as ASCII";
  }
  return sink.text;
}

// Few bars and short rhythms, so that one (bar, channel, rhythm) comes back many times; objects
// from a small set, so that slots collide; now and then non-ASCII objects and bars, odd and empty
// object texts, carriage returns and lines of other channels; long-note ends in every other chart.
Text generatedChart(std::uint32_t seed, bool unicode) {
  std::mt19937 random(seed);  // raw outputs are the same on every standard library
  const auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  std::vector<Text> objects = {U"00", U"00", U"00", U"00", U"00", U"01", U"ZZ", U"0A", U"1B", U"02"};
  if (unicode) objects.insert(objects.end(), {U"\u00E9A", U"\u8000\u0001", U"\U0001F3B5Z"});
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
      const Text expected = stageByStage(chart);
      EXPECT_EQ(toUtf8(convMoxter(chart)), toUtf8(expected));
      EXPECT_EQ(toUtf8(feedMixed(chart)), toUtf8(expected));
    }
  }
}

// An entry that holds ASCII objects until a line of code points brings another kind: the same
// result either way.
TEST(ChartConverter, AnEntryTakesOtherObjectsAfterManyAsciiLines) {
  Text chart = U"*---------------------- MAIN DATA FIELD\n";
  for (int k = 0; k < 20; ++k) chart += U"#00111:0102\n#00116:0300\n";
  chart += U"#00111:\u00E9\u00E9\U0001F3B5A\n#00111:0004\n";
  const Text expected = stageByStage(chart);
  EXPECT_EQ(convMoxter(chart), expected);
  EXPECT_EQ(feedMixed(chart), expected);
  EXPECT_EQ(expected, U"*---------------------- MAIN DATA FIELD\n#00111:0102\n#00116:0302\n");
}

}  // namespace
}  // namespace bms
