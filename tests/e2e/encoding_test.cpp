// The run's text encoding as the system picks it (the locale on POSIX, the ANSI or the console's
// code page on Windows): UTF-8, one byte per character and single-byte code pages, for file
// contents, file names and the report line.
#include <gtest/gtest.h>

#include <cerrno>

#include "e2e_fixture.hpp"

namespace e2e {
namespace {

const std::string kUndecodable = "x.bms: hGetContents: invalid argument (invalid byte sequence)";

class EncodingTest : public E2eTest {
 protected:
  struct Outcome {
    RunResult result;
    std::string output;
  };
  // Converts x.bms holding these bytes.
  Outcome convert(std::string_view bytes, const RunOptions& options) {
    put("x.bms", bytes);
    Outcome outcome{run({"x.bms"}, options), {}};
    EXPECT_TRUE(has("sara_x.bme"));
    outcome.output = get("sara_x.bme");
    return outcome;
  }
};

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

class Utf8Test : public EncodingTest {
 protected:
  Outcome convert(std::string_view bytes) { return EncodingTest::convert(bytes, inEncoding(RunEncoding::utf8)); }
};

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
  const std::string written = convertedUtf8(std::u32string(header.begin(), header.end()));
  for (const std::string& tail : {std::string("#BPM \xFF\n#BPM 2\n"), std::string("#BPM \xE6\x97")}) {
    const Outcome outcome = convert(header + tail);
    EXPECT_EQ(outcome.result.err, reportLine(kUndecodable));
    EXPECT_GT(passedOnBlocks(written).size(), 4 * 2047u);
    EXPECT_EQ(outcome.output, passedOnBlocks(written));
  }
}

TEST_F(Utf8Test, FileNamesAreBytesAndTheReportShowsThemAsGiven) {
  if (!expected().bytePaths) GTEST_SKIP() << "file names are not byte strings on the target";
  put("\xFF\xE6\x97\xA5.bms", "#TITLE t\n");
  RunResult result = run({"\xFF\xE6\x97\xA5.bms"}, inEncoding(RunEncoding::utf8));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(get("sara_\xFF\xE6\x97\xA5.bme"), "#TITLE t_MOXTER ver\r\n");

  // A byte that is no UTF-8 comes back as itself.
  result = run({"\xFE\xE6\x97\xA5.bms"}, inEncoding(RunEncoding::utf8));
  EXPECT_EQ(result.err,
            reportLine("\xFE\xE6\x97\xA5.bms: openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
}

TEST_F(EncodingTest, OneBytePerCharacterPassesShiftJisThrough) {
  // "日本" and "テスト" in Shift_JIS, the second bytes of which include ASCII letters.
  const std::string title = "#TITLE \x93\xfa\x96\x7b";
  const std::string chart = title + "\r\n#ARTIST \x83\x65\r\n#GENRE \x82\xa0\x5c\r\n";
  // A file name too: bytes on POSIX, which reach the system unchanged; UTF-16 on Windows, where
  // "テスト" is whatever the file system makes of it.
  const std::string name = expected().bytePaths ? "\x83\x65\x83\x58\x83\x67" : "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";
  put(name + ".bms", chart);
  RunResult result = run({name + ".bms"}, inEncoding(RunEncoding::oneBytePerChar));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(get("sara_" + name + ".bme"),
            title + "_MOXTER ver\r\n#ARTIST \x83\x65 / modified to MXTR_Tool\r\n#GENRE \x82\xa0\x5c\r\n");

  // The report line: POSIX argument bytes come back unchanged; on Windows each character of "日.bms"
  // is written as the low 8 bits of its code point (U+65E5 as E5).
  const std::string missing = expected().bytePaths ? "\x93\xfa.bms" : "\xE6\x97\xA5.bms";
  const std::string shown = expected().bytePaths ? "\x93\xfa.bms" : "\xE5.bms";
  result = run({missing}, inEncoding(RunEncoding::oneBytePerChar));
  EXPECT_EQ(result.err, reportLine(shown + ": openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
}

using CodePageTest = EncodingTest;

TEST_F(CodePageTest, TheCodePageDecidesWhichBytesDecode) {
  struct Case {
    std::string_view codePage;
    RunEncoding encoding;
    std::string passes;  // bytes that decode, and come back unchanged
    std::string fails;   // a byte without a character, if the table has one
  };
  std::string everyHighByte;
  for (int byte = 0x80; byte <= 0xFF; ++byte) everyHighByte += static_cast<char>(byte);
  const Case cases[] = {
      {"1252", RunEncoding::cp1252, "caf\xE9 \x80\x8E\x9F\xFF", "\x81"},
      {"1252", RunEncoding::cp1252, "", "\x9D"},
      {"1251", RunEncoding::cp1251, "\x81\xC0\xFF", "\x98"},
      {"437", RunEncoding::cp437, everyHighByte, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    const RunOptions options = inEncoding(c.encoding);
    Outcome outcome = convert("#TITLE " + c.passes + "\r\n", options);
    EXPECT_EQ(outcome.result.status, 0);
    EXPECT_EQ(outcome.result.err, "");
    EXPECT_EQ(outcome.output, "#TITLE " + c.passes + "_MOXTER ver\r\n");
    if (c.fails.empty()) continue;
    outcome = convert("#TITLE " + c.passes + c.fails + "\r\n", options);
    EXPECT_EQ(outcome.result.status, 1);
    EXPECT_EQ(outcome.result.err, reportLine(kUndecodable));
    EXPECT_EQ(outcome.output, "");
  }
}

TEST_F(CodePageTest, TheReportLineIsWrittenInTheCodePage) {
  // The argument "\xC3\xA9.bms" names no file. On POSIX it is text in the locale, and its bytes come
  // back as they were. On Windows it is "é.bms" (as UTF-8), and its "é" is written in the run's code
  // page, or left out where the code page has none.
  struct Case {
    std::string_view codePage;
    RunEncoding encoding;
    std::string_view windowsName;
  };
  for (const Case& c : {Case{"1252", RunEncoding::cp1252, "\xE9.bms"}, Case{"1251", RunEncoding::cp1251, ".bms"},
                        Case{"437", RunEncoding::cp437, "\x82.bms"}}) {
    SCOPED_TRACE(c.codePage);
    const RunResult result = run({"\xC3\xA9.bms"}, inEncoding(c.encoding));
    const std::string name(expected().bytePaths ? "\xC3\xA9.bms" : c.windowsName);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, reportLine(name + ": openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
  }
}

TEST_F(CodePageTest, PosixArgumentsAreTextInTheLocaleAndKeepTheirBytes) {
  if (!expected().bytePaths) GTEST_SKIP() << "file names are not byte strings on the target";
  // Each name is read in the locale's encoding, a byte without a character there escaped; files are
  // opened and created by exactly its bytes, and the report line, program name included, shows them.
  struct Case {
    std::string_view locale;
    RunEncoding encoding;
    std::string name;
  };
  const Case cases[] = {
      {"C", RunEncoding::oneBytePerChar, "\xE3\x81\x82"},  // "あ" in UTF-8
      {"CP1252", RunEncoding::cp1252, "caf\xE9"},
      {"CP1252", RunEncoding::cp1252, "\x81\xE9"},  // 81 has no character in 1252
      {"IBM437", RunEncoding::cp437, "\xE3\x81\x82"},
      {"UTF-8", RunEncoding::utf8, "caf\xE9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " " << testing::PrintToString(c.name));
    RunOptions options = inEncoding(c.encoding);
    put(c.name + ".bms", "#TITLE t\n");
    RunResult result = run({c.name + ".bms"}, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(get("sara_" + c.name + ".bme"), "#TITLE t_MOXTER ver\r\n");

    options.programName = "s" + c.name;
    result = run({c.name + "x.bms"}, options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, options.programName + ": " + c.name +
                              "x.bms: openFile: does not exist (" + expected().errorText(ENOENT) + ")\n");
  }
}

}  // namespace
}  // namespace e2e
