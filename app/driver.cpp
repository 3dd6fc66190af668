// One chart file's road. Only the current line and the buffers of the two files are held: the
// conversion takes the input line by line and hands its result lines straight to the output.
#include "driver.hpp"

#include <string>

#include "out_file_path.hpp"
#include "pipeline.hpp"
#include "text_input.hpp"
#include "text_output.hpp"

namespace app {
namespace {

// Feeds the text's lines, cut at every "\n"; a last line without "\n" is fed at the end.
void feedLines(TextInput& input, bms::ChartConverter& converter) {
  std::u32string partial;  // a line that the pieces so far have not ended
  for (std::u32string_view piece = input.read(); !piece.empty(); piece = input.read()) {
    for (std::size_t end = piece.find(U'\n'); end != std::u32string_view::npos; end = piece.find(U'\n')) {
      if (partial.empty()) {
        converter.feedLine(piece.substr(0, end));
      } else {
        partial.append(piece.substr(0, end));
        converter.feedLine(partial);
        partial.clear();
      }
      piece.remove_prefix(end + 1);
    }
    partial.append(piece);
  }
  if (!partial.empty()) converter.feedLine(partial);
}

}  // namespace

void convChartFile_(std::u32string_view argument, RunContext& run) {
  TextInput input(argument, run.encoding(), run.locks());
  TextOutput output(getOutFilePath_(argument), run.encoding(), run.locks());
  bms::ChartConverter converter(output);
  feedLines(input, converter);
  converter.finish();
  output.close();
}

}  // namespace app
