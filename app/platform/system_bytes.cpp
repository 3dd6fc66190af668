// Byte strings of a POSIX system as code points and back, with one surrogate per stray byte.
#include "system_bytes.hpp"

#include <cstdint>
#include <span>

#include "text_encoding.hpp"

namespace platform {
namespace {

constexpr std::uint32_t kUtf8CodePage = 65001;
constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kFirstEscape = 0xDC80;
constexpr char32_t kLastEscape = 0xDCFF;
constexpr char32_t kReplacement = 0xFFFD;

bool isEscape(char32_t c) { return c >= kFirstEscape && c <= kLastEscape; }

}  // namespace

std::u32string decodeSystemBytes(std::string_view bytes) {
  const enc::TextEncoding& utf8 = enc::encodingForCodePage(kUtf8CodePage);
  const std::span<const std::uint8_t> src(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::u32string text(bytes.size(), U'\0');  // never more characters than bytes
  std::size_t read = 0;
  std::size_t written = 0;
  while (read < src.size()) {
    const enc::Progress step = utf8.decode(src.subspan(read), std::span<char32_t>(text).subspan(written));
    read += step.read;
    written += step.written;
    // Whatever stopped the decoder (an ill-formed or cut-off sequence), its first byte is escaped
    // and decoding starts again right behind it.
    if (read < src.size()) text[written++] = kEscapeBase + src[read++];
  }
  text.resize(written);
  return text;
}

std::string encodeSystemBytes(std::u32string_view text) {
  const enc::TextEncoding& utf8 = enc::encodingForCodePage(kUtf8CodePage);
  std::string bytes(text.size() * 4, '\0');
  const std::span<std::uint8_t> dst(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  std::size_t read = 0;
  std::size_t written = 0;
  while (read < text.size()) {
    const enc::Progress step = utf8.encode(text.substr(read), dst.subspan(written));
    read += step.read;
    written += step.written;
    if (read == text.size()) break;
    const char32_t c = text[read++];
    if (isEscape(c)) {
      dst[written++] = static_cast<std::uint8_t>(c - kEscapeBase);
    } else {
      // Another lone surrogate cannot come from the system; it is written as U+FFFD.
      written += utf8.encode(std::u32string_view(&kReplacement, 1), dst.subspan(written)).written;
    }
  }
  bytes.resize(written);
  return bytes;
}

}  // namespace platform
