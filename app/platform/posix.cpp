// The platform layer on Linux and other POSIX systems: argv and paths in the locale's character set,
// and file descriptors. Only this file includes the system's headers.
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>

#include "code_page.hpp"
#include "locale_code_page.hpp"
#include "platform.hpp"
#include "program_name.hpp"
#include "system_bytes.hpp"
#include "text_encoding.hpp"

namespace platform {
namespace {

// Arguments, paths and the C library's texts are text in the locale's character set: the run's
// text encoding, unless that cannot name files at all (EBCDIC), where each byte is its own character.
const enc::TextEncoding& systemEncoding() {
  static const enc::TextEncoding& encoding = []() -> const enc::TextEncoding& {
    const enc::TextEncoding& run = enc::encodingForCodePage(getRunCodePage());
    return canNameFiles(run) ? run : enc::encodingForCodePage(enc::kOneBytePerCharCodePage);
  }();
  return encoding;
}

std::u32string decodeSystem(const char* bytes) { return decodeSystemBytes(bytes, systemEncoding()); }

OpenResult openPath(std::u32string_view path, int flags) {
  const std::string bytes = encodeSystemBytes(path, systemEncoding());
  const int descriptor = ::open(bytes.c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor < 0) return {File(), errno};
  return {File(descriptor), 0};
}

}  // namespace

void prepareProcess() {
  // Such a write is then reported like any other write error, with the report line and status 1.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

CommandLine getCommandLine(int argc, char** argv) {
  CommandLine commandLine;
  if (argc > 0 && argv[0] != nullptr)
    commandLine.progName = app::progNameFromWord(decodeSystem(argv[0]));
  for (int i = 1; i < argc; ++i) commandLine.args.push_back(decodeSystem(argv[i]));
  return commandLine;
}

std::uint32_t getRunCodePage() {
  // Neither a console nor an ANSI code page exists here: the user's locale names the character set.
  std::setlocale(LC_CTYPE, "");
  const char* charset = ::nl_langinfo(CODESET);
  return enc::codePageForCharset(charset != nullptr ? charset : "");
}

ErrorNumber File::close() {
  if (descriptor_ < 0) return 0;
  // The descriptor is released even when close reports an error, so it is never retried.
  const int result = ::close(descriptor_);
  descriptor_ = -1;
  return result == 0 ? 0 : errno;
}

OpenResult openForReading(std::u32string_view path) { return openPath(path, O_RDONLY); }

OpenResult openForWriting(std::u32string_view path) { return openPath(path, O_WRONLY | O_CREAT); }

ErrorNumber getFileStatus(const File& file, FileStatus& status) {
  struct stat info {};
  if (::fstat(file.descriptor(), &info) != 0) return errno;
  status.kind = S_ISREG(info.st_mode)   ? FileKind::regular
                : S_ISDIR(info.st_mode) ? FileKind::directory
                                        : FileKind::other;
  status.identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  status.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  return 0;
}

ErrorNumber truncateToZero(const File& file) { return ::ftruncate(file.descriptor(), 0) == 0 ? 0 : errno; }

ReadResult readSome(const File& file, std::span<std::uint8_t> buffer) {
  const ssize_t count = ::read(file.descriptor(), buffer.data(), buffer.size());
  if (count < 0) return {0, errno};
  return {static_cast<std::size_t>(count), 0};
}

WriteResult writeAll(const File& file, std::span<const std::uint8_t> bytes) {
  WriteResult result;
  while (result.written < bytes.size()) {
    const ssize_t count = ::write(file.descriptor(), bytes.data() + result.written, bytes.size() - result.written);
    if (count <= 0) {
      result.error = count < 0 ? errno : EIO;  // no progress: stop rather than spin
      break;
    }
    result.written += static_cast<std::size_t>(count);
  }
  return result;
}

std::u32string getErrorText(ErrorNumber error) { return decodeSystem(std::strerror(error)); }

std::optional<std::uint8_t> systemByteOf(char32_t c) { return escapedByte(c); }

void writeStandardError(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    if (count <= 0) return;
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
}

}  // namespace platform
