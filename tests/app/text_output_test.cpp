// Writing a chart file as text: CR LF line ends, blocks and byte buffer, and what a failed output
// holds.
#include "text_output.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "expect_failure.hpp"
#include "file_failure.hpp"
#include "file_identity.hpp"
#include "scratch_dir.hpp"
#include "toy_encoding.hpp"

namespace app {
namespace {

using scratch::ScratchDir;

const scratch::ToyEncoding toy;

// Writes the lines and closes the output; the message of the failure, if one ends the writing.
std::optional<std::u32string> writeLines(const scratch::fs::path& file, const std::vector<std::u32string>& lines) {
  LockTable locks;
  TextOutput output(file.u32string(), toy, locks);
  try {
    for (const std::u32string& line : lines) output.putLine(line);
    output.close();
  } catch (const FileFailure& failure) {
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(locks.isEmpty());
    return failure.message();
  }
  EXPECT_FALSE(output.isOpen());
  EXPECT_TRUE(locks.isEmpty());
  return std::nullopt;
}

TEST(TextOutputTest, EndsEveryLineWithCrLf) {
  ScratchDir dir;
  struct Case {
    std::vector<std::u32string> lines;
    std::string_view bytes;
  };
  const Case cases[] = {
      {{}, ""},
      {{U"a", U"b"}, "a\r\nb\r\n"},
      {{U""}, "\r\n"},
      {{U"a\r"}, "a\r\r\n"},
      {{U"\u0141x"}, "\xC2\x41x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_FALSE(writeLines(dir / "out", c.lines));
    EXPECT_EQ(scratch::readBytes(dir / "out"), c.bytes);
  }
}

TEST(TextOutputTest, WritesLongTextsWhole) {
  ScratchDir dir;
  // Lines of every length around the block size, two-byte characters across the byte buffer.
  std::vector<std::u32string> lines;
  std::string expected;
  for (std::size_t length = 2040; length < 2060; ++length) {
    lines.push_back(std::u32string(length, U'\u0141'));
    for (std::size_t i = 0; i < length; ++i) expected += "\xC2\x41";
    expected += "\r\n";
  }
  EXPECT_FALSE(writeLines(dir / "out", lines));
  EXPECT_EQ(scratch::readBytes(dir / "out"), expected);
}

// A failure of the text itself: the output keeps the blocks already passed on (2047 characters,
// or 2048 when a CR LF pair filled one), and loses the block being filled.
TEST(TextOutputTest, AnAbandonedOutputKeepsThePassedOnBlocks) {
  ScratchDir dir;
  struct Case {
    std::vector<std::u32string> lines;
    std::size_t kept;  // characters, CR and LF included
  };
  const Case cases[] = {
      {{U"abc"}, 0},
      {{std::u32string(2046, U'a')}, 0},          // 2048 with its CR LF: still being filled
      {{std::u32string(2046, U'a'), U"b"}, 2048},  // the CR LF pair filled it
      {{std::u32string(2047, U'a')}, 2047},        // its line end starts the next block
      {{std::u32string(2045, U'a'), U"b"}, 2047},  // 2045 + CR LF, then "b" fills it
      {{std::u32string(5000, U'a')}, 4094},
      {{std::u32string(10000, U'\u0141')}, 8188},  // more than one byte buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    {
      LockTable locks;
      TextOutput output((dir / "out").u32string(), toy, locks);
      for (const std::u32string& line : c.lines) output.putLine(line);
    }
    std::u32string all;
    for (const std::u32string& line : c.lines) all += line + U"\r\n";
    std::string expected;
    for (char32_t ch : all.substr(0, c.kept)) {
      if (ch > 0xFF) expected += "\xC2";
      expected += static_cast<char>(ch & 0xFF);
    }
    EXPECT_EQ(scratch::readBytes(dir / "out"), expected);
  }
}

TEST(TextOutputTest, AnUnencodableCharacterEndsTheWritingBehindTheCharactersBeforeIt) {
  ScratchDir dir;
  const std::u32string message = (dir / "out").u32string() + U": commitBuffer: invalid argument (invalid character)";
  const std::u32string before(5000, U'a');
  EXPECT_EQ(writeLines(dir / "out", {before + U"\u2603" + U"tail", U"more"}), message);
  EXPECT_EQ(scratch::readBytes(dir / "out"), std::string(5000, 'a'));
  // In the last block, found at the close.
  EXPECT_EQ(writeLines(dir / "out", {U"ab", U"c\xFF"}), message);
  EXPECT_EQ(scratch::readBytes(dir / "out"), "ab\r\nc");
}

TEST(TextOutputTest, WriteErrorsNameTheirNumber) {
  const std::u32string full = U"/dev/full";
  if (!scratch::fs::exists(scratch::fs::path(full))) GTEST_SKIP() << "no /dev/full on this system";
  const std::u32string detail = U"resource exhausted (" + platform::getErrorText(ENOSPC) + U")";
  // The byte buffer fills while the text is written, or is written only at the close.
  EXPECT_EQ(writeLines(full, {std::u32string(9000, U'a')}), full + U": commitBuffer: " + detail);
  EXPECT_EQ(writeLines(full, {U"short"}), full + U": hClose: " + detail);
}

// Full byte buffers reach the file together; when the text fails first, a refusal of one of them is
// still the failure, as it would have been had each gone out as it filled. What would only have gone
// out at the close is not tried before the text's failure.
TEST(TextOutputTest, AnAbandonedOutputRaisesTheWriteErrorThatCameFirst) {
  const std::u32string full = U"/dev/full";
  if (!scratch::fs::exists(scratch::fs::path(full))) GTEST_SKIP() << "no /dev/full on this system";
  const std::u32string detail = U"resource exhausted (" + platform::getErrorText(ENOSPC) + U")";
  const auto abandoned = [&](std::size_t length) -> std::optional<std::u32string> {
    LockTable locks;
    TextOutput output(full, toy, locks);
    try {
      output.putLine(std::u32string(length, U'a'));
      output.putLine(U"b");  // passes the long line's last block on
      output.abandon();
    } catch (const FileFailure& failure) {
      EXPECT_FALSE(output.isOpen());
      return failure.message();
    }
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(locks.isEmpty());
    return std::nullopt;
  };
  EXPECT_EQ(abandoned(9000), full + U": commitBuffer: " + detail);
  EXPECT_EQ(abandoned(8000), std::nullopt);
  EXPECT_EQ(abandoned(8094), std::nullopt);  // 8094 and CR LF fill the buffer; nothing more went in
}

TEST(TextOutputTest, ARefusedOpenLeavesTheFileAsItWas) {
  ScratchDir dir;
  const scratch::fs::path file = dir / "out";
  scratch::writeBytes(file, "keep");
  LockTable locks;
  {
    auto reader = locks.acquire(scratch::identityOf(file), AccessMode::reading);
    EXPECT_FAILURE_MSG(TextOutput(file.u32string(), toy, locks),
                       file.u32string() + U": openFile: resource busy (file is locked)");
    EXPECT_EQ(scratch::readBytes(file), "keep");
  }
  EXPECT_FAILURE_MSG(TextOutput(dir.path().u32string(), toy, locks),
                     dir.path().u32string() + U": openFile: inappropriate type (" + platform::getErrorText(EISDIR) +
                         U")");
  // Opened, the file is emptied at once, before anything is written.
  TextOutput output(file.u32string(), toy, locks);
  EXPECT_EQ(scratch::readBytes(file), "");
}

}  // namespace
}  // namespace app
