// The program entry: every argument is one chart file, converted in order; the first failure ends
// the run with its report line and exit status 1.
#include <new>
#include <string>
#include <utility>

#include "driver.hpp"
#include "failure.hpp"
#include "platform/platform.hpp"
#include "report.hpp"

int main(int argc, char** argv) {
  platform::prepareProcess();
  app::RunContext run(&platform::getRunCodePage);
  std::u32string progName;
  try {
    platform::CommandLine commandLine = platform::getCommandLine(argc, argv);
    progName = std::move(commandLine.progName);
    for (const std::u32string& argument : commandLine.args) app::convChartFile_(argument, run);
    return 0;
  } catch (const bms::Failure& failure) {
    app::reportFailure(progName, failure.message(), run.encoding());
  } catch (const std::bad_alloc&) {
    // Unwinding has given back what the conversion held; the report itself allocates nothing.
    app::reportFailure(progName, U"out of memory", run.encoding());
  }
  return 1;
}
