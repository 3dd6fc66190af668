// The main-data line: "#", bar (3), channel (2), ":", object text; and the reader over a text of such lines.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "main_data_field.hpp"

namespace bms {

// Calls f(slot index, object) for every piece of the object text that is not "00", in order; an odd
// last character is a piece of its own, at the index equal to the rhythm.
template <typename Char, typename F>
void forEachObject(std::basic_string_view<Char> objectText, F&& f) {
  const std::size_t pairs = objectText.size() / 2;
  const Char* p = objectText.data();
  for (std::size_t i = 0; i < pairs; ++i, p += 2)
    if (p[0] != Char('0') || p[1] != Char('0'))
      f(static_cast<std::int32_t>(i), ObjId(codePointOf(p[0]), codePointOf(p[1])));
  if (objectText.size() % 2 != 0) f(static_cast<std::int32_t>(pairs), ObjId(codePointOf(objectText.back())));
}

// Object text → (slot index, object) pairs, "00" left out; an odd last character is kept at index rhythm.
ObjList splitObjects(TextView objectText);

// The rhythm of an object text of this many characters: half of them, the remainder dropped. Exact
// for every length: a line can hold more slots than a 32-bit rhythm can count.
constexpr std::int64_t rhythmOf(std::size_t objectChars) { return static_cast<std::int64_t>(objectChars / 2); }

// The parts of a line that fits the grammar, as views into the line (of code points, or of ASCII
// bytes: see ChartConverter::feedAsciiLine).
template <typename Char>
struct LineParts {
  std::basic_string_view<Char> bar;
  std::basic_string_view<Char> kId;
  std::basic_string_view<Char> objectText;
  std::int64_t rhythm() const { return rhythmOf(objectText.size()); }
};
using MainDataLineParts = LineParts<char32_t>;

// The parts of the line when it fits (see mainDataLine).
template <typename Char>
std::optional<LineParts<Char>> matchLine(std::basic_string_view<Char> line) {
  if (line.size() < 7 || line[0] != Char('#') || line[6] != Char(':')) return std::nullopt;
  std::basic_string_view<Char> objectText = line.substr(7);
  // A carriage return may end the line (what is left of a CR LF pair); anywhere else it does not fit.
  if (!objectText.empty() && objectText.back() == Char('\r')) objectText.remove_suffix(1);
  // Not the view's find, which goes a character at a time over every key-lane line.
  if constexpr (sizeof(Char) == 1) {
    if (findByte(objectText.data(), objectText.size(), '\r') != nullptr) return std::nullopt;
  } else {
    if (std::find(objectText.begin(), objectText.end(), Char('\r')) != objectText.end()) return std::nullopt;
  }
  return LineParts<Char>{line.substr(1, 3), line.substr(4, 2), objectText};
}

inline std::optional<MainDataLineParts> matchMainDataLine(TextView line) { return matchLine(line); }

// One line (without its "\n"). It fits when it is "#", three characters, two characters, ":" and an
// object text without carriage return, optionally followed by one carriage return that ends the line.
std::optional<MainDataField> mainDataLine(TextView line);

// The records of the lines that fit, in order; lines that do not fit are passed over.
std::vector<MainDataField> mainDataLines(const std::vector<Text>& lines);

// The records of a text of main-data lines (split at "\n"), in reading order.
std::vector<MainDataField> getMainDataField(TextView text);

}  // namespace bms
