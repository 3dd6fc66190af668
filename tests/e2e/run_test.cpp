// The run over the argument list: order of work, the report line and exit status, line ends.
#include <gtest/gtest.h>

#include <cerrno>

#include "e2e_fixture.hpp"
#include "failure.hpp"

namespace e2e {
namespace {

using Names = std::vector<std::string>;

class RunTest : public E2eTest {};

TEST_F(RunTest, NoArgumentsDoesNothing) {
  const RunResult result = run({});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  // With no arguments, no file is created.
  EXPECT_EQ(listing(), Names{});
}

TEST_F(RunTest, ConvertsEveryArgumentBesideIt) {
  fs::create_directories(work() / "d" / "e");
  put("a.bms", utf8WithCrLf(kSmallChart));
  put("d/e/b.x.bms", "#TITLE B\n");
  put("empty.bms", "");
  // "./empty.bms" still gives an output name from the file name alone.
  const RunResult result = run({"a.bms", "d/e/b.x.bms", "./empty.bms"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(get("sara_a.bme"), convertedUtf8(kSmallChart));
  // Only the last extension is replaced, so b.x.bms becomes sara_b.x.bme, in the input's own
  // directory.
  EXPECT_EQ(get("d/e/sara_b.x.bme"), "#TITLE B_MOXTER ver\r\n");
  // An empty input gives an empty output, with no line end added.
  EXPECT_EQ(get("sara_empty.bme"), "");
  // The listing names only the top level, so "d" covers the nested input and output.
  EXPECT_EQ(listing(), (Names{"a.bms", "d", "empty.bms", "sara_a.bme", "sara_empty.bme"}));
}

TEST_F(RunTest, ABackslashSeparatesDirectoriesOnlyOnWindows) {
  // On POSIX "d\x.bms" is one file name, and its output "d\sara_x.bme" another beside it.
  const bool windows = expected().backslashSeparates;
  if (windows) fs::create_directory(work() / "d");
  const std::string input = windows ? "d/x.bms" : "d\\x.bms";
  const std::string output = windows ? "d/sara_x.bme" : "d\\sara_x.bme";
  put(input, "#TITLE x\n");
  // The same backslashed argument is given on both platforms; only where the file lives differs.
  const RunResult result = run({"d\\x.bms"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(get(output), "#TITLE x_MOXTER ver\r\n");
}

TEST_F(RunTest, TheFirstFailureEndsTheRunAndEarlierOutputsStay) {
  put("a.bms", "#TITLE A\n");
  put("c.bms", "#TITLE C\n");
  put("sara_c.bme", "old");
  const RunResult result = run({"a.bms", "missing.bms", "c.bms"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, reportLine("missing.bms: openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
  EXPECT_EQ(get("sara_a.bme"), "#TITLE A_MOXTER ver\r\n");
  // c.bms comes after the failed argument, so its old output keeps its bytes.
  EXPECT_EQ(get("sara_c.bme"), "old") << "no later argument is opened";
  EXPECT_EQ(listing(), (Names{"a.bms", "c.bms", "sara_a.bme", "sara_c.bme"}));
}

TEST_F(RunTest, TheSameArgumentTwiceWritesTheSameOutput) {
  put("x.bms", utf8WithCrLf(kSmallChart));
  const RunResult result = run({"x.bms", "x.bms"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // The second run rewrites the same output with identical text.
  EXPECT_EQ(get("sara_x.bme"), convertedUtf8(kSmallChart));
}

TEST_F(RunTest, EveryLineEndsWithCrLfWhateverTheInputUsed) {
  struct Case {
    std::string_view input;
    std::string_view output;
  };
  // LF and CR LF end a line; a lone CR stays in the text, and a last line with no end gets CR LF.
  // For example "\n\r\n\r\r" is two empty lines plus "\r\r", which becomes "\r\n\r\n\r\r\r\n".
  // "#TITLE" lines get "_MOXTER ver" at their end, and "#ARTIST" lines get " / modified to
  // MXTR_Tool".
  const Case cases[] = {
      {"#TITLE t\r\n#ARTIST a\r\n#BPM 1", "#TITLE t_MOXTER ver\r\n#ARTIST a / modified to MXTR_Tool\r\n#BPM 1\r\n"},
      {"#TITLE t\n#ARTIST a\n#BPM 1\n", "#TITLE t_MOXTER ver\r\n#ARTIST a / modified to MXTR_Tool\r\n#BPM 1\r\n"},
      {"#TITLE t\rx\r\n", "#TITLE t\rx_MOXTER ver\r\n"},                // a lone CR is a character
      {"#BPM 1\r\r\n#BPM 2\r", "#BPM 1\r\r\n#BPM 2\r\r\n"},             // CR CR LF, and a CR at the end
      {"\n\r\n\r\r", "\r\n\r\n\r\r\r\n"},
      {"#TITLE t\r#ARTIST a\r", "#TITLE t\r#ARTIST a\r_MOXTER ver\r\n"},  // one line with CRs in it
  };
  for (const Case& c : cases) {
    // Each case is labelled by its printed input, so a failure names the case.
    SCOPED_TRACE(testing::PrintToString(c.input));
    put("x.bms", c.input);
    const RunResult result = run({"x.bms"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(get("sara_x.bme"), c.output);
  }
}

TEST_F(RunTest, CrLfAndLfInputsGiveOneOutput) {
  // Here kSmallChart is written with LF endings only, and it must convert to the same bytes as its
  // CR LF form.
  std::string lfOnly = bms::toUtf8(kSmallChart);
  put("crlf.bms", utf8WithCrLf(kSmallChart));
  put("lf.bms", lfOnly);
  const RunResult result = run({"crlf.bms", "lf.bms"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(get("sara_crlf.bme"), convertedUtf8(kSmallChart));
  EXPECT_EQ(get("sara_lf.bme"), convertedUtf8(kSmallChart));
}

TEST_F(RunTest, AFailureOfTheConversionIsReportedWithItsMessage) {
  // Rhythms of 50000 and 49999 in one bar: a resolution past what the merge can place.
  const std::u32string chart = U"#TITLE t\n*---------------------- MAIN DATA FIELD\n#00111:" +
                               std::u32string(100000, U'1') + U"\n#00112:" + std::u32string(99998, U'1') + U"\n";
  std::string message;
  try {
    // The conversion runs in-process to learn the exact message the program should report.
    bms::test::stageByStage(chart);
  } catch (const bms::Failure& failure) {
    message = bms::toUtf8(failure.message());
  }
  // Without a failure here, the expected report would be empty and the test would prove nothing.
  ASSERT_NE(message, "") << "the chart must fail to convert";
  put("x.bms", bms::toUtf8(chart));
  put("y.bms", "#TITLE y\n");
  const RunResult result = run({"x.bms", "y.bms"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine(message));
  EXPECT_EQ(get("sara_x.bme"), "") << "its header lines were still in the block being filled";
  // The failure ends the run, so y.bms is never converted.
  EXPECT_FALSE(has("sara_y.bme"));
}

}  // namespace
}  // namespace e2e
