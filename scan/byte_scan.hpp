// Scanning bytes a block at a time: the first byte of a given value, and the first byte that is not
// ASCII. Header-only, for the conversion and the encodings alike.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scan {
namespace detail {

// Eight bytes as a word whose lowest byte is the first of them.
inline std::uint64_t loadWord(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (int k = 0; k < 8; ++k) reversed |= (word >> (8 * k) & 0xFF) << (8 * (7 - k));
    word = reversed;
  }
  return word;
}

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = kOnes << 7;

// The first byte in [p, p + n) that `match` accepts, or nullptr. Sixteen bytes at a time where SSE2
// is there (every x86-64), eight otherwise, the last few one at a time; inline: on the short lines of
// a chart this beats a call of memchr, and a loop a byte at a time. A Match gives, for a block of
// sixteen, a mask with bit k set where byte k matches; for a word of eight, one with the high bit of
// byte k set where byte k matches (exact for the lowest such byte: bytes above it may be set too);
// and the test of one byte.
template <typename Match>
const unsigned char* firstMatch(const unsigned char* p, std::size_t n, const Match& match) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16)
    if (const unsigned found = match.inBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))))
      return p + i + std::countr_zero(found);
#endif
  for (; i + 8 <= n; i += 8)
    if (const std::uint64_t found = match.inWord(loadWord(p + i)))
      return p + i + std::countr_zero(found) / 8;
  for (; i < n; ++i)
    if (match.is(p[i])) return p + i;
  return nullptr;
}

// Matches the bytes of one value.
class ByteOf {
 public:
  explicit ByteOf(unsigned char c) : c_(c), word_(kOnes * c) {
#if defined(__SSE2__)
    block_ = _mm_set1_epi8(static_cast<char>(c));
#endif
  }
#if defined(__SSE2__)
  unsigned inBlock(__m128i block) const { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, block_))); }
#endif
  std::uint64_t inWord(std::uint64_t word) const {
    const std::uint64_t x = word ^ word_;  // a zero byte where c stands
    // A zero byte borrows from the bytes above it, so only the lowest one is flagged exactly.
    return (x - kOnes) & ~x & kHighBits;
  }
  bool is(unsigned char b) const { return b == c_; }

 private:
  unsigned char c_;
  std::uint64_t word_;
#if defined(__SSE2__)
  __m128i block_;
#endif
};

// Matches the bytes above 7F.
struct NotAscii {
#if defined(__SSE2__)
  unsigned inBlock(__m128i block) const { return static_cast<unsigned>(_mm_movemask_epi8(block)); }
#endif
  std::uint64_t inWord(std::uint64_t word) const { return word & kHighBits; }
  bool is(unsigned char b) const { return b >= 0x80; }
};

}  // namespace detail

// The first byte c in [p, p + n), or nullptr.
inline const char* findByte(const char* p, std::size_t n, char c) {
  return reinterpret_cast<const char*>(
      detail::firstMatch(reinterpret_cast<const unsigned char*>(p), n, detail::ByteOf(static_cast<unsigned char>(c))));
}

// The number of ASCII bytes (00-7F) at the front of [p, p + n).
inline std::size_t asciiPrefix(const std::uint8_t* p, std::size_t n) {
  const std::uint8_t* const end = detail::firstMatch(p, n, detail::NotAscii{});
  return end == nullptr ? n : static_cast<std::size_t>(end - p);
}

}  // namespace scan
