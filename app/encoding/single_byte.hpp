// The single-byte encoding of a code page table: a byte without a character is undecodable, and a
// character that no byte decodes to is unencodable.
#pragma once

#include "code_page_tables.hpp"
#include "text_encoding.hpp"

namespace enc {

class SingleByteEncoding final : public TextEncoding {
 public:
  explicit constexpr SingleByteEncoding(const CodePageTable& table) : table_(&table) {}

  std::uint32_t codePage() const { return table_->codePage; }

  Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const override;
  Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const override;
  bool isAsciiTransparent() const override { return table_->asciiSuperset; }

 private:
  const CodePageTable* table_;
};

}  // namespace enc
