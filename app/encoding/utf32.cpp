// UTF-32 decoding and encoding.
#include "utf32.hpp"

#include <algorithm>

namespace enc {

// Only whole 4-byte units are decoded. read counts bytes, 4 per character, and written counts
// characters.
Progress Utf32Encoding::decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const {
  const std::size_t whole = src.size() / 4;
  const std::size_t count = std::min(whole, dst.size());
  for (std::size_t k = 0; k < count; ++k) {
    const char32_t c = loadUnit<4>(src.data() + 4 * k, order_);
    if (!isUnicodeScalar(c)) return {4 * k, k, Stop::invalid};
    dst[k] = c;
  }
  // The unit that did not fit is still checked, so an invalid value wins over destinationFull.
  if (count < whole) {
    const char32_t next = loadUnit<4>(src.data() + 4 * count, order_);
    return {4 * count, count, isUnicodeScalar(next) ? Stop::destinationFull : Stop::invalid};
  }
  // For example, 10 bytes with room to spare: whole = 2, 8 bytes are read, and the 2 left over
  // give shortSource.
  return {4 * count, count, src.size() == 4 * count ? Stop::done : Stop::shortSource};
}

Progress Utf32Encoding::encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const {
  // The division floors, so a 7-byte destination holds one character.
  const std::size_t count = std::min(src.size(), dst.size() / 4);
  for (std::size_t k = 0; k < count; ++k) {
    if (!isUnicodeScalar(src[k])) return {k, 4 * k, Stop::invalid};
    storeUnit<4>(src[k], dst.data() + 4 * k, order_);
  }
  if (count < src.size()) {
    return {count, 4 * count, isUnicodeScalar(src[count]) ? Stop::destinationFull : Stop::invalid};
  }
  return {count, 4 * count, Stop::done};
}

}  // namespace enc
