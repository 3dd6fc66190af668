// UTF-8 decoding and encoding, with a fast path for runs of ASCII.
#include "utf8.hpp"

#include <algorithm>

#include "ascii_run.hpp"

namespace enc {

Progress Utf8Encoding::decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const {
  const std::uint8_t* s = src.data();
  char32_t* d = dst.data();
  const std::size_t n = src.size();
  const std::size_t m = dst.size();
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < n) {
    const std::uint8_t lead = s[i];
    if (lead < 0x80) {
      if (o == m) return {i, o, Stop::destinationFull};
      const std::size_t run = decodeAsciiRun(s + i, std::min(n - i, m - o), d + o);
      i += run;
      o += run;
      continue;
    }
    // The ranges of the second byte that keep a sequence well-formed: they exclude overlong
    // forms (after E0, F0), encoded surrogates (after ED) and values above U+10FFFF (after F4).
    std::size_t length;
    char32_t c;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0xC2) {
      return {i, o, Stop::invalid};  // a continuation byte, or the lead of an overlong pair
    } else if (lead < 0xE0) {
      length = 2;
      c = lead & 0x1Fu;
    } else if (lead < 0xF0) {
      length = 3;
      c = lead & 0x0Fu;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead < 0xF5) {
      length = 4;
      c = lead & 0x07u;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return {i, o, Stop::invalid};
    }
    for (std::size_t k = 1; k < length; ++k) {
      if (i + k == n) return {i, o, Stop::shortSource};
      const std::uint8_t next = s[i + k];
      if (next < low || next > high) return {i, o, Stop::invalid};
      low = 0x80;
      high = 0xBF;
      c = (c << 6) | (next & 0x3Fu);
    }
    if (o == m) return {i, o, Stop::destinationFull};
    d[o++] = c;
    i += length;
  }
  return {i, o, Stop::done};
}

Progress Utf8Encoding::encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const {
  const char32_t* s = src.data();
  std::uint8_t* d = dst.data();
  const std::size_t n = src.size();
  const std::size_t m = dst.size();
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < n) {
    const char32_t c = s[i];
    if (c < 0x80) {
      if (o == m) return {i, o, Stop::destinationFull};
      const std::size_t run = encodeAsciiRun(s + i, std::min(n - i, m - o), d + o);
      i += run;
      o += run;
      continue;
    }
    if (!isUnicodeScalar(c)) return {i, o, Stop::invalid};
    const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (m - o < length) return {i, o, Stop::destinationFull};
    // Six bits per continuation byte from the end; the lead byte takes the rest behind its mark.
    static constexpr std::uint8_t kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0};
    char32_t rest = c;
    for (std::size_t k = length - 1; k > 0; --k) {
      d[o + k] = static_cast<std::uint8_t>(0x80 | (rest & 0x3F));
      rest >>= 6;
    }
    d[o] = static_cast<std::uint8_t>(kLeadMark[length] | rest);
    o += length;
    ++i;
  }
  return {i, o, Stop::done};
}

}  // namespace enc
