// The run's text encoding as the locale picks it: UTF-8, one byte per character, and single-byte
// code pages (from locales built for the test), for file contents, file names and the report line.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "e2e_fixture.hpp"

namespace e2e {
namespace {

const std::string kUndecodable = "x.bms: hGetContents: invalid argument (invalid byte sequence)";

class EncodingTest : public E2eTest {
 protected:
  void SetUp() override {
    if (!expected().codePageFromLocale) GTEST_SKIP() << "the target takes its code page from the console";
  }

  struct Outcome {
    RunResult result;
    std::string output;
  };
  // Converts x.bms holding these bytes.
  Outcome convert(std::string_view bytes, const RunOptions& options = {}) {
    put("x.bms", bytes);
    Outcome outcome{run({"x.bms"}, options), {}};
    EXPECT_TRUE(has("sara_x.bme"));
    outcome.output = get("sara_x.bme");
    return outcome;
  }
};

RunOptions inLocale(std::string locale) {
  RunOptions options;
  options.locale = std::move(locale);
  return options;
}

// The bytes a run has written when a failure ends it: the blocks passed on before it. A block is
// passed on when a character (a line end's CR LF counting as one) comes to a block of 2047 or more.
std::string passedOnBlocks(std::string_view written) {
  std::size_t passed = 0;
  std::size_t block = 0;
  for (std::size_t i = 0; i < written.size();) {
    if (block >= 2047) {
      passed += block;
      block = 0;
    }
    const std::size_t size = written.substr(i, 2) == "\r\n" ? 2 : 1;
    block += size;
    i += size;
  }
  return std::string(written.substr(0, passed));
}

using Utf8Test = EncodingTest;

TEST_F(Utf8Test, PassesCharactersThroughAndKeepsAByteOrderMark) {
  const std::string title = "#TITLE \xE6\x97\xA5\xE6\x9C\xAC \xE2\x99\xAA\xF0\x9F\x8E\xB5";
  Outcome outcome = convert(title + "\r\n");
  EXPECT_EQ(outcome.result.status, 0);
  EXPECT_EQ(outcome.output, title + "_MOXTER ver\r\n");

  // The mark stays in front of the first line, which then is no title line.
  outcome = convert("\xEF\xBB\xBF#TITLE t\r\n#TITLE u\n");
  EXPECT_EQ(outcome.output, "\xEF\xBB\xBF#TITLE t\r\n#TITLE u_MOXTER ver\r\n");
}

TEST_F(Utf8Test, UndecodableBytesEndTheRunAndTheOutputKeepsThePassedOnBlocks) {
  for (const std::string_view bad : {"\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xE6\x97"}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    // Early: the block being filled is lost, so the output is empty.
    Outcome outcome = convert("#TITLE a\r\n#BPM " + std::string(bad) + "\r\n#BPM 2\r\n");
    EXPECT_EQ(outcome.result.status, 1);
    EXPECT_EQ(outcome.result.err, reportLine(kUndecodable));
    EXPECT_EQ(outcome.output, "");
  }
  // Late, and at the very end (a cut-off character): the blocks already passed on stay.
  std::string header;
  for (int i = 0; i < 700; ++i) header += "#WAV" + std::to_string(1000 + i).substr(1) + " sound.wav\n";
  const std::string written = utf8WithCrLf(bms::convMoxter(std::u32string(header.begin(), header.end())));
  for (const std::string& tail : {std::string("#BPM \xFF\n#BPM 2\n"), std::string("#BPM \xE6\x97")}) {
    const Outcome outcome = convert(header + tail);
    EXPECT_EQ(outcome.result.err, reportLine(kUndecodable));
    EXPECT_GT(passedOnBlocks(written).size(), 4 * 2047u);
    EXPECT_EQ(outcome.output, passedOnBlocks(written));
  }
}

TEST_F(Utf8Test, FileNamesAreBytesAndTheReportLeavesOutWhatItCannotShow) {
  if (!expected().bytePaths) GTEST_SKIP() << "file names are not byte strings on the target";
  put("\xFF\xE6\x97\xA5.bms", "#TITLE t\n");
  RunResult result = run({"\xFF\xE6\x97\xA5.bms"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(get("sara_\xFF\xE6\x97\xA5.bme"), "#TITLE t_MOXTER ver\r\n");

  result = run({"\xFE\xE6\x97\xA5.bms"});
  EXPECT_EQ(result.err, reportLine("\xE6\x97\xA5.bms: openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
}

TEST_F(EncodingTest, OneBytePerCharacterPassesShiftJisThrough) {
  // "日本" and "テスト" in Shift_JIS, the second bytes of which include ASCII letters.
  const std::string title = "#TITLE \x93\xfa\x96\x7b";
  const std::string name = "\x83\x65\x83\x58\x83\x67";
  const std::string chart = title + "\r\n#ARTIST \x83\x65\r\n#GENRE \x82\xa0\x5c\r\n";
  put(name + ".bms", chart);
  RunResult result = run({name + ".bms"}, inLocale("C"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(get("sara_" + name + ".bme"),
            title + "_MOXTER ver\r\n#ARTIST \x83\x65 / modified to MXTR_Tool\r\n#GENRE \x82\xa0\x5c\r\n");

  // Even bytes that are no UTF-8 reach the report line unchanged.
  result = run({"\x93\xfa.bms"}, inLocale("C"));
  EXPECT_EQ(result.err, reportLine("\x93\xfa.bms: openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
}

// Locales of single-byte character sets, built once into a temporary directory.
class CodePageTest : public EncodingTest {
 protected:
  static void SetUpTestSuite() {
    if (!expected().codePageFromLocale) return;
    locales_ = std::make_unique<scratch::ScratchDir>();
    for (const char* charset : {"CP1252", "CP1251", "IBM437"}) {
      const std::string dir = locales_->path().string();
      const std::string name = std::string("en_US.") + charset;
      const std::string build = "localedef -i en_US -f " + std::string(charset) + " '" + dir + "/" + name + "' >'" +
                                dir + "/log' 2>&1; LOCPATH='" + dir + "' LC_ALL=" + name +
                                " locale charmap 2>>'" + dir + "/log' | grep -qx " + charset;
      if (std::system(build.c_str()) != 0) failures_ += name + ": " + scratch::readBytes(locales_->path() / "log");
    }
  }
  static void TearDownTestSuite() { locales_.reset(); }

  void SetUp() override {
    EncodingTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(failures_, "") << "localedef (from the locales package) could not build the test locales";
  }

  static RunOptions inCharset(std::string_view charset) {
    RunOptions options = inLocale("en_US." + std::string(charset));
    options.environment.emplace_back("LOCPATH", locales_->path().string());
    return options;
  }

  static std::unique_ptr<scratch::ScratchDir> locales_;
  static std::string failures_;
};

std::unique_ptr<scratch::ScratchDir> CodePageTest::locales_;
std::string CodePageTest::failures_;

TEST_F(CodePageTest, TheLocalesCodePageDecidesWhichBytesDecode) {
  struct Case {
    std::string_view charset;
    std::string passes;  // bytes that decode, and come back unchanged
    std::string fails;   // a byte without a character, if the table has one
  };
  std::string everyHighByte;
  for (int byte = 0x80; byte <= 0xFF; ++byte) everyHighByte += static_cast<char>(byte);
  const Case cases[] = {
      {"CP1252", "caf\xE9 \x80\x8E\x9F\xFF", "\x81"},
      {"CP1252", "", "\x9D"},
      {"CP1251", "\x81\xC0\xFF", "\x98"},
      {"IBM437", everyHighByte, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    Outcome outcome = convert("#TITLE " + c.passes + "\r\n", inCharset(c.charset));
    EXPECT_EQ(outcome.result.status, 0);
    EXPECT_EQ(outcome.result.err, "");
    EXPECT_EQ(outcome.output, "#TITLE " + c.passes + "_MOXTER ver\r\n");
    if (c.fails.empty()) continue;
    outcome = convert("#TITLE " + c.passes + c.fails + "\r\n", inCharset(c.charset));
    EXPECT_EQ(outcome.result.status, 1);
    EXPECT_EQ(outcome.result.err, reportLine(kUndecodable));
    EXPECT_EQ(outcome.output, "");
  }
}

TEST_F(CodePageTest, TheReportLineIsWrittenInTheCodePage) {
  // The argument "é.bms" (UTF-8 bytes) names no file; its "é" is written in the run's code page, or
  // left out where the code page has none.
  struct Case {
    std::string_view charset;
    std::string_view name;
  };
  for (const Case& c : {Case{"CP1252", "\xE9.bms"}, Case{"CP1251", ".bms"}, Case{"IBM437", "\x82.bms"}}) {
    SCOPED_TRACE(c.charset);
    const RunResult result = run({"\xC3\xA9.bms"}, inCharset(c.charset));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              reportLine(std::string(c.name) + ": openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
  }
}

}  // namespace
}  // namespace e2e
