// ASCII passed through as bytes where the run's encoding writes ASCII as itself: the same text in,
// the same bytes out, and the same bytes left by a failure, as when every character is decoded and
// encoded.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.hpp"
#include "file_failure.hpp"
#include "read_text.hpp"
#include "scratch_dir.hpp"
#include "text_input.hpp"
#include "text_output.hpp"
#include "toy_encoding.hpp"

namespace app {
namespace {

using scratch::ReadText;
using scratch::readText;
using scratch::ScratchDir;

const enc::TextEncoding& utf8() { return enc::encodingForCodePage(enc::kUtf8CodePage); }
const scratch::ToyEncoding toy;  // decodes ASCII as itself too, but does not say so

ReadText readFile(const scratch::fs::path& file, const enc::TextEncoding& encoding) {
  LockTable locks;
  TextInput input(file.u32string(), encoding, locks);
  ReadText read = readText(input);
  EXPECT_FALSE(input.isOpen());
  return read;
}

// The same file read with ASCII passed through, and with every character decoded.
struct TwoReads {
  ReadText ascii;
  ReadText decoded;
};
TwoReads readBothWays(const scratch::fs::path& file) { return {readFile(file, utf8()), readFile(file, toy)}; }

TEST(AsciiTextTest, PiecesOfAsciiReadAsTheDecodedText) {
  ScratchDir dir;
  const scratch::fs::path file = dir / "x.bms";
  std::vector<std::string> inputs = {"", "a", "a\r\nb", "a\nb\n", "a\rb", "\r\r\n", "a\r", "\r", "\r\r", "\n\r\n\r",
                                     "\r\n\r\n", "ab\r\ncd\r\n\r\nef\n\ng\rh"};
  // Every read boundary that a CR, a CR LF pair or an LF can straddle, and lines longer than a read.
  constexpr std::size_t read = TextInput::kReadSize;
  for (const std::size_t offset : {read - 3, read - 2, read - 1, read, read + 1, 2 * read - 1, 2 * read})
    for (const std::string tail : {"\r\nz", "\rz", "\r\r\n", "\n\r", "\r", "\nab\r\ncd"}) {
      inputs.push_back(std::string(offset, 'a') + tail);
      inputs.push_back("x\r\n" + std::string(offset, 'a') + tail);
    }
  for (const std::string& bytes : inputs) {
    SCOPED_TRACE(testing::PrintToString(bytes.size() > 20 ? bytes.substr(bytes.size() - 8) : bytes));
    scratch::writeBytes(file, bytes);
    const auto [ascii, decoded] = readBothWays(file);
    EXPECT_EQ(ascii.text, decoded.text);
    EXPECT_FALSE(ascii.failure);
    EXPECT_EQ(decoded.asciiPieces, 0u);
    if (bytes.find_first_not_of('\r') != std::string::npos) {
      EXPECT_GT(ascii.asciiPieces, 0u);
    }
  }
}

// ASCII next to other characters, and bytes that do not decode after ASCII, in the UTF-8 run.
TEST(AsciiTextTest, AsciiBesideOtherCharactersAndFaults) {
  ScratchDir dir;
  const scratch::fs::path file = dir / "x.bms";
  const std::u32string failed = file.u32string() + U": hGetContents: invalid argument (invalid byte sequence)";
  struct Case {
    std::string bytes;
    std::u32string text;
    bool fails;
  };
  const Case cases[] = {
      {"a\r\xC3\xA9\r\nb", U"a\r\u00E9\nb", false},  // a CR held back in front of a decoded piece
      {"\xC3\xA9\r\nb\r", U"\u00E9\nb\r", false},
      {"ab\r\n\xC3\xA9" + std::string(9000, 'c') + "\r\n", U"ab\n\u00E9" + std::u32string(9000, U'c') + U"\n", false},
      {"ab\r\n\xFF" "cd", U"ab\n", true},
      {"ab\xE6\x97", U"ab", true},  // the file ends inside a character
      {"ab\r\ncd\xC3\xA9" "e\r\nf", U"ab\ncd\u00E9e\nf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    scratch::writeBytes(file, c.bytes);
    const ReadText read = readFile(file, utf8());
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.failure, c.fails ? std::optional(failed) : std::nullopt);
  }
  // FF is undecodable for the toy too: both deliver the same text in front of it.
  constexpr std::size_t read = TextInput::kReadSize;
  for (const std::string& bytes : {std::string(read - 1, 'a') + "\r\xFF", std::string(read, 'a') + "\r\n\xFF", std::string("\r\xFF"),
                                   "a\r\n" + std::string(read, 'a') + "\r\nb\xFF"}) {
    SCOPED_TRACE(bytes.size());
    scratch::writeBytes(file, bytes);
    const auto [ascii, decoded] = readBothWays(file);
    EXPECT_EQ(ascii.text, decoded.text);
    EXPECT_EQ(ascii.failure, failed);
    EXPECT_EQ(decoded.failure, failed);
  }
}

struct Line {
  std::u32string text;
  bool asAscii;  // put with putAsciiLine (the text is ASCII)
};

// The bytes the output holds once written and closed, or abandoned (the block being filled lost).
std::string written(const scratch::fs::path& file, const std::vector<Line>& lines, bool close) {
  {
    LockTable locks;
    TextOutput output(file.u32string(), utf8(), locks);
    for (const Line& line : lines) {
      if (line.asAscii)
        output.putAsciiLine(std::string(line.text.begin(), line.text.end()));
      else
        output.putLine(line.text);
    }
    if (close) output.close();
  }
  return scratch::readBytes(file);
}

TEST(AsciiTextTest, AsciiLinesFillBlocksAndTheByteBufferAsOtherLinesDo) {
  ScratchDir dir;
  const std::vector<std::vector<std::u32string>> texts = {
      {U"abc"},
      {std::u32string(2046, U'a')},
      {std::u32string(2046, U'a'), U"b"},
      {std::u32string(2047, U'a')},
      {std::u32string(2045, U'a'), U"b"},
      {std::u32string(5000, U'a')},
      {std::u32string(3000, U'a'), U"\u00E9\u00E9", std::u32string(3000, U'b'), U"c", std::u32string(9000, U'd')},
      {U"\u65E5", std::u32string(8093, U'x'), U"y", std::u32string(20000, U'z')},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text.size());
    std::vector<Line> asCodePoints;
    std::vector<Line> mixed;
    for (const std::u32string& line : text) {
      const bool ascii = line.find_first_of(U"\u00E9\u65E5") == std::u32string::npos;
      asCodePoints.push_back({line, false});
      mixed.push_back({line, ascii});
    }
    for (const bool close : {true, false}) {
      EXPECT_EQ(written(dir / "mixed", mixed, close), written(dir / "chars", asCodePoints, close));
    }
  }
}

TEST(AsciiTextTest, AWriteErrorMeetsAsciiLinesWhereItMeetsOtherLines) {
  const std::u32string full = U"/dev/full";
  if (!scratch::fs::exists(scratch::fs::path(full))) GTEST_SKIP() << "no /dev/full on this system";
  const auto failure = [&](std::size_t length) -> std::u32string {
    LockTable locks;
    TextOutput output(full, utf8(), locks);
    try {
      output.putAsciiLine(std::string(length, 'a'));
      output.close();
    } catch (const FileFailure& f) {
      return f.message();
    }
    return U"";
  };
  const std::u32string detail = U"resource exhausted (" + platform::getErrorText(ENOSPC) + U")";
  EXPECT_EQ(failure(9000), full + U": commitBuffer: " + detail);
  EXPECT_EQ(failure(8094), full + U": hClose: " + detail);  // 8094 and CR LF fill the buffer exactly
}

}  // namespace
}  // namespace app
