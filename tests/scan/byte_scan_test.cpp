// The block scans against a byte-at-a-time scan, at every length and position around the block sizes.
#include "byte_scan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace scan {
namespace {

// Longer than two blocks of sixteen and a word of eight, so that every step meets a match.
constexpr std::size_t kLongest = 48;

TEST(ByteScan, FindByteFindsTheFirstOccurrence) {
  // Beside the byte sought: the bytes one bit away from it, which a block test can mistake for it
  // next to a match, and bytes with the high bit set.
  for (const unsigned char c : {0x00, 0x01, 0x0A, 0x0D, 0x7F, 0x80, 0xFE, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(c));
    const std::string decoys = {static_cast<char>(c ^ 0x01), static_cast<char>(c ^ 0x80), static_cast<char>(c ^ 0x02), 'a'};
    for (std::size_t offset = 0; offset < 8; ++offset)  // the blocks on every alignment
      for (std::size_t n = 0; n <= kLongest; ++n)
        for (std::size_t at = 0; at <= n; ++at) {  // at == n: not there
          std::string buffer(offset + n + 1, static_cast<char>(c));  // c behind the end too: not to be seen
          for (std::size_t k = 0; k < n; ++k) buffer[offset + k] = decoys[k % decoys.size()];
          if (at < n) {
            buffer[offset + at] = static_cast<char>(c);
            if (at + 1 < n) buffer[offset + at + 1] = static_cast<char>(c);  // a second one behind it
          }
          const char* const p = buffer.data() + offset;
          const char* const found = findByte(p, n, static_cast<char>(c));
          ASSERT_EQ(found, at < n ? p + at : nullptr) << "n " << n << ", at " << at << ", offset " << offset;
        }
  }
}

TEST(ByteScan, AsciiPrefixEndsAtTheFirstByteAbove7F) {
  for (const std::uint8_t high : {0x80, 0xC3, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(high));
    for (std::size_t offset = 0; offset < 8; ++offset)
      for (std::size_t n = 0; n <= kLongest; ++n)
        for (std::size_t at = 0; at <= n; ++at) {
          std::vector<std::uint8_t> buffer(offset + n + 1, high);
          for (std::size_t k = 0; k < n; ++k) buffer[offset + k] = static_cast<std::uint8_t>(k % 2 == 0 ? 0x7F : k);
          if (at < n) buffer[offset + at] = high;
          ASSERT_EQ(asciiPrefix(buffer.data() + offset, n), at) << "n " << n << ", at " << at << ", offset " << offset;
        }
  }
}

}  // namespace
}  // namespace scan
