// Matching the streaming converter's lines, of code points or of ASCII bytes: against the fixed
// texts, and as a main-data line, its parts as views into the line and its objects in order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "byte_scan.hpp"
#include "main_data_field.hpp"

namespace bms {

// The code point of a character of a text of ASCII bytes or of a text of code points.
constexpr char32_t codePointOf(char c) { return static_cast<unsigned char>(c); }
constexpr char32_t codePointOf(char32_t c) { return c; }

// The same tests on a text of either kind against a text of code points.
template <typename Char>
bool startsWithText(std::basic_string_view<Char> text, TextView prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (codePointOf(text[i]) != prefix[i]) return false;
  return true;
}
template <typename Char>
bool equalsText(std::basic_string_view<Char> text, TextView other) {
  return text.size() == other.size() && startsWithText(text, other);
}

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

// The parts of the line when it fits: "#", three characters, two characters, ":" and an object text
// without carriage return, optionally followed by one carriage return that ends the line.
template <typename Char>
std::optional<LineParts<Char>> matchLine(std::basic_string_view<Char> line) {
  if (line.size() < 7 || line[0] != Char('#') || line[6] != Char(':')) return std::nullopt;
  std::basic_string_view<Char> objectText = line.substr(7);
  // A carriage return may end the line (what is left of a CR LF pair); anywhere else it does not fit.
  if (!objectText.empty() && objectText.back() == Char('\r')) objectText.remove_suffix(1);
  // Not the view's find, which goes a character at a time over every key-lane line.
  if constexpr (sizeof(Char) == 1) {
    if (scan::findByte(objectText.data(), objectText.size(), '\r') != nullptr) return std::nullopt;
  } else {
    if (std::find(objectText.begin(), objectText.end(), Char('\r')) != objectText.end()) return std::nullopt;
  }
  return LineParts<Char>{line.substr(1, 3), line.substr(4, 2), objectText};
}

}  // namespace bms
