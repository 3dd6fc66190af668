// Chart queries offered beside the conversion: note counts per lane, the TOTAL value, the title.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "text.hpp"

namespace bms {

inline constexpr TextView kTotalPrefix = U"#TOTAL ";

// Notes per lane in the order 11, 12, 13, 14, 15, 18, 19, 16; long-note channels (5x) count half.
std::array<std::int32_t, 8> getCntObjKeys(TextView chart);

// The integer of the first "#TOTAL " line; fails when it is no integer.
std::int32_t getTotalValue(TextView chart);

// The text of the first "#TITLE " line, or the empty text.
Text getMusicTitle(TextView chart);

// The first of the lines that begins with the prefix, whole, or the empty text when none does.
Text getMusicTitle_(const std::vector<Text>& lines, TextView prefix);

}  // namespace bms
