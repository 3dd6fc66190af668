// The main-data line: "#", bar (3), channel (2), ":", object text; and the reader over a text of such lines.
#pragma once

#include <optional>
#include <vector>

#include "main_data_field.hpp"

namespace bms {

// Object text → (slot index, object) pairs: consecutive pieces of two characters numbered from 0,
// "00" left out; an odd last character is a piece of its own, at the index equal to the rhythm.
ObjList splitObjects(TextView objectText);

// One line (without its "\n"). It fits when it is "#", three characters, two characters, ":" and an
// object text without carriage return, optionally followed by one carriage return that ends the line.
// Fails when the line has more than 2147483647 slots.
std::optional<MainDataField> mainDataLine(TextView line);

// The records of the lines that fit, in order; lines that do not fit are passed over.
std::vector<MainDataField> mainDataLines(const std::vector<Text>& lines);

// The records of a text of main-data lines (split at "\n"), in reading order.
std::vector<MainDataField> getMainDataField(TextView text);

}  // namespace bms
