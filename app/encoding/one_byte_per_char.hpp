// One byte per character: every byte is the code point of the same number, and every character is
// written as the low 8 bits of its code point. Neither direction ever fails, so bytes of any
// encoding pass through unchanged.
#pragma once

#include "text_encoding.hpp"

namespace enc {

class OneBytePerCharEncoding final : public TextEncoding {
 public:
  Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const override;
  Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const override;
  bool isAsciiTransparent() const override { return true; }
};

}  // namespace enc
