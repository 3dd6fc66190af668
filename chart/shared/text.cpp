// Line splitting and joining over chart text, and the UTF-8 form used for diagnostics.
#include "text.hpp"

namespace bms {

std::vector<Text> splitLines(TextView text) {
  std::vector<Text> lines;
  // forEachLine treats a final "\n" as ending the last line, so "a\nb\n" gives two lines and the
  // empty text gives none.
  forEachLine(text, [&](TextView line) { lines.emplace_back(line); });
  return lines;
}

Text joinLines(const std::vector<Text>& lines) {
  std::size_t size = 0;
  // Each line is counted with one extra code point for its "\n", so the single reserve covers the
  // whole result.
  for (const Text& line : lines) size += line.size() + 1;
  Text text;
  text.reserve(size);
  for (const Text& line : lines) {
    text += line;
    text += U'\n';
  }
  return text;
}

std::string toUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // Surrogates and values above U+10FFFF become U+FFFD before encoding, so each code point
    // yields a well-formed sequence.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two-byte case, e.g. U+00E9: 0xC0|(0xE9>>6)=0xC3, then 0x80|0x29=0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace bms
