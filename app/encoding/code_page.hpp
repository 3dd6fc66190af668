// Code page numbers that select an encoding other than a single-byte table.
#pragma once

#include <cstdint>

namespace enc {

inline constexpr std::uint32_t kUtf8CodePage = 65001;
inline constexpr std::uint32_t kUtf16LeCodePage = 1200;
inline constexpr std::uint32_t kUtf16BeCodePage = 1201;
inline constexpr std::uint32_t kUtf32LeCodePage = 12000;
inline constexpr std::uint32_t kUtf32BeCodePage = 12001;

// A number for "one byte per character" where one must be named: the code page number of ISO
// 8859-1, whose bytes are exactly the code points 00-FF. It has no table of its own, so it selects
// one byte per character like every other number outside the table.
inline constexpr std::uint32_t kOneBytePerCharCodePage = 28591;

}  // namespace enc
