// The expectations of each platform.
#include "expectations.hpp"

#include <cerrno>
#include <cstring>

namespace e2e {
namespace {

std::string hostErrorText(int error) { return std::strerror(error); }

// The texts of the Windows C runtime for the numbers these tests provoke.
std::string windowsErrorText(int error) {
  switch (error) {
    case ENOENT: return "No such file or directory";
    case EACCES: return "Permission denied";
    case EISDIR: return "Is a directory";
    default: return "Unknown error";
  }
}

Expectations forPosix() {
  Expectations e;
  e.progName = fs::path(target().executable).filename().string();
  e.errorText = &hostErrorText;
  return e;
}

Expectations forWindows() {
  Expectations e;
  e.progName = fs::path(target().executable).filename().string();
  e.codePageFromLocale = false;
  e.bytePaths = false;
  e.systemFaultFiles = false;
  e.permissionsNeedUnprivilegedUser = false;
  e.errorText = &windowsErrorText;
  return e;
}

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

}  // namespace e2e
