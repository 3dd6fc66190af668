// Byte order of the UTF-16 and UTF-32 code units: loading and storing a unit in either order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace enc {

enum class ByteOrder { little, big };

// Reads N bytes as one unit in the given order.
template <std::size_t N>
constexpr std::uint32_t loadUnit(const std::uint8_t* bytes, ByteOrder order) {
  std::uint32_t unit = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const std::size_t index = order == ByteOrder::big ? k : N - 1 - k;
    unit = (unit << 8) | bytes[index];
  }
  return unit;
}

// Writes a unit as N bytes in the given order.
template <std::size_t N>
constexpr void storeUnit(std::uint32_t unit, std::uint8_t* bytes, ByteOrder order) {
  for (std::size_t k = 0; k < N; ++k) {
    const std::size_t index = order == ByteOrder::big ? N - 1 - k : k;
    bytes[index] = static_cast<std::uint8_t>(unit >> (8 * k));
  }
}

}  // namespace enc
