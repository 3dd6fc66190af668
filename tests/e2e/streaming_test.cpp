// A large chart through the whole program, across many read and write buffers, against the
// whole-text conversion of the same text.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "e2e_fixture.hpp"

namespace e2e {
namespace {

// A chart of every bar from 000 to 999: key-lane and scratch lines of mixed rhythms, long-note
// ends, and other lines; non-ASCII text of one to four UTF-8 bytes, and CRs inside lines.
std::u32string largeChart() {
  std::mt19937 random(20240611);  // raw outputs are the same on every standard library
  const auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  const std::u32string note = U"\u00E9\u65E5\U0001F3B5";
  std::u32string text = U"#TITLE Large " + note + U"\n#ARTIST Generator\n#LNOBJ ZZ\n#BPM 150\n";
  for (int i = 1; i < 200; ++i) text += U"#WAV" + std::u32string(1, U'A' + i % 26) + U"1 sound " + note + U".wav\n";
  text += U"*---------------------- MAIN DATA FIELD\n";
  const std::u32string channels[] = {U"11", U"12", U"13", U"14", U"15", U"18", U"19", U"16", U"01", U"03"};
  const std::uint32_t rhythms[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
  const std::u32string objects[] = {U"00", U"00", U"00", U"01", U"0A", U"ZZ", U"1B"};
  for (int bar = 0; bar < 1000; ++bar) {
    std::u32string barText;
    for (int digit = 100; digit > 0; digit /= 10) barText += static_cast<char32_t>(U'0' + bar / digit % 10);
    for (int line = 0; line < 12; ++line) {
      text += U"#" + barText + channels[pick(10)] + U":";
      for (std::uint32_t slot = 0, slots = rhythms[pick(10)]; slot < slots; ++slot) text += objects[pick(7)];
      text += U'\n';
    }
    if (pick(5) == 0) text += U"comment " + note + U"\r in a line\n";
  }
  return text;
}

class StreamingTest : public E2eTest {};

TEST_F(StreamingTest, ALargeChartComesOutAsTheWholeTextConversion) {
  const std::u32string chart = largeChart();
  const std::string input = utf8WithCrLf(chart);
  ASSERT_GT(input.size(), 40 * 8096u);
  put("large.bms", input);
  const RunResult result = run({"large.bms"}, inEncoding(RunEncoding::utf8));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  const std::string output = get("sara_large.bme");
  const std::string expectedOutput = convertedUtf8(chart);
  EXPECT_EQ(output.size(), expectedOutput.size());
  EXPECT_TRUE(output == expectedOutput) << "the outputs differ first at byte "
                                        << std::mismatch(output.begin(), output.end(), expectedOutput.begin(),
                                                         expectedOutput.end()).first - output.begin();
}

}  // namespace
}  // namespace e2e
