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

  // Feeds every line that the piece ends. A piece keeps TextInput's forms: an ASCII piece holds at
  // most one "\n", as its last character; `lines` are whole lines as read.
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

  void takeChars(std::u32string_view piece);
  void takeAscii(std::string_view piece);
  void takeLines(std::string_view lines);

  bms::ChartConverter& converter_;
  PartialLine partial_;
};

}  // namespace app
