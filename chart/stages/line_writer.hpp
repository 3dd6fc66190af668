// Main-data line writer: records back to "#" bar channel ":" slots lines.
#pragma once

#include <vector>

#include "main_data_field.hpp"

namespace bms {

// The slot part of a line: one object per slot 0 .. rhythm-1, "00" where none; of two objects at
// one slot the later one wins; objects outside the slots are not written.
Text renderObjectSlots(std::int32_t rhythm, const ObjList& objs);

// The line of every record, each with "\n", in reverse list order, followed by the tail.
Text convMainDataFieldsToBmsData_(const std::vector<MainDataField>& records, Text tail);

}  // namespace bms
