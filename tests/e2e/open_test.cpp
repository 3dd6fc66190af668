// Opening the files: what is refused, with which message, and what it leaves untouched.
#include <gtest/gtest.h>

#include <cerrno>

#include "e2e_fixture.hpp"

namespace e2e {
namespace {

using Names = std::vector<std::string>;

// Every helper call runs the program once in the fixture's working directory, and each test then
// checks what the refusal left on disk.
class OpenTest : public E2eTest {
 protected:
  // Runs one argument that must fail with this message.
  void expectFailure(const std::string& argument, const std::string& message, const RunOptions& options = {}) {
    const RunResult result = run({argument}, options);
    // A refusal exits with status 1, prints nothing on standard output, and writes exactly one
    // report line, framed by reportLine, on standard error.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, reportLine(message));
  }
};

TEST_F(OpenTest, AMissingInputTouchesNoOutput) {
  expectFailure("x.bms", "x.bms: openFile: does not exist (" + expected().errorText(ENOENT) + ")");
  // The empty listing shows the refusal comes before any output file is created.
  EXPECT_EQ(listing(), Names{});
}

TEST_F(OpenTest, AnEmptyArgumentNamesNoFile) {
  // The report keeps the field layout "name: operation: detail" even when the name is empty, so
  // the line starts with the colon.
  expectFailure("", ": openFile: does not exist (" + expected().errorText(ENOENT) + ")");
  EXPECT_EQ(listing(), Names{});
}

TEST_F(OpenTest, ADirectoryIsRefusedAsInputAndAsOutput) {
  fs::create_directory(work() / "d.bms");
  expectFailure("d.bms", expected().directoryAsInput("d.bms"));
  // Only the directory remains, so refusing the input created no output.
  EXPECT_EQ(listing(), Names{"d.bms"});

  put("x.bms", "#TITLE x\n");
  // The output name for x.bms is sara_x.bme: a "sara_" prefix and the extension replaced by .bme.
  fs::create_directory(work() / "sara_x.bme");
  expectFailure("x.bms", expected().directoryAsOutput("sara_x.bme"));
  EXPECT_EQ(get("x.bms"), "#TITLE x\n");
}

TEST_F(OpenTest, AReadOnlyOutputIsRefusedUnchanged) {
  fs::permissions(work(), fs::perms::all);
  put("x.bms", "#TITLE x\n");
  put("sara_x.bme", "old");
  fs::permissions(work() / "sara_x.bme", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  RunOptions options;
  // Under root the read-only mode would not stop the open, so the run switches to an unprivileged
  // user where the expected settings ask for it.
  options.unprivileged = expected().permissionsNeedUnprivilegedUser;
  expectFailure("x.bms", "sara_x.bme: openFile: permission denied (" + expected().errorText(EACCES) + ")", options);
  // The refused output is not truncated.
  EXPECT_EQ(get("sara_x.bme"), "old");
}

TEST_F(OpenTest, AnOutputThatIsTheInputUnderAnotherNameIsLocked) {
  const std::string chart = utf8WithCrLf(kSmallChart);
  for (const bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    // A fresh directory for each kind of link, so the second link does not collide with the first
    // one's sara_x.bme.
    fs::remove_all(work());
    fs::create_directory(work());
    put("x.bms", chart);
    if (hard)
      fs::create_hard_link(work() / "x.bms", work() / "sara_x.bme");
    else
      fs::create_symlink("x.bms", work() / "sara_x.bme");
    expectFailure("x.bms", "sara_x.bme: openFile: resource busy (file is locked)");
    // Opening the output did not truncate the file it shares with the input.
    EXPECT_EQ(get("x.bms"), chart) << "the input keeps its content";
  }
}

TEST_F(OpenTest, AnOutputNamedAsALaterInputIsOnlyReadThen) {
  // The first output is closed before the next argument opens it as its input.
  put("x.bms", "#TITLE x\n");
  const RunResult result = run({"x.bms", "sara_x.bme"});
  EXPECT_EQ(result.status, 0);
  // The first argument writes "#TITLE x_MOXTER ver\r\n" to sara_x.bme; the second takes that file
  // as input, adds the suffix again, and writes it to sara_sara_x.bme.
  EXPECT_EQ(get("sara_sara_x.bme"), "#TITLE x_MOXTER ver_MOXTER ver\r\n");
}

}  // namespace
}  // namespace e2e
