// The report line: in the run's encoding, with what it cannot represent left out, but for the
// escaped bytes of the system's text.
#include "report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "toy_encoding.hpp"

namespace app {
namespace {

class CollectingSink final : public ByteSink {
 public:
  void putBytes(std::span<const std::uint8_t> bytes) override {
    text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ++calls;
  }
  std::string text;
  int calls = 0;
};

std::string reportLine(std::u32string_view progName, std::u32string_view message, const enc::TextEncoding& encoding) {
  CollectingSink sink;
  writeReportLine(progName, message, encoding, sink);
  return sink.text;
}

TEST(ReportTest, WritesNameColonMessageAndLineBreak) {
  const scratch::ToyEncoding toy;
  EXPECT_EQ(reportLine(U"scratchify", U"x.bms: openFile: k (d)", toy), "scratchify: x.bms: openFile: k (d)\n");
  EXPECT_EQ(reportLine(U"", U"divide by zero", toy), ": divide by zero\n");
  EXPECT_EQ(reportLine(U"p\u2603", U"\u0141\xFF\u2603z", toy), "p: \xC2\x41z\n");  // unencodable ones left out
}

TEST(ReportTest, WritesLongLinesThroughItsSmallBuffer) {
  const scratch::ToyEncoding toy;
  std::u32string message;
  std::string expected = "p: ";
  for (int i = 0; i < 3000; ++i) {
    message += (i % 7 == 0) ? U'\u0141' : (i % 11 == 0) ? U'\u2603' : U'a';
    expected += (i % 7 == 0) ? "\xC2\x41" : (i % 11 == 0) ? "" : "a";
  }
  CollectingSink sink;
  writeReportLine(U"p", message, toy, sink);
  EXPECT_EQ(sink.text, expected + "\n");
  EXPECT_GT(sink.calls, 1);
}

TEST(ReportTest, WritesAnEscapedByteOfTheSystemsTextAsItself) {
  const scratch::ToyEncoding toy;
  EXPECT_EQ(reportLine(U"p\xDCFF", U"\xDC81x\u2603", toy), "p\xFF: \x81x\n");
  // The byte comes when the buffer is full, and the buffer fills again behind it.
  EXPECT_EQ(reportLine(U"p", std::u32string(253, U'a') + U"\xDC81" + std::u32string(300, U'b'), toy),
            "p: " + std::string(253, 'a') + "\x81" + std::string(300, 'b') + "\n");
}

TEST(ReportTest, UsesTheRunsEncoding) {
  const std::u32string message = U"\u00E9\u0100\xDCFF.bms: m";
  EXPECT_EQ(reportLine(U"s", message, enc::encodingForCodePage(65001)), "s: \xC3\xA9\xC4\x80\xFF.bms: m\n");
  EXPECT_EQ(reportLine(U"s", message, enc::encodingForCodePage(1252)), "s: \xE9\xFF.bms: m\n");
  using namespace std::string_literals;
  EXPECT_EQ(reportLine(U"s", message, enc::encodingForCodePage(932)), "s: \xE9\x00\xFF.bms: m\n"s);
}

}  // namespace
}  // namespace app
