// The fixed texts of the chart format: the marker line, the lanes that the conversion takes, and the
// header prefixes and the marks that it adds.
#pragma once

#include <array>

#include "text.hpp"

namespace bms {

inline constexpr TextView mainDataFieldStartStr = U"*---------------------- MAIN DATA FIELD";
// The seven key lanes and, last, the scratch lane.
inline constexpr std::array<TextView, 8> keyChannels = {U"11", U"12", U"13", U"14",
                                                        U"15", U"18", U"19", U"16"};
inline constexpr TextView kScratchChannel = U"16";

inline constexpr TextView kTitlePrefix = U"#TITLE ";
inline constexpr TextView kTitleSuffix = U"_MOXTER ver";
inline constexpr TextView kArtistPrefix = U"#ARTIST ";
inline constexpr TextView kArtistSuffix = U" / modified to MXTR_Tool";
inline constexpr TextView kLnObjPrefix = U"#LNOBJ ";

}  // namespace bms
