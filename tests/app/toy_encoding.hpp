// A small encoding for testing the text-file layer at chosen places: one byte per character, except
// that C2 starts a two-byte character (U+0100 + the second byte), FF is undecodable, and the
// characters C2 and FF, like everything above U+01FF, are unencodable.
#pragma once

#include <span>

#include "text_encoding.hpp"

namespace scratch {

class ToyEncoding final : public enc::TextEncoding {
 public:
  static constexpr std::uint8_t kLead = 0xC2;
  static constexpr std::uint8_t kBad = 0xFF;

  enc::Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const override {
    std::size_t read = 0;
    std::size_t written = 0;
    while (read < src.size()) {
      if (written == dst.size()) return {read, written, enc::Stop::destinationFull};
      const std::uint8_t byte = src[read];
      if (byte == kBad) return {read, written, enc::Stop::invalid};
      if (byte == kLead) {
        if (read + 1 == src.size()) return {read, written, enc::Stop::shortSource};
        dst[written++] = 0x100 + src[read + 1];
        read += 2;
      } else {
        dst[written++] = byte;
        ++read;
      }
    }
    return {read, written, enc::Stop::done};
  }

  enc::Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const override {
    std::size_t read = 0;
    std::size_t written = 0;
    for (; read < src.size(); ++read) {
      const char32_t c = src[read];
      const bool wide = c >= 0x100 && c <= 0x1FF;
      if (c == kLead || c == kBad || c > 0x1FF) return {read, written, enc::Stop::invalid};
      if (written + (wide ? 2 : 1) > dst.size()) return {read, written, enc::Stop::destinationFull};
      if (wide) dst[written++] = kLead;
      dst[written++] = static_cast<std::uint8_t>(c);
    }
    return {read, written, enc::Stop::done};
  }
};

}  // namespace scratch
