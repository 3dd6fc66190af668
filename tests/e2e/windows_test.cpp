// What only a Windows build can show: drive letters and backslashes naming real directories,
// UTF-16 file names beyond the run's code page, devices, and the console's code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "e2e_fixture.hpp"

namespace e2e {
namespace {

using Names = std::vector<std::string>;

class WindowsTest : public E2eTest {
 protected:
  void SetUp() override {
    if (target().platform != Platform::windows) GTEST_SKIP() << "only a Windows build has drives and consoles";
  }

  // The working directory as Windows names it: under Wine, drive Z: is the root of the Linux
  // file system.
  std::string windowsWork() const {
    std::string path = "Z:" + work().string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
};

TEST_F(WindowsTest, DrivesAndBackslashesNameRealDirectories) {
  struct Case {
    std::string argument;
    std::string input;   // the file it names, relative to the working directory
    std::string output;  // where its output lands
  };
  const Case cases[] = {
      {"d\\x.bms", "d/x.bms", "d/sara_x.bme"},
      {"d/e\\x.bms", "d/e/x.bms", "d/e/sara_x.bme"},
      {"d\\e/x.bms", "d/e/x.bms", "d/e/sara_x.bme"},
      {"d.v\\x", "d.v/x", "d.v/sara_x.bme"},
      {windowsWork() + "\\d\\x.bms", "d/x.bms", "d/sara_x.bme"},
      {"\\\\?\\" + windowsWork() + "\\d\\e\\x.bms", "d/e/x.bms", "d/e/sara_x.bme"},
      // Drive-relative: read in drive Z's current directory, which is the process's; written in
      // the process's current directory.
      {"Z:x.bms", "x.bms", "sara_x.bme"},
      {"Z:d\\x.bms", "d/x.bms", "d/sara_x.bme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    fs::remove_all(work());
    fs::create_directories(work() / "d" / "e");
    fs::create_directory(work() / "d.v");
    put(c.input, "#TITLE " + c.input + "\n");
    const RunResult result = run({c.argument});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(get(c.output), "#TITLE " + c.input + "_MOXTER ver\r\n");
  }
}

TEST_F(WindowsTest, FileNamesNeedNotFitTheCodePage) {
  // The run writes 1252, which has "é" but neither "日本" nor U+1F3B5 (a surrogate pair in UTF-16).
  const std::string name = "\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x8E\xB5\xC3\xA9";
  put(name + ".bms", "#TITLE t\r\n");
  RunResult result = run({name + ".bms"}, inEncoding(RunEncoding::cp1252));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(get("sara_" + name + ".bme"), "#TITLE t_MOXTER ver\r\n");
  EXPECT_EQ(listing(), (Names{"sara_" + name + ".bme", name + ".bms"}));

  // The report line leaves out what 1252 cannot show.
  result = run({name + "-missing.bms"}, inEncoding(RunEncoding::cp1252));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("\xE9-missing.bms: openFile: does not exist (" + expected().errorText(ENOENT) + ")"));
}

TEST_F(WindowsTest, ADeviceIsReadWithoutALock) {
  // NUL is an empty input that has no file identity; its output is an ordinary file.
  const RunResult result = run({"NUL"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(listing(), Names{"sara_NUL.bme"});
  EXPECT_EQ(get("sara_NUL.bme"), "");
}

TEST_F(WindowsTest, TheConsolesCodePageComesBeforeTheAnsiCodePage) {
  // Russian: ANSI code page 1251, which leaves byte 98 without a character; the console's code
  // page is 866, which has one for every byte.
  put("x.bms", "#TITLE \x98\r\n");
  RunOptions options = inEncoding(RunEncoding::cp1251);
  RunResult result = run({"x.bms"}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("x.bms: hGetContents: invalid argument (invalid byte sequence)"));

  options.console = true;
  result = run({"x.bms"}, options);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(get("sara_x.bme"), "#TITLE \x98_MOXTER ver\r\n");
}

}  // namespace
}  // namespace e2e
