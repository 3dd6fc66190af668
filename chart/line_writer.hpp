// Main-data line writer: records back to "#" bar channel ":" slots lines.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "main_data_field.hpp"

namespace bms {

// The slot part of a line: one object per slot 0 .. rhythm-1, "00" where none; of two objects at
// one slot the later one wins; objects outside the slots are not written.
Text renderObjectSlots(std::int32_t rhythm, const ObjList& objs);

// Appends one main-data line, without its "\n".
void appendMainDataLine(Text& out, TextView bar, TextView kId, std::int32_t rhythm, std::span<const SlotObj> objs);

// The same line as ASCII bytes, when every character of it is ASCII; otherwise appends nothing and
// returns false.
bool appendAsciiMainDataLine(std::string& out, TextView bar, TextView kId, std::int32_t rhythm,
                             std::span<const SlotObj> objs);

// The line of every record, each with "\n", in reverse list order, followed by the tail.
Text convMainDataFieldsToBmsData_(const std::vector<MainDataField>& records, Text tail);

}  // namespace bms
