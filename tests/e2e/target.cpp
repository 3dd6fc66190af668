// Running the command under test through the shell, with its streams and status captured in files.
#include "target.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

std::string environmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

// One shell word that stands for exactly these bytes.
std::string quote(std::string_view word) {
  std::string quoted(1, '\'');
  for (char c : word) {
    if (c == '\'')
      quoted.append("'\\''");
    else
      quoted.push_back(c);
  }
  quoted.push_back('\'');
  return quoted;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The write end of a pipe whose read end is closed, at the lowest free descriptor from 3 on: the
// shell names only descriptors up to 9 in a redirection.
int openPipeWithoutReader() {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  ::close(ends[0]);
  const int low = ::fcntl(ends[1], F_DUPFD, 3);  // inherited, unlike the test's own descriptors
  ::close(ends[1]);
  return low;
}

}  // namespace

const Target& target() {
  static const Target configured = [] {
    Target t;
    t.runner = environmentOr("SCRATCHIFY_E2E_RUNNER", "");
    t.unprivilegedRunner = environmentOr("SCRATCHIFY_E2E_UNPRIVILEGED_RUNNER", t.runner);
    t.executable = environmentOr("SCRATCHIFY_E2E_EXE", SCRATCHIFY_E2E_DEFAULT_EXE);
    const std::string platform =
        environmentOr("SCRATCHIFY_E2E_PLATFORM", fs::path(t.executable).extension() == ".exe" ? "windows" : "posix");
    t.platform = platform == "windows" ? Platform::windows : Platform::posix;
    return t;
  }();
  return configured;
}

bool runningAsRoot() { return std::system("test \"$(id -u)\" -eq 0") == 0; }

RunResult run(const fs::path& directory, const std::vector<std::string>& arguments, const RunOptions& options) {
  const fs::path captured = directory.parent_path();
  // Built by appending: GCC 12 warns wrongly (-Wrestrict) on some chains of string + string.
  std::string command = "cd ";
  const auto add = [&command](std::string_view text) { command.append(text); };
  add(quote(directory.string()));
  add(" && env --default-signal=PIPE,XFSZ LC_ALL=");
  add(quote(options.locale));
  for (const auto& [name, value] : options.environment) {
    add(" ");
    add(name);
    add("=");
    add(quote(value));
  }
  if (options.fileSizeLimit != 0) {
    add(" prlimit --fsize=");
    add(std::to_string(options.fileSizeLimit));
  }
  std::string executable = target().executable;
  std::string runner = target().runner;
  if (options.unprivileged && runningAsRoot()) {
    // The build tree may lie where that user cannot reach: run a copy that it can.
    const fs::path copy = captured / "bin" / fs::path(executable).filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(executable, copy, fs::copy_options::overwrite_existing);
    fs::permissions(captured, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    executable = copy.string();
    add(" setpriv --reuid=65534 --regid=65534 --clear-groups");
    runner = target().unprivilegedRunner;
  }
  if (!options.programName.empty()) {
    const fs::path link = captured / "bin" / options.programName;
    fs::create_directories(link.parent_path());
    fs::remove(link);
    fs::create_symlink(executable, link);
    executable = link.string();
  }
  if (!runner.empty()) {
    add(" ");
    add(runner);
  }
  add(" ");
  add(quote(executable));
  for (const std::string& argument : arguments) {
    add(" ");
    add(quote(argument));
  }
  const int errorPipe = options.standardErrorWithoutReader ? openPipeWithoutReader() : -1;
  if (options.standardErrorWithoutReader) {
    EXPECT_TRUE(errorPipe >= 3 && errorPipe <= 9) << errorPipe;
  }
  std::string streams = " >";
  streams.append(quote((captured / "stdout").string()));
  if (errorPipe >= 0)
    streams.append(" 2>&").append(std::to_string(errorPipe));
  else
    streams.append(" 2>").append(quote((captured / "stderr").string()));
  std::string script;
  if (options.console) {
    // script(1) runs the command on a new terminal; only the program's own streams are kept.
    command.append(streams);
    script.append("SHELL=/bin/sh script -qec ").append(quote(command)).append(" /dev/null </dev/null >/dev/null 2>&1");
  } else {
    script.append("(").append(command).append(") </dev/null").append(streams);
  }
  script.append("; echo $? >").append(quote((captured / "status").string()));
  EXPECT_EQ(std::system(script.c_str()), 0) << script;
  if (errorPipe >= 0) ::close(errorPipe);

  RunResult result;
  result.out = readFile(captured / "stdout");
  if (errorPipe < 0) result.err = readFile(captured / "stderr");
  const std::string status = readFile(captured / "status");
  result.status = status.empty() ? -1 : std::atoi(status.c_str());
  return result;
}

}  // namespace e2e
