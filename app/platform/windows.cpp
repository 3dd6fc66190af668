// The platform layer on Windows: the wide command line, the console's or the system's code page,
// and the C runtime's descriptors opened by UTF-16 path. Only this file reaches the Windows headers.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <new>

#include "platform.hpp"
#include "program_name.hpp"
#include "windows_support.hpp"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 as the system holds it, which need not be well formed: a surrogate pair is one character
// and a lone surrogate stays a character of its own, so the text goes back to the system intact.
std::u32string fromSystemText(const wchar_t* text) {
  std::u32string result;
  for (std::size_t i = 0; text[i] != L'\0'; ++i) {
    const char32_t unit = static_cast<char16_t>(text[i]);
    const char32_t next = static_cast<char16_t>(text[i + 1]);
    if (isHighSurrogate(unit) && isLowSurrogate(next)) {
      result.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
      ++i;
    } else {
      result.push_back(unit);
    }
  }
  return result;
}

// The inverse of fromSystemText, and the only way a path goes back to the system.
std::wstring toSystemText(std::u32string_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF) c = kReplacement;  // no text from the system holds one
    if (c >= 0x10000) {
      result.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
      result.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      result.push_back(static_cast<wchar_t>(c));
    }
  }
  return result;
}

// The few system errors that the calls below can meet, as the C runtime's numbers; like the
// runtime, anything else counts as an invalid argument.
ErrorNumber errorNumberOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EINVAL;
  }
}

OpenResult openPath(std::u32string_view path, int flags) {
  const std::wstring systemPath = toSystemText(path);
  // Binary: no line-end translation and no end-of-file character. Other processes may still read
  // and write the file.
  const int descriptor =
      ::_wsopen(systemPath.c_str(), flags | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return {File(), errno};
  return {File(descriptor), 0};
}

HANDLE systemHandle(const File& file) { return reinterpret_cast<HANDLE>(::_get_osfhandle(file.descriptor())); }

// The runtime takes counts as unsigned int: larger requests go in pieces.
unsigned int chunkSize(std::size_t size) { return static_cast<unsigned int>(size < INT_MAX ? size : INT_MAX); }

}  // namespace

void prepareProcess() {
  // Nothing to do: a failed write returns its error number here.
}

CommandLine getCommandLine(int, char**) {
  // The runtime's argv went through the ANSI code page; the wide command line holds every
  // character as it was given.
  int count = 0;
  const windows::LocalBlock<LPWSTR> words(::CommandLineToArgvW(::GetCommandLineW(), &count));
  if (!words) throw std::bad_alloc();
  CommandLine commandLine;
  if (count > 0) commandLine.progName = app::progNameFromWord(fromSystemText(words.get()[0]));
  for (int i = 1; i < count; ++i) commandLine.args.push_back(fromSystemText(words.get()[i]));
  return commandLine;
}

std::uint32_t getRunCodePage() {
  // A process without a console has input code page 0.
  const UINT console = ::GetConsoleCP();
  return console != 0 ? console : ::GetACP();
}

ErrorNumber File::close() {
  if (descriptor_ < 0) return 0;
  // The descriptor is released even when close reports an error, so it is never retried.
  const int result = ::_close(descriptor_);
  descriptor_ = -1;
  return result == 0 ? 0 : errno;
}

OpenResult openForReading(std::u32string_view path) { return openPath(path, _O_RDONLY); }

OpenResult openForWriting(std::u32string_view path) { return openPath(path, _O_WRONLY | _O_CREAT); }

ErrorNumber getFileStatus(const File& file, FileStatus& status) {
  const HANDLE handle = systemHandle(file);
  if (handle == INVALID_HANDLE_VALUE) return errno;
  ::SetLastError(NO_ERROR);
  const DWORD type = ::GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return errorNumberOf(::GetLastError());
  // Consoles, pipes and devices such as NUL have no identity worth locking.
  if (type != FILE_TYPE_DISK) {
    status.kind = FileKind::other;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return errorNumberOf(::GetLastError());
  status.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::directory : FileKind::regular;
  status.identity = {info.dwVolumeSerialNumber,
                     (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return 0;
}

ErrorNumber truncateToZero(const File& file) { return ::_chsize(file.descriptor(), 0) == 0 ? 0 : errno; }

ReadResult readSome(const File& file, std::span<std::uint8_t> buffer) {
  const int count = ::_read(file.descriptor(), buffer.data(), chunkSize(buffer.size()));
  if (count < 0) return {0, errno};
  return {static_cast<std::size_t>(count), 0};
}

WriteResult writeAll(const File& file, std::span<const std::uint8_t> bytes) {
  WriteResult result;
  while (result.written < bytes.size()) {
    const int count = ::_write(file.descriptor(), bytes.data() + result.written, chunkSize(bytes.size() - result.written));
    if (count <= 0) {
      result.error = count < 0 ? errno : EIO;  // no progress: stop rather than spin
      break;
    }
    result.written += static_cast<std::size_t>(count);
  }
  return result;
}

std::u32string getErrorText(ErrorNumber error) {
  // The wide form of strerror: the same texts, with no code page in between.
  return fromSystemText(::_wcserror(error));
}

std::optional<std::uint8_t> systemByteOf(char32_t) { return std::nullopt; }

void writeStandardError(std::span<const std::uint8_t> bytes) {
  // Straight to the handle: the runtime's descriptor 2 is in text mode and would add a CR before
  // each LF byte, even inside a UTF-16 character.
  const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD size = chunkSize(bytes.size());
    if (!::WriteFile(handle, bytes.data(), size, &written, nullptr) || written == 0) return;
    bytes = bytes.subspan(written);
  }
}

}  // namespace platform
