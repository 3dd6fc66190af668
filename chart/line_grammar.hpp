// The main-data line: "#", bar (3), channel (2), ":", object text; and the reader over a text of such lines.
#pragma once

#include <optional>
#include <vector>

#include "main_data_field.hpp"

namespace bms {

// Calls f(slot index, object) for every piece of the object text that is not "00", in order; an odd
// last character is a piece of its own, at the index equal to the rhythm.
template <typename F>
void forEachObject(TextView objectText, F&& f) {
  const std::size_t pairs = objectText.size() / 2;
  const char32_t* p = objectText.data();
  for (std::size_t i = 0; i < pairs; ++i, p += 2)
    if (p[0] != U'0' || p[1] != U'0') f(static_cast<std::int32_t>(i), ObjId(p[0], p[1]));
  if (objectText.size() % 2 != 0) f(static_cast<std::int32_t>(pairs), ObjId(objectText.back()));
}

// Object text → (slot index, object) pairs, "00" left out; an odd last character is kept at index rhythm.
ObjList splitObjects(TextView objectText);

// The parts of a line that fits the grammar, as views into the line.
struct MainDataLineParts {
  TextView bar;
  TextView kId;
  TextView objectText;
  std::int32_t rhythm() const { return static_cast<std::int32_t>(objectText.size() / 2); }
};

// The parts of the line when it fits (see mainDataLine).
std::optional<MainDataLineParts> matchMainDataLine(TextView line);

// One line (without its "\n"). It fits when it is "#", three characters, two characters, ":" and an
// object text without carriage return, optionally followed by one carriage return that ends the line.
std::optional<MainDataField> mainDataLine(TextView line);

// The records of the lines that fit, in order; lines that do not fit are passed over.
std::vector<MainDataField> mainDataLines(const std::vector<Text>& lines);

// The records of a text of main-data lines (split at "\n"), in reading order.
std::vector<MainDataField> getMainDataField(TextView text);

}  // namespace bms
