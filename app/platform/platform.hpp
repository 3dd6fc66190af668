// The program's only door to the operating system: the command line, the run's code page, files by
// path, and the standard error stream. posix.cpp and windows.cpp each implement all of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The C library's error numbers (errno values); 0 is success. Calls return them rather than
// throwing, so the file layer turns each into its message in one place.
using ErrorNumber = int;

// Called once, as the run starts. On POSIX a write to a pipe without a reader or past the file-size
// limit then fails with its error number (EPIPE, EFBIG) instead of ending the process by a signal.
void prepareProcess();

struct CommandLine {
  std::u32string progName;          // the first word's last component
  std::vector<std::u32string> args;  // every other word, in order
};

// POSIX builds it from argv; a Windows build ignores argv and reads the process's wide command line.
CommandLine getCommandLine(int argc, char** argv);

// The code page number that selects the text encoding of every file of the run.
std::uint32_t getRunCodePage();

enum class FileKind { regular, directory, other };

// Two names of one file (hard or symbolic links, two spellings of one path) have one identity.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
  FileKind kind = FileKind::other;
  FileIdentity identity;
  std::uint64_t size = 0;  // in bytes, of a regular file
};

// An open file of the C runtime; closed when dropped unless close() was called.
class File {
 public:
  File() = default;
  explicit File(int descriptor) : descriptor_(descriptor) {}
  File(File&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
  File& operator=(File&& other) noexcept {
    if (this != &other) {
      close();
      descriptor_ = other.descriptor_;
      other.descriptor_ = -1;
    }
    return *this;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { close(); }

  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  // Closes the file (if open) and says how that went.
  ErrorNumber close();

 private:
  int descriptor_ = -1;
};

struct OpenResult {
  File file;
  ErrorNumber error = 0;
};

// Binary, not inherited by child processes, other processes not denied access. Reading opens it
// read-only; writing opens it write-only, creating it (read and write permission before the
// process's mask) when missing, and never cuts it short.
OpenResult openForReading(std::u32string_view path);
OpenResult openForWriting(std::u32string_view path);

ErrorNumber getFileStatus(const File& file, FileStatus& status);
ErrorNumber truncateToZero(const File& file);

struct ReadResult {
  std::size_t count = 0;  // 0 with no error: the end of the file
  ErrorNumber error = 0;
};
ReadResult readSome(const File& file, std::span<std::uint8_t> buffer);

struct WriteResult {
  std::size_t written = 0;  // how many bytes the file took before an error
  ErrorNumber error = 0;
};
// Writes all of the bytes, or fails.
WriteResult writeAll(const File& file, std::span<const std::uint8_t> bytes);

// The C library's text for an error number.
std::u32string getErrorText(ErrorNumber error);

// The byte that a character of an argument, a path or an error text stands for where the system's
// bytes held no character of the run's text encoding there (POSIX); none for every other character.
// Windows texts are characters throughout.
std::optional<std::uint8_t> systemByteOf(char32_t c);

// Best effort: there is nowhere left to report a failure of this.
void writeStandardError(std::span<const std::uint8_t> bytes);

}  // namespace platform
