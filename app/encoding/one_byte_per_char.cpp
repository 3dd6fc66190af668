// One byte per character. The plain loops below compile to vector widening/narrowing; there is no
// test to fail, so no ASCII run is needed.
#include "one_byte_per_char.hpp"

#include <algorithm>

namespace enc {

Progress OneBytePerCharEncoding::decode(std::span<const std::uint8_t> src,
                                        std::span<char32_t> dst) const {
  const std::size_t count = std::min(src.size(), dst.size());
  const std::uint8_t* s = src.data();
  char32_t* d = dst.data();
  for (std::size_t k = 0; k < count; ++k) d[k] = s[k];
  return {count, count, count < src.size() ? Stop::destinationFull : Stop::done};
}

Progress OneBytePerCharEncoding::encode(std::span<const char32_t> src,
                                        std::span<std::uint8_t> dst) const {
  const std::size_t count = std::min(src.size(), dst.size());
  const char32_t* s = src.data();
  std::uint8_t* d = dst.data();
  for (std::size_t k = 0; k < count; ++k) d[k] = static_cast<std::uint8_t>(s[k]);
  return {count, count, count < src.size() ? Stop::destinationFull : Stop::done};
}

}  // namespace enc
