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
  // The run's encoding follows LC_ALL (POSIX), not the console's or the ANSI code page (Windows).
  bool codePageFromLocale = true;
  // File names are byte strings that need not be UTF-8.
  bool bytePaths = true;
  // Linux's /dev/full and /proc/self/mem can provoke write and read errors.
  bool systemFaultFiles = true;
  // Permission bits bind only an unprivileged user, so a run as root drops to one for them (on
  // Windows the read-only attribute binds everyone).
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

}  // namespace e2e
