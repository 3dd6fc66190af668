// One chart file's road. Only the current line and the buffers of the two files are held: the
// conversion takes the input line by line and hands its result lines straight to the output.
#include "driver.hpp"

#include <optional>
#include <string_view>

#include "line_assembler.hpp"
#include "out_file_path.hpp"
#include "pipeline.hpp"
#include "text_input.hpp"
#include "text_output.hpp"

namespace app {
namespace {

// Feeds the text's lines, cut at every "\n"; a last line without "\n" is fed at the end.
void feedLines(TextInput& input, bms::ChartConverter& converter) {
  LineAssembler lines(converter);
  while (const std::optional<TextPiece> piece = input.readLines()) lines.take(*piece);
  lines.finish();
}

}  // namespace

void convChartFile_(std::u32string_view argument, RunContext& run) {
  TextInput input(argument, run.encoding(), run.locks());
  TextOutput output(getOutFilePath_(argument), run.encoding(), run.locks());
  bms::ChartConverter converter(output);
  try {
    feedLines(input, converter);
    converter.finish();
  } catch (...) {
    output.abandon();  // may raise a failure of its own that came first
    throw;
  }
  output.close();
}

}  // namespace app
