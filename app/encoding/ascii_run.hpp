// The ASCII fast path shared by the encodings whose bytes 00-7F are U+0000-U+007F: a run of ASCII is
// found a block at a time and copied whole, instead of character by character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_scan.hpp"

namespace enc {

// Decodes the ASCII bytes at the front of src (at most n of them) into dst; returns how many.
inline std::size_t decodeAsciiRun(const std::uint8_t* __restrict src, std::size_t n, char32_t* __restrict dst) {
  const std::size_t run = scan::asciiPrefix(src, n);
  for (std::size_t i = 0; i < run; ++i) dst[i] = src[i];
  return run;
}

// Encodes the ASCII characters at the front of src (at most n of them) into dst; returns how many.
inline std::size_t encodeAsciiRun(const char32_t* src, std::size_t n, std::uint8_t* dst) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    char32_t any = 0;
    for (std::size_t k = 0; k < 8; ++k) any |= src[i + k];
    if (any >= 0x80) break;
    for (std::size_t k = 0; k < 8; ++k) dst[i + k] = static_cast<std::uint8_t>(src[i + k]);
  }
  for (; i < n && src[i] < 0x80; ++i) dst[i] = static_cast<std::uint8_t>(src[i]);
  return i;
}

}  // namespace enc
