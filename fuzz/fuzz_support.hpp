// What the fuzz targets share: a broken property made a finding, the fuzzer's bytes read as text,
// and the choices a target takes from the front of its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "code_page.hpp"
#include "text_encoding.hpp"

namespace fuzz {

// A finding: libFuzzer keeps the input that aborts, and the line says which property broke.
[[noreturn]] inline void finding(const char* file, int line, const char* property) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
  std::abort();
}

// Not assert(): the fuzz build keeps NDEBUG, and a broken property must end the run all the same.
#define FUZZ_CHECK(property) \
  do {                       \
    if (!(property)) ::fuzz::finding(__FILE__, __LINE__, #property); \
  } while (false)

// The bytes as UTF-8 wherever they are, each other byte the code point of its value: text of every
// kind of character the decoders give, from any input. Never a non-character beyond U+10FFFF or a
// surrogate, which no decoder produces either.
inline std::u32string looseText(std::span<const std::uint8_t> bytes) {
  const enc::TextEncoding& utf8 = enc::encodingForCodePage(enc::kUtf8CodePage);
  std::u32string text(bytes.size(), U'\0');
  std::size_t written = 0;
  while (!bytes.empty()) {
    const enc::Progress p = utf8.decode(bytes, std::span(text).subspan(written));
    written += p.written;
    bytes = bytes.subspan(p.read);
    if (!bytes.empty() && p.stop != enc::Stop::done) {
      text[written++] = bytes.front();
      bytes = bytes.subspan(1);
    }
  }
  text.resize(written);
  return text;
}

// Takes bytes off the front of the input for the target's own choices; the rest is its data.
class Choices {
 public:
  explicit Choices(std::span<const std::uint8_t> input) : input_(input) {}

  // The next byte, or 0 once the input is used up.
  std::uint8_t byte() {
    if (input_.empty()) return 0;
    const std::uint8_t b = input_.front();
    input_ = input_.subspan(1);
    return b;
  }

  std::span<const std::uint8_t> rest() const { return input_; }

 private:
  std::span<const std::uint8_t> input_;
};

}  // namespace fuzz
