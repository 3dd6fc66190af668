// The expectations of each platform.
#include "expectations.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "scratch_dir.hpp"

namespace e2e {
namespace {

std::string hostErrorText(int error) { return std::strerror(error); }

// The texts of the Windows C runtime for the numbers these tests provoke.
std::string windowsErrorText(int error) {
  switch (error) {
    case ENOENT: return "No such file or directory";
    case EACCES: return "Permission denied";
    case EISDIR: return "Is a directory";
    case EINVAL: return "Invalid argument";
    case ENOSPC: return "No space left on device";
    default: return "Unknown error";
  }
}

Expectations forPosix() {
  Expectations e;
  e.progName = fs::path(target().executable).filename().string();
  e.errorText = &hostErrorText;
  e.readFault = "hardware fault (" + e.errorText(EIO) + ")";
  // The short count is taken, and the write of the rest fails.
  e.shortWriteOnFullDisk = "resource exhausted (" + e.errorText(ENOSPC) + ")";
  return e;
}

Expectations forWindows() {
  Expectations e;
  e.progName = fs::path(target().executable).filename().string();
  e.bytePaths = false;
  e.backslashSeparates = true;
  e.errorText = &windowsErrorText;
  // Wine turns Linux's EIO into ERROR_NOT_READY, which the C runtime maps to EINVAL.
  e.readFault = "invalid argument (" + e.errorText(EINVAL) + ")";
  // Wine's C runtime takes a short count from the system for a failed write, with no error number
  // behind it, which it maps to EINVAL. The bytes written stay.
  e.shortWriteOnFullDisk = "invalid argument (" + e.errorText(EINVAL) + ")";
  return e;
}

// A locale for a run: its name, and the source and character set to build it from where the
// system may lack it (an empty source: every system has it).
struct Locale {
  std::string_view name;
  std::string_view source;
  std::string_view charset;
  bool console = false;
};

Locale localeFor(RunEncoding encoding) {
  if (target().platform == Platform::windows) {
    switch (encoding) {
      case RunEncoding::utf8: return {"hi_IN.UTF-8", "hi_IN", "UTF-8"};  // a language without an ANSI code page
      case RunEncoding::oneBytePerChar: return {"ja_JP.UTF-8", "ja_JP", "UTF-8"};  // 932
      case RunEncoding::cp1252: return {"C.UTF-8", "", ""};
      case RunEncoding::cp1251: return {"ru_RU.UTF-8", "ru_RU", "UTF-8"};
      case RunEncoding::cp437: return {"C.UTF-8", "", "", true};
    }
  }
  switch (encoding) {
    case RunEncoding::utf8: return {"C.UTF-8", "", ""};
    case RunEncoding::oneBytePerChar: return {"C", "", ""};
    case RunEncoding::cp1252: return {"en_US.CP1252", "en_US", "CP1252"};
    case RunEncoding::cp1251: return {"en_US.CP1251", "en_US", "CP1251"};
    case RunEncoding::cp437: return {"en_US.IBM437", "en_US", "IBM437"};
  }
  return {"C", "", ""};
}

// The locales built so far, in one temporary directory for the whole process.
class BuiltLocales {
 public:
  const fs::path& directory() const { return directory_.path(); }

  // Builds the locale unless that was done already; says what went wrong, if anything.
  std::string build(const Locale& locale) {
    const auto [entry, isNew] = outcomes_.try_emplace(std::string(locale.name));
    if (!isNew) return entry->second;
    const std::string dir = directory().string();
    const std::string name(locale.name);
    const std::string command = "localedef -i " + std::string(locale.source) + " -f " + std::string(locale.charset) +
                                " '" + dir + "/" + name + "' >'" + dir + "/log' 2>&1; LOCPATH='" + dir +
                                "' LC_ALL=" + name + " locale charmap 2>>'" + dir + "/log' | grep -qx " +
                                std::string(locale.charset);
    if (std::system(command.c_str()) != 0) entry->second = name + ": " + scratch::readBytes(directory() / "log");
    return entry->second;
  }

 private:
  scratch::ScratchDir directory_;
  std::map<std::string, std::string> outcomes_;
};

}  // namespace

std::string Expectations::directoryAsInput(std::string_view name) const {
  // POSIX opens a directory for reading, and the program refuses it; Windows refuses the open.
  if (target().platform == Platform::windows)
    return std::string(name) + ": openFile: permission denied (" + errorText(EACCES) + ")";
  return std::string(name) + ": openFile: inappropriate type (is a directory)";
}

std::string Expectations::directoryAsOutput(std::string_view name) const {
  if (target().platform == Platform::windows)
    return std::string(name) + ": openFile: permission denied (" + errorText(EACCES) + ")";
  return std::string(name) + ": openFile: inappropriate type (" + errorText(EISDIR) + ")";
}

const Expectations& expected() {
  static const Expectations e = target().platform == Platform::windows ? forWindows() : forPosix();
  return e;
}

std::string reportLine(std::string_view message) { return expected().progName + ": " + std::string(message) + "\n"; }

RunOptions inEncoding(RunEncoding encoding) {
  const Locale locale = localeFor(encoding);
  RunOptions options;
  options.locale = locale.name;
  options.console = locale.console;
  if (locale.source.empty()) return options;
  static BuiltLocales built;
  const std::string failure = built.build(locale);
  EXPECT_EQ(failure, "") << "localedef (from the locales package) could not build a test locale";
  options.environment.emplace_back("LOCPATH", built.directory().string());
  return options;
}

}  // namespace e2e
