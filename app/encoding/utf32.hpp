// UTF-32 in either byte order: one 4-byte unit per character; surrogates and values above
// U+10FFFF are neither decoded nor encoded.
#pragma once

#include "byte_order.hpp"
#include "text_encoding.hpp"

namespace enc {

class Utf32Encoding final : public TextEncoding {
 public:
  explicit constexpr Utf32Encoding(ByteOrder order) : order_(order) {}

  Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const override;
  Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const override;

 private:
  ByteOrder order_;
};

}  // namespace enc
