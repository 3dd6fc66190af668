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

class TextEncoding {
 public:
  virtual ~TextEncoding() = default;

  // Decodes the complete, decodable characters at the front of src into dst.
  virtual Progress decode(std::span<const std::uint8_t> src, std::span<char32_t> dst) const = 0;

  // Encodes characters into dst; stops in front of a character that cannot be represented.
  virtual Progress encode(std::span<const char32_t> src, std::span<std::uint8_t> dst) const = 0;
};

// The text encoding that a code page number selects; every number has one (one byte per character
// for the numbers outside the table). The object lives for the whole process.
const TextEncoding& encodingForCodePage(std::uint32_t codePage);

}  // namespace enc
