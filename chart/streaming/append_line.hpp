// Appending main-data lines for the streaming converter: "#" bar channel ":" and one object a slot.
#pragma once

#include <span>
#include <string>

#include "main_data_field.hpp"

namespace bms {

// Appends one main-data line, without its "\n": one object for every slot 0 .. rhythm-1, "00" where
// none; of two objects at one slot the later one wins; objects outside the slots are not written.
void appendMainDataLine(Text& out, TextView bar, TextView kId, std::int32_t rhythm, std::span<const SlotObj> objs);

// The same line as ASCII bytes, when every character of it is ASCII; otherwise appends nothing and
// returns false.
bool appendAsciiMainDataLine(std::string& out, TextView bar, TextView kId, std::int32_t rhythm,
                             std::span<const SlotObj> objs);

}  // namespace bms
