// What the command under test is expected to do where platforms legitimately differ; every
// difference between a POSIX and a Windows build lives here.
#pragma once

#include <string>
#include <string_view>

#include "target.hpp"

namespace e2e {

struct Expectations {
  // The program name of the report line: the executable's file name as it was started.
  std::string progName;
  // File names are byte strings that need not be UTF-8 (on Windows they are UTF-16).
  bool bytePaths = true;
  // A backslash separates directories; on POSIX it is a character of a file name.
  bool backslashSeparates = false;
  // Linux's /dev/full and /proc/self/mem can provoke write and read errors (a Windows build
  // meets them through Wine, which runs it on Linux).
  bool systemFaultFiles = true;
  // The kind and detail of the failure of a read of /proc/self/mem at offset 0.
  std::string readFault;
  // The kind and detail of a write that a full disk cuts short, some of its bytes written.
  std::string shortWriteOnFullDisk;
  // Permission bits bind only an unprivileged user, so a run as root drops to one for them (so
  // under Wine, which keeps a file's read-only attribute in its permission bits).
  bool permissionsNeedUnprivilegedUser = true;

  // The C library's text for an error number (given by its POSIX name's value on this host).
  std::string (*errorText)(int error) = nullptr;
  // The whole message for a directory named as input or as output.
  std::string directoryAsInput(std::string_view name) const;
  std::string directoryAsOutput(std::string_view name) const;
};

const Expectations& expected();

// "<program name>: <message>\n", the report line of a failed run.
std::string reportLine(std::string_view message);

// The text encodings that the tests ask a run for.
enum class RunEncoding { utf8, oneBytePerChar, cp1252, cp1251, cp437 };

// The options of a run in that encoding. A POSIX build takes it from the character set of the
// locale. A Windows build takes the ANSI code page, which Wine derives from the language of the
// locale (LC_ALL=C.UTF-8 gives 1252, the default of every run), or the console's code page (the
// language's OEM code page) when it has a console. Locales that the system lacks are built for
// the tests, once per process.
RunOptions inEncoding(RunEncoding encoding);

}  // namespace e2e
