// The road of one chart file: open the input, name and open the output, stream the chart through
// the conversion, close.
#pragma once

#include <string_view>

#include "run_context.hpp"

namespace app {

// Converts one chart file into its output file. Every failure passes on unchanged; one that comes
// after the output was opened leaves it closed, holding what was already passed on.
void convChartFile_(std::u32string_view argument, RunContext& run);

}  // namespace app
