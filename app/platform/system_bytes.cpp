// Byte strings of a POSIX system as code points and back, with one surrogate per stray byte.
#include "system_bytes.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace platform {
namespace {

constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxCharacterBytes = 4;  // UTF-8 and UTF-32

using CharacterBytes = std::array<std::uint8_t, kMaxCharacterBytes>;

// The length of the character at the front of the bytes, stored in c, when the encoding decodes it
// and writes it back as exactly those bytes (a table may decode several bytes to one character);
// 0 when the first byte is to be escaped.
std::size_t characterLength(std::span<const std::uint8_t> bytes, const enc::TextEncoding& encoding, char32_t& c) {
  const enc::Progress decoded = encoding.decode(bytes, std::span(&c, 1));
  if (decoded.written == 0) return 0;
  CharacterBytes back{};
  const enc::Progress encoded = encoding.encode(std::span(&c, 1), back);
  const bool same = encoded.read == 1 && std::ranges::equal(std::span(back).first(encoded.written),
                                                            bytes.first(decoded.read));
  return same ? decoded.read : 0;
}

// A character that the encoding cannot write comes from no system text; it is written as U+FFFD,
// or as "?" where the encoding has no U+FFFD either.
void appendCharacter(std::string& bytes, char32_t c, const enc::TextEncoding& encoding) {
  CharacterBytes buffer{};
  for (const char32_t candidate : {c, kReplacement, U'?'}) {
    const enc::Progress step = encoding.encode(std::span(&candidate, 1), buffer);
    if (step.read == 1) {
      bytes.append(reinterpret_cast<const char*>(buffer.data()), step.written);
      return;
    }
  }
}

}  // namespace

bool canNameFiles(const enc::TextEncoding& encoding) {
  constexpr std::string_view kPortable = "/._-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return std::ranges::all_of(kPortable, [&](char byte) {
    const std::u32string text = decodeSystemBytes(std::string_view(&byte, 1), encoding);
    return text.size() == 1 && text[0] == static_cast<char32_t>(byte);
  });
}

std::optional<std::uint8_t> escapedByte(char32_t c) {
  if (c < kEscapeBase || c > kEscapeBase + 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(c - kEscapeBase);
}

std::u32string decodeSystemBytes(std::string_view bytes, const enc::TextEncoding& encoding) {
  std::span<const std::uint8_t> rest(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::u32string text;
  text.reserve(rest.size());  // never more characters than bytes
  while (!rest.empty()) {
    char32_t c = 0;
    const std::size_t length = characterLength(rest, encoding, c);
    text.push_back(length > 0 ? c : kEscapeBase + rest.front());
    rest = rest.subspan(std::max<std::size_t>(length, 1));
  }
  return text;
}

std::string encodeSystemBytes(std::u32string_view text, const enc::TextEncoding& encoding) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char32_t c : text) {
    if (const std::optional<std::uint8_t> byte = escapedByte(c))
      bytes.push_back(static_cast<char>(*byte));
    else
      appendCharacter(bytes, c, encoding);
  }
  return bytes;
}

}  // namespace platform
