// A run's text encoding: a decoder (bytes → code points) and an encoder (code points → bytes) that
// work on buffers and say how far they got and why they stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace enc {

enum class Stop {
  done,             // all of the source was used
  shortSource,      // the source ends inside a character; its leading bytes were not used
  destinationFull,  // the next character does not fit into what is left of the destination
  invalid,          // the source holds an undecodable byte sequence / unencodable character here
};

struct Progress {
  std::size_t read;     // source units used
  std::size_t written;  // destination units produced
  Stop stop;
};

// Both directions look at the next character before they look for room: a character that is
// undecodable, unencodable or cut off is reported as such even when the destination is full.
// The decoder keeps nothing between calls. A caller that reads in pieces puts the bytes left
// unused by shortSource in front of its next piece; at the end of the input they are undecodable.
class TextEncoding {
 public:
  virtual ~TextEncoding() = default;

  // Decodes the complete, decodable characters at the front of src into dst.
  virtual Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const = 0;

  // Encodes characters into dst; stops in front of a character that cannot be represented.
  virtual Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const = 0;

  // True when the bytes 00-7F decode to U+0000-U+007F and those characters encode to the same bytes,
  // always one byte for one character: ASCII text is then its own encoding, and readers and writers
  // may pass it through without decoding or encoding it.
  virtual bool isAsciiTransparent() const { return false; }
};

// The text encoding that a code page number selects; every number has one (one byte per character
// for the numbers outside the table). The object lives for the whole process.
const TextEncoding& encodingForCodePage(std::uint32_t codePage);

// A code point that the Unicode encoding forms can carry: U+0000-U+10FFFF less the surrogates.
constexpr bool isUnicodeScalar(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

}  // namespace enc
