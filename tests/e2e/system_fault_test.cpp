// Read and write errors of the system, provoked through links to Linux's fault files, a pipe whose
// reader goes away and the file-size limit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "e2e_fixture.hpp"

namespace e2e {
namespace {

class SystemFaultTest : public E2eTest {
 protected:
  void SetUp() override {
    if (!expected().systemFaultFiles) GTEST_SKIP() << "the target has no /dev/full or /proc/self/mem";
  }
};

TEST_F(SystemFaultTest, AWriteErrorNamesTheOperationThatMetIt) {
  fs::create_symlink("/dev/full", work() / "sara_x.bme");
  const std::string detail = "resource exhausted (" + expected().errorText(ENOSPC) + ")";
  // Small, the text reaches the device only at the close; large, while it is written.
  put("x.bms", "#TITLE x\n");
  RunResult result = run({"x.bms"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("sara_x.bme: hClose: " + detail));

  put("x.bms", "#TITLE x\n" + std::string(20000, 'a') + "\n");
  result = run({"x.bms"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("sara_x.bme: commitBuffer: " + detail));
}

TEST_F(SystemFaultTest, AWriteErrorBeforeAnUndecodableByteIsTheFailure) {
  fs::create_symlink("/dev/full", work() / "sara_x.bme");
  const std::string undecodable = "\x81\n";  // in UTF-8 and in 1252 alike
  put("x.bms", "#TITLE x\n" + std::string(20000, 'a') + "\n" + undecodable);
  RunResult result = run({"x.bms"});
  EXPECT_EQ(result.err, reportLine("sara_x.bme: commitBuffer: resource exhausted (" + expected().errorText(ENOSPC) + ")"));
  // Nothing had to reach the file before the fault.
  put("x.bms", "#TITLE x\n" + undecodable);
  result = run({"x.bms"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("x.bms: hGetContents: invalid argument (invalid byte sequence)"));
}

TEST_F(SystemFaultTest, AReadErrorEndsTheRunWithTheOutputOpened) {
  // The program's own memory read from offset 0, where nothing is mapped.
  fs::create_symlink("/proc/self/mem", work() / "m.bms");
  put("n.bms", "#TITLE n\n");
  const RunResult result = run({"m.bms", "n.bms"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("m.bms: hGetContents: " + expected().readFault));
  EXPECT_EQ(get("sara_m.bme"), "");
  EXPECT_FALSE(has("sara_n.bme"));
}

// Where a POSIX system would end the process with a signal (SIGPIPE, SIGXFSZ), the run meets the
// write's error number instead. The runs start with both signals at their default disposition.
class WriteSignalTest : public E2eTest {
 protected:
  void SetUp() override {
    if (target().platform == Platform::windows) GTEST_SKIP() << "only a POSIX system sends these signals";
  }
};

// A header of this many lines, which the output repeats (17 bytes a line, with CR LF).
std::string headerLines(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += "#WAV01 kick.wav\n";
  return text;
}

TEST_F(WriteSignalTest, AnOutputPipeWhoseReaderWentAwayIsAWriteError) {
  const std::string fifo = (work() / "sara_x.bme").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // Far more than the pipe holds: the program is still writing when the reader has gone.
  put("x.bms", headerLines(100'000));
  // Opened before the run, so that the program's open finds a reader and never waits.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::thread readTheFirstBytes([reader] {
    pollfd ready{reader, POLLIN, 0};
    char bytes[10];
    if (poll(&ready, 1, 30'000) == 1) {
      EXPECT_EQ(read(reader, bytes, sizeof bytes), 10);
    }
    close(reader);
  });
  const RunResult result = run({"x.bms"});
  readTheFirstBytes.join();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("sara_x.bme: commitBuffer: resource vanished (" + expected().errorText(EPIPE) + ")"));
}

TEST_F(WriteSignalTest, AWritePastTheFileSizeLimitIsAWriteError) {
  RunOptions options;
  options.fileSizeLimit = 4096;
  const std::string detail = "permission denied (" + expected().errorText(EFBIG) + ")";
  // Small, the text reaches the file only at the close; large, while it is written.
  put("x.bms", headerLines(400));
  RunResult result = run({"x.bms"}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("sara_x.bme: hClose: " + detail));

  put("x.bms", headerLines(4000));
  result = run({"x.bms"}, options);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, reportLine("sara_x.bme: commitBuffer: " + detail));
}

TEST_F(WriteSignalTest, AReportLineThatCannotBeWrittenStillEndsWithStatus1) {
  RunOptions options;
  options.standardErrorWithoutReader = true;
  EXPECT_EQ(run({"missing.bms"}, options).status, 1);
}

}  // namespace
}  // namespace e2e
