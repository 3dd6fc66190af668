// Reading a chart file as text: line ends across reads, characters across buffers, and failures.
#include "text_input.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "expect_failure.hpp"
#include "file_failure.hpp"
#include "file_identity.hpp"
#include "read_text.hpp"
#include "scratch_dir.hpp"
#include "toy_encoding.hpp"

namespace app {
namespace {

using scratch::ReadText;
using scratch::readText;
using scratch::ScratchDir;

// Every read in these tests decodes through this one ToyEncoding. In it, the byte pair C2 41 is
// U+0141.
const scratch::ToyEncoding toy;

// Each call overwrites x.bms, so the cases of one test reuse a single directory. The call reads
// the file with a fresh LockTable. It then checks that the input has closed itself and given back
// its read lock, after both a normal end and a failure.
ReadText readFile(const ScratchDir& dir, std::string_view bytes) {
  const scratch::fs::path file = dir / "x.bms";
  scratch::writeBytes(file, bytes);
  LockTable locks;
  TextInput input(file.u32string(), toy, locks);
  ReadText outcome = readText(input);
  EXPECT_FALSE(input.isOpen()) << "closed at the end and at a failure";
  EXPECT_TRUE(locks.isEmpty());
  return outcome;
}

std::u32string repeated(std::size_t count, char32_t c) { return std::u32string(count, c); }

TEST(TextInputTest, TurnsCrLfIntoLfAndKeepsOtherCrs) {
  ScratchDir dir;
  struct Case {
    std::string_view bytes;
    std::u32string_view text;
  };
  // Only a CR directly in front of an LF is dropped. So "\r\r\n" keeps its first CR, and a CR at
  // the end of the file, a lone CR or a CR after an LF stays.
  const Case cases[] = {
      {"", U""},
      {"a\r\nb", U"a\nb"},
      {"a\nb\n", U"a\nb\n"},
      {"a\rb", U"a\rb"},
      {"\r\r\n", U"\r\n"},
      {"a\r", U"a\r"},
      {"\r", U"\r"},
      {"\r\r", U"\r\r"},
      {"\n\r\n\r", U"\n\n\r"},
      {"\r\n\r\n", U"\n\n"},
      {"\xC2\x41\r\n\xC2\x0D", U"\u0141\n\u010D"},  // a decoded U+010D is no CR
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const ReadText outcome = readFile(dir, c.bytes);
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.text, c.text);
  }
}

// Every byte and character buffer boundary that a CR, a CR LF pair or a two-byte character can
// straddle: the pieces are cut at kReadSize bytes and 2048 characters.
TEST(TextInputTest, JoinsWhatTheBuffersCut) {
  ScratchDir dir;
  constexpr std::size_t read = TextInput::kReadSize;
  // The offsets put the CR, the CR LF pair or the two-byte character right at, just before or just
  // after a 2048-character cut or a kReadSize-byte cut. A CR can then end one read while its LF
  // starts the next.
  for (const std::size_t offset : {std::size_t{2046}, std::size_t{2047}, std::size_t{2048}, std::size_t{4095}, read - 2, read - 1,
                                   read, read + 1, 2 * read - 1, 2 * read}) {
    SCOPED_TRACE(offset);
    const std::string fill(offset, 'a');
    const std::u32string text(offset, U'a');

    ReadText outcome = readFile(dir, fill + "\r\nz");
    EXPECT_EQ(outcome.text, text + U"\nz");
    outcome = readFile(dir, fill + "\rz");
    EXPECT_EQ(outcome.text, text + U"\rz");
    outcome = readFile(dir, fill + "\r\r\n");
    EXPECT_EQ(outcome.text, text + U"\r\n");
    outcome = readFile(dir, fill + "\xC2\x41\r");
    EXPECT_EQ(outcome.text, text + U"\u0141\r");
    EXPECT_FALSE(outcome.failure);
    // A CR held back to see whether an LF follows is delivered in front of the next decoded piece.
    // A decoded piece may therefore hold one character more than kCharBufferSize.
    EXPECT_LE(outcome.largestDecoded, TextInput::kCharBufferSize + 1);  // a held-back CR and one decoded piece
  }
}

// Everything decoded before the bad byte is delivered as pieces first. Only then is FileFailure
// thrown, and the long runs of "a" place the bad byte after many full pieces.
TEST(TextInputTest, DeliversTheTextInFrontOfUndecodableBytesThenFails) {
  ScratchDir dir;
  const std::u32string message = (dir / "x.bms").u32string() + U": hGetContents: invalid argument (invalid byte sequence)";
  struct Case {
    std::string bytes;
    std::u32string text;  // delivered before the failure
  };
  const Case cases[] = {
      {"\xFF", U""},
      {"ab\xFF" "cd", U"ab"},
      {"ab\r\n\xFF", U"ab\n"},
      {std::string(8095, 'a') + "\xFF", repeated(8095, U'a')},
      {std::string(9000, 'a') + "\xFF", repeated(9000, U'a')},
      {"a\xC2", U"a"},  // the file ends inside a character
      {std::string(8095, 'a') + "\xC2", repeated(8095, U'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    const ReadText outcome = readFile(dir, c.bytes);
    EXPECT_EQ(outcome.text, c.text);
    // The failure names the path as given, with the operation hGetContents, the kind "invalid
    // argument" and the detail "invalid byte sequence".
    EXPECT_EQ(outcome.failure, message);
  }
}

// The read lock is taken at construction. The first readLines finds the end, closes the file and
// releases the lock, and later calls keep returning nothing.
TEST(TextInputTest, AnEmptyFileIsClosedAtTheFirstRead) {
  ScratchDir dir;
  scratch::writeBytes(dir / "x.bms", "");
  LockTable locks;
  TextInput input((dir / "x.bms").u32string(), toy, locks);
  EXPECT_TRUE(input.isOpen());
  EXPECT_FALSE(locks.isEmpty());
  EXPECT_FALSE(input.readLines());
  EXPECT_FALSE(input.isOpen());
  EXPECT_TRUE(locks.isEmpty());
  EXPECT_FALSE(input.readLines());
}

// Three opening failures are checked. A missing file gets the platform's text for ENOENT, and a
// directory gets "inappropriate type" with the detail "is a directory". A write lock held in the
// same LockTable under the file's identity gives "resource busy (file is locked)".
TEST(TextInputTest, OpeningFailsForMissingFilesDirectoriesAndFilesBeingWritten) {
  ScratchDir dir;
  LockTable locks;
  const std::u32string missing = (dir / "missing.bms").u32string();
  EXPECT_FAILURE_MSG(TextInput(missing, toy, locks),
                     missing + U": openFile: does not exist (" + platform::getErrorText(ENOENT) + U")");
  EXPECT_FAILURE_MSG(TextInput(dir.path().u32string(), toy, locks),
                     dir.path().u32string() + U": openFile: inappropriate type (is a directory)");

  const scratch::fs::path file = dir / "x.bms";
  scratch::writeBytes(file, "abc");
  auto writer = locks.acquire(scratch::identityOf(file), AccessMode::writing);
  EXPECT_FAILURE_MSG(TextInput(file.u32string(), toy, locks),
                     file.u32string() + U": openFile: resource busy (file is locked)");
  // Once the writer is dropped, two inputs can hold read locks on the same file at the same time.
  writer.reset();
  TextInput first(file.u32string(), toy, locks);
  TextInput second(file.u32string(), toy, locks);  // readers share
  EXPECT_EQ(readText(second).text, U"abc");
}

TEST(TextInputTest, AReadErrorClosesTheFileAndNamesItsNumber) {
  // Reading the process's own memory at offset 0 fails: nothing is mapped there.
  const std::u32string path = U"/proc/self/mem";
  // The test is skipped where the file does not exist.
  if (!scratch::fs::exists(scratch::fs::path(path))) GTEST_SKIP() << "no /proc/self/mem on this system";
  LockTable locks;
  TextInput input(path, toy, locks);
  const ReadText outcome = readText(input);
  // The system's EIO is reported as "hardware fault" with the platform's text. As at a decoding
  // failure, the input must close and release its lock.
  EXPECT_EQ(outcome.failure, path + U": hGetContents: hardware fault (" + platform::getErrorText(EIO) + U")");
  EXPECT_FALSE(input.isOpen());
  EXPECT_TRUE(locks.isEmpty());
}

}  // namespace
}  // namespace app
