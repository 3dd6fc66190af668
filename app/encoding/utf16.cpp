// UTF-16 decoding and encoding: one 2-byte unit per character, a surrogate pair above U+FFFF.
#include "utf16.hpp"

namespace enc {
namespace {

constexpr bool isHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// The source's completeness and validity are checked before destination room, so a broken unit is
// reported even when dst is full. A high surrogate needs its low partner in the next 2 bytes.
Progress Utf16Encoding::decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const {
  const std::uint8_t* s = src.data();
  const std::size_t n = src.size();
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < n) {
    // A trailing odd byte is left unread for the caller to put in front of the next piece.
    if (n - i < 2) return {i, o, Stop::shortSource};
    const std::uint32_t unit = loadUnit<2>(s + i, order_);
    char32_t c = unit;
    std::size_t length = 2;
    if (isHighSurrogate(unit)) {
      // A pair cut between two pieces is left whole for the next call.
      if (n - i < 4) return {i, o, Stop::shortSource};
      const std::uint32_t second = loadUnit<2>(s + i + 2, order_);
      if (!isLowSurrogate(second)) return {i, o, Stop::invalid};
      // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((unit - 0xD800) << 10) + (second - 0xDC00);
      length = 4;
    } else if (isLowSurrogate(unit)) {
      // A low surrogate without a high one before it is undecodable.
      return {i, o, Stop::invalid};
    }
    if (o == dst.size()) return {i, o, Stop::destinationFull};
    dst[o++] = c;
    i += length;
  }
  return {i, o, Stop::done};
}

Progress Utf16Encoding::encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const {
  std::uint8_t* d = dst.data();
  const std::size_t m = dst.size();
  std::size_t o = 0;
  for (std::size_t i = 0; i < src.size(); ++i) {
    const char32_t c = src[i];
    if (!isUnicodeScalar(c)) return {i, o, Stop::invalid};
    if (c < 0x10000) {
      // o never exceeds m, so m - o cannot wrap.
      if (m - o < 2) return {i, o, Stop::destinationFull};
      storeUnit<2>(c, d + o, order_);
      o += 2;
    } else {
      if (m - o < 4) return {i, o, Stop::destinationFull};
      // For example, U+1F600: 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives
      // DE00.
      storeUnit<2>(0xD800 + ((c - 0x10000) >> 10), d + o, order_);
      storeUnit<2>(0xDC00 + ((c - 0x10000) & 0x3FF), d + o + 2, order_);
      o += 4;
    }
  }
  return {src.size(), o, Stop::done};
}

}  // namespace enc
