// One chart file's road. Only the current line and the buffers of the two files are held: the
// conversion takes the input line by line and hands its result lines straight to the output.
#include "driver.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "out_file_path.hpp"
#include "text.hpp"
#include "pipeline.hpp"
#include "text_input.hpp"
#include "text_output.hpp"

namespace app {
namespace {

// A line that the pieces so far have not ended: ASCII bytes while every piece of it is ASCII.
class PartialLine {
 public:
  bool empty() const { return ascii_.empty() && chars_.empty(); }
  void append(std::string_view ascii) {
    if (wide_)
      chars_.append(ascii.begin(), ascii.end());
    else
      ascii_.append(ascii);
  }
  void append(std::u32string_view chars) {
    // Such as a CR held back at the end of the file: a long line of ASCII is not widened for it.
    if (!wide_ && std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c < 0x80; })) {
      for (const char32_t c : chars) ascii_ += static_cast<char>(c);
      return;
    }
    if (!wide_) {
      chars_.assign(ascii_.begin(), ascii_.end());
      ascii_.clear();
      wide_ = true;
    }
    chars_.append(chars);
  }
  void feedTo(bms::ChartConverter& converter) {
    if (wide_)
      converter.feedLine(chars_);
    else
      converter.feedAsciiLine(ascii_);
    ascii_.clear();
    chars_.clear();
    wide_ = false;
  }

 private:
  std::string ascii_;
  std::u32string chars_;
  bool wide_ = false;
};

// Feeds the lines that the piece ends; what follows the last "\n" waits in `partial`.
void feedPiece(std::u32string_view piece, PartialLine& partial, bms::ChartConverter& converter) {
  const char32_t* begin = piece.data();
  const char32_t* const end = begin + piece.size();
  // std::find rather than find on the view: the view's find goes a character at a time, and this
  // scan passes over every character it is given (604 → 550 ms on a 100 MB chart, all decoded).
  for (const char32_t* lf = std::find(begin, end, U'\n'); lf != end; lf = std::find(begin, end, U'\n')) {
    const std::u32string_view line(begin, static_cast<std::size_t>(lf - begin));
    if (partial.empty()) {
      converter.feedLine(line);
    } else {
      partial.append(line);
      partial.feedTo(converter);
    }
    begin = lf + 1;
  }
  if (begin != end) partial.append(std::u32string_view(begin, static_cast<std::size_t>(end - begin)));
}

// An ASCII piece holds at most one "\n", as its last character (see TextInput::readPiece).
void feedAsciiPiece(std::string_view piece, PartialLine& partial, bms::ChartConverter& converter) {
  if (piece.back() != '\n') {
    partial.append(piece);
  } else if (partial.empty()) {
    converter.feedAsciiLine(piece.substr(0, piece.size() - 1));
  } else {
    partial.append(piece.substr(0, piece.size() - 1));
    partial.feedTo(converter);
  }
}

// Whole lines as read: each ends in an LF, with the CR of a CR LF pair in front of it.
void feedAsciiLines(std::string_view lines, PartialLine& partial, bms::ChartConverter& converter) {
  const char* begin = lines.data();
  const char* const end = begin + lines.size();
  while (begin != end) {
    const char* const lf = bms::findByte(begin, static_cast<std::size_t>(end - begin), '\n');
    const std::size_t size = static_cast<std::size_t>(lf - begin) - (lf != begin && lf[-1] == '\r');
    if (partial.empty()) {
      converter.feedAsciiLine(std::string_view(begin, size));
    } else {
      partial.append(std::string_view(begin, size));
      partial.feedTo(converter);
    }
    begin = lf + 1;
  }
}

// Feeds the text's lines, cut at every "\n"; a last line without "\n" is fed at the end.
void feedLines(TextInput& input, bms::ChartConverter& converter) {
  PartialLine partial;
  for (TextPiece piece = input.readLines(); !piece.empty(); piece = input.readLines()) {
    if (!piece.lines.empty())
      feedAsciiLines(piece.lines, partial, converter);
    else if (!piece.ascii.empty())
      feedAsciiPiece(piece.ascii, partial, converter);
    else
      feedPiece(piece.chars, partial, converter);
  }
  if (!partial.empty()) partial.feedTo(converter);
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
