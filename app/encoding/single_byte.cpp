// Table-driven decoding and encoding of the single-byte code pages, with the ASCII fast path for
// the pages whose lower half is ASCII.
#include "single_byte.hpp"

#include <algorithm>

#include "ascii_run.hpp"

namespace enc {

// One byte always gives one character, so read and written are the same count. That count is
// min(source, destination), and the destination is never passed.
Progress SingleByteEncoding::decode(std::span<const std::uint8_t> src,
                                    std::span<char32_t> dst) const {
  const std::uint8_t* s = src.data();
  char32_t* d = dst.data();
  const std::size_t n = src.size();
  const std::size_t count = std::min(n, dst.size());
  const auto& toUnicode = table_->toUnicode;
  std::size_t i = 0;
  while (i < count) {
    // For an ASCII-superset table the run copies the bytes unchanged. It is bounded by count - i,
    // so it cannot overrun either buffer.
    if (table_->asciiSuperset && s[i] < 0x80) {
      i += decodeAsciiRun(s + i, count - i, d + i);
      continue;
    }
    const char16_t c = toUnicode[s[i]];
    // Stops on the byte that has no character. Everything before it is kept, so read = written =
    // i.
    if (c == CodePageTable::kNoCharacter) return {i, i, Stop::invalid};
    d[i++] = c;
  }
  // The source was longer than the destination, so the next byte is judged before room is
  // reported. For example, with 5 bytes, room for 3 and byte 3 undecodable, the result is invalid
  // at 3, not destinationFull.
  if (count < n) {
    const bool decodable = toUnicode[s[count]] != CodePageTable::kNoCharacter;
    return {count, count, decodable ? Stop::destinationFull : Stop::invalid};
  }
  return {count, count, Stop::done};
}

Progress SingleByteEncoding::encode(std::span<const char32_t> src,
                                    std::span<std::uint8_t> dst) const {
  const char32_t* s = src.data();
  std::uint8_t* d = dst.data();
  const std::size_t n = src.size();
  const std::size_t count = std::min(n, dst.size());
  const std::span<const CodePageTable::Reverse> reverse = table_->fromUnicode;
  // The byte of a character, or -1 when the table has none.
  const auto lookUp = [reverse](char32_t c) -> int {
    const auto it = std::lower_bound(
        reverse.begin(), reverse.end(), c,
        [](const CodePageTable::Reverse& entry, char32_t key) { return entry.codePoint < key; });
    return it != reverse.end() && it->codePoint == c ? it->byte : -1;
  };
  std::size_t i = 0;
  while (i < count) {
    if (table_->asciiSuperset && s[i] < 0x80) {
      i += encodeAsciiRun(s + i, count - i, d + i);
      continue;
    }
    const int byte = lookUp(s[i]);
    if (byte < 0) return {i, i, Stop::invalid};
    d[i++] = static_cast<std::uint8_t>(byte);
  }
  // As in decode, the character that did not fit is checked for a byte before destinationFull is
  // reported.
  if (count < n)
    return {count, count, lookUp(s[count]) < 0 ? Stop::invalid : Stop::destinationFull};
  return {count, count, Stop::done};
}

}  // namespace enc
