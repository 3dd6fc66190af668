// Read and write errors of the system, provoked through links to Linux's fault files.
#include <gtest/gtest.h>

#include <cerrno>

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

}  // namespace
}  // namespace e2e
