// UTF-8: well-formed sequences only (no overlong forms, no surrogates, nothing above U+10FFFF).
#pragma once

#include "text_encoding.hpp"

namespace enc {

class Utf8Encoding final : public TextEncoding {
 public:
  Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const override;
  Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const override;
  bool isAsciiTransparent() const override { return true; }
};

}  // namespace enc
