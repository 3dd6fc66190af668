// UTF-16 in either byte order: well-formed only, so a lone surrogate is undecodable and a
// surrogate code point is unencodable.
#pragma once

#include "byte_order.hpp"
#include "text_encoding.hpp"

namespace enc {

class Utf16Encoding final : public TextEncoding {
 public:
  explicit constexpr Utf16Encoding(ByteOrder order) : order_(order) {}

  Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const override;
  Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const override;

 private:
  ByteOrder order_;
};

}  // namespace enc
