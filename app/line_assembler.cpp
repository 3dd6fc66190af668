// Cutting a text that comes in pieces into lines.
#include "line_assembler.hpp"

#include <algorithm>
#include <variant>

#include "byte_scan.hpp"

namespace app {

// Such as a CR held back at the end of the file: a long line of ASCII is not widened for it.
void LineAssembler::PartialLine::append(std::u32string_view chars) {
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

void LineAssembler::PartialLine::feedTo(bms::ChartConverter& converter) {
  if (wide_)
    converter.feedLine(chars_);
  else
    converter.feedAsciiLine(ascii_);
  ascii_.clear();
  chars_.clear();
  wide_ = false;
}

void LineAssembler::take(const TextPiece& piece) {
  std::visit([this](const auto& form) { takeForm(form); }, piece);
}

void LineAssembler::finish() {
  if (!partial_.empty()) partial_.feedTo(converter_);
}

// Feeds the lines that the piece ends; what follows the last "\n" waits in `partial_`.
void LineAssembler::takeForm(const DecodedChars& piece) {
  const char32_t* begin = piece.chars.data();
  const char32_t* const end = begin + piece.chars.size();
  // std::find rather than find on the view, which goes a character at a time: this scan passes over
  // every character it is given.
  for (const char32_t* lf = std::find(begin, end, U'\n'); lf != end; lf = std::find(begin, end, U'\n')) {
    const std::u32string_view line(begin, static_cast<std::size_t>(lf - begin));
    if (partial_.empty()) {
      converter_.feedLine(line);
    } else {
      partial_.append(line);
      partial_.feedTo(converter_);
    }
    begin = lf + 1;
  }
  if (begin != end) partial_.append(std::u32string_view(begin, static_cast<std::size_t>(end - begin)));
}

// The piece holds at most one "\n", as its last character.
void LineAssembler::takeForm(const AsciiChars& ascii) {
  const std::string_view piece = ascii.bytes;
  if (piece.back() != '\n') {
    partial_.append(piece);
  } else if (partial_.empty()) {
    converter_.feedAsciiLine(piece.substr(0, piece.size() - 1));
  } else {
    partial_.append(piece.substr(0, piece.size() - 1));
    partial_.feedTo(converter_);
  }
}

// Whole lines as read: each ends in an LF, with the CR of a CR LF pair in front of it.
void LineAssembler::takeForm(const AsciiLines& lines) {
  const char* begin = lines.bytes.data();
  const char* const end = begin + lines.bytes.size();
  while (begin != end) {
    const char* const lf = scan::findByte(begin, static_cast<std::size_t>(end - begin), '\n');
    const std::size_t size = static_cast<std::size_t>(lf - begin) - (lf != begin && lf[-1] == '\r');
    if (partial_.empty()) {
      converter_.feedAsciiLine(std::string_view(begin, size));
    } else {
      partial_.append(std::string_view(begin, size));
      partial_.feedTo(converter_);
    }
    begin = lf + 1;
  }
}

}  // namespace app
