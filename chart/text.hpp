// Chart text: Unicode code points, lines separated by "\n", and the few text helpers every stage uses.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>
#include <vector>

namespace bms {

using Text = std::u32string;
using TextView = std::u32string_view;

// Calls f with every line of the text: the text is cut at every "\n", and a final "\n" ends the
// last line without starting another (so the empty text has no lines).
template <typename F>
void forEachLine(TextView text, F&& f) {
  while (!text.empty()) {
    const std::size_t end = text.find(U'\n');
    if (end == TextView::npos) {
      f(text);
      return;
    }
    f(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
}

std::vector<Text> splitLines(TextView text);

// Every line followed by "\n", the last one included.
Text joinLines(const std::vector<Text>& lines);

inline bool startsWith(TextView text, TextView prefix) { return text.starts_with(prefix); }

// The code point of a character of a text of ASCII bytes or of a text of code points.
constexpr char32_t codePointOf(char c) { return static_cast<unsigned char>(c); }
constexpr char32_t codePointOf(char32_t c) { return c; }

// The same tests on a text of either kind against a text of code points.
template <typename Char>
bool startsWithText(std::basic_string_view<Char> text, TextView prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (codePointOf(text[i]) != prefix[i]) return false;
  return true;
}
template <typename Char>
bool equalsText(std::basic_string_view<Char> text, TextView other) {
  return text.size() == other.size() && startsWithText(text, other);
}

// The first byte c in [p, p + n), or nullptr: sixteen bytes at a time where SSE2 is there (every
// x86-64), eight otherwise, inline. The lines a chart is made of are short, and for them this beats
// a call of memchr, and std::find a byte at a time (on a 100 MB chart of key-lane lines: 245 → 235 ms
// for the line ends with eight at a time, 240 → 232 ms for the CR test; sixteen took 13% of a run
// down to 8%).
inline const char* findByte(const char* p, std::size_t n, char c) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(c);
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, pattern)))
      return p + i + std::countr_zero(static_cast<unsigned>(found));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    for (; i + 8 <= n; i += 8) {
      std::uint64_t block;
      std::memcpy(&block, p + i, sizeof block);
      const std::uint64_t x = block ^ pattern;  // a zero byte where c stands
      // The lowest zero byte sets its high bit here (bytes above it may too: only the lowest counts).
      const std::uint64_t zeros = (x - kOnes) & ~x & (kOnes << 7);
      if (zeros != 0) return p + i + std::countr_zero(zeros) / 8;
    }
  }
  for (; i < n; ++i)
    if (p[i] == c) return p + i;
  return nullptr;
}

// The code points of a text of ASCII bytes.
inline Text widenAscii(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

// UTF-8 form of a text, for diagnostics (exception what(), test output). Code points that are not
// Unicode scalar values come out as U+FFFD.
std::string toUtf8(TextView text);

}  // namespace bms
