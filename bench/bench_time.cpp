// Runs one command and prints its wall time in seconds and its peak resident memory in KiB, taken
// from the child's own resource usage, so the shell that calls this adds nothing to either.
//
//   bench_time [--stdout FILE] -- COMMAND [ARGS...]
//
// Prints "SECONDS KIB" on standard output; the command's standard output goes to FILE (created or
// emptied) when given, else to /dev/null. Exits with the command's status (1 when it died of a signal).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* out = "/dev/null";
  int k = 1;
  if (k + 1 < argc && std::strcmp(argv[k], "--stdout") == 0) {
    out = argv[k + 1];
    k += 2;
  }
  if (k >= argc || std::strcmp(argv[k], "--") != 0 || k + 1 >= argc) {
    std::fputs("usage: bench_time [--stdout FILE] -- COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  char** command = argv + k + 1;
  // Opened before the clock starts: only the command is timed.
  const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::perror(out);
    return 2;
  }
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    dup2(fd, STDOUT_FILENO);
    execvp(command[0], command);
    std::perror(command[0]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("wait4");
    return 2;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  close(fd);
  std::printf("%.6f %ld\n", took.count(), usage.ru_maxrss);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 1;
}
