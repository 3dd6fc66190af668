// Cutting a text that comes in pieces (see TextPiece) into the lines the converter takes: a line that
// runs across pieces waits, as ASCII bytes while all of it is ASCII.
#pragma once

#include <string>
#include <string_view>

#include "pipeline.hpp"
#include "text_input.hpp"

namespace app {

class LineAssembler {
 public:
  explicit LineAssembler(bms::ChartConverter& converter) : converter_(converter) {}
  LineAssembler(const LineAssembler&) = delete;
  LineAssembler& operator=(const LineAssembler&) = delete;

  // Feeds every line that the piece ends.
  void take(const TextPiece& piece);
  // Feeds the last line, when the text did not end with "\n".
  void finish();

 private:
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
    void append(std::u32string_view chars);
    void feedTo(bms::ChartConverter& converter);

   private:
    std::string ascii_;
    std::u32string chars_;
    bool wide_ = false;
  };

  void takeForm(const DecodedChars& piece);
  void takeForm(const AsciiChars& piece);
  void takeForm(const AsciiLines& piece);

  bms::ChartConverter& converter_;
  PartialLine partial_;
};

}  // namespace app
