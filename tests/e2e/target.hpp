// The command under test and how to run it: the built program by default, or any executable named
// by SCRATCHIFY_E2E_EXE and started through SCRATCHIFY_E2E_RUNNER (such as "wine" for a Windows
// build; SCRATCHIFY_E2E_UNPRIVILEGED_RUNNER, when set, instead for runs as an unprivileged user).
// SCRATCHIFY_E2E_PLATFORM ("posix" or "windows") picks the expectations.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

enum class Platform { posix, windows };

struct Target {
  std::string runner;  // words put in front of the executable, as the shell reads them; may be empty
  std::string unprivilegedRunner;  // the same, for a run as an unprivileged user
  std::string executable;
  Platform platform = Platform::posix;
};

const Target& target();

struct RunOptions {
  // The locale of the run; a POSIX build takes its text encoding from it.
  std::string locale = "C.UTF-8";
  std::vector<std::pair<std::string, std::string>> environment;
  // As an unprivileged user (where the tests run as root), so that permission bits bind.
  bool unprivileged = false;
  // With a terminal as standard input: a Windows program then has a console, whose code page
  // comes before the system's ANSI code page.
  bool console = false;
  // The largest file the run may write, in bytes (its file-size limit); 0 for no limit.
  unsigned long fileSizeLimit = 0;
  // Standard error a pipe whose read end is closed: nothing of it is captured.
  bool standardErrorWithoutReader = false;
  // Started through a link of this name, which is then its first word; empty for the executable.
  std::string programName;
};

struct RunResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the command with the arguments (bytes, passed unchanged) in the directory, SIGPIPE and
// SIGXFSZ at their default disposition whatever the test runner set. The captured streams are
// kept beside it, in its parent directory.
RunResult run(const fs::path& directory, const std::vector<std::string>& arguments, const RunOptions& options = {});

bool runningAsRoot();

}  // namespace e2e
