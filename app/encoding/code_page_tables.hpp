// The single-byte code page tables: for each code page, the character of every byte and the byte
// of every character. The data is generated (code_page_tables.cpp); this is its shape.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace enc {

struct CodePageTable {
  // Every character of these tables lies in the Basic Multilingual Plane, and none is U+FFFF, so
  // that value marks a byte without a character.
  static constexpr char16_t kNoCharacter = 0xFFFF;

  struct Reverse {
    char16_t codePoint;
    std::uint8_t byte;
  };

  std::uint32_t codePage;
  bool asciiSuperset;                    // bytes 00-7F are U+0000-U+007F
  std::array<char16_t, 256> toUnicode;   // kNoCharacter where the byte has no character
  std::span<const Reverse> fromUnicode;  // ascending code point, one entry per character
};

// Every table, in ascending code page order.
std::span<const CodePageTable> codePageTables();

}  // namespace enc
