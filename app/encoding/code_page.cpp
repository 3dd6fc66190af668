// Code page number → text encoding. Every encoding object is built once and lives for the process.
#include "code_page.hpp"

#include <vector>

#include "code_page_tables.hpp"
#include "one_byte_per_char.hpp"
#include "single_byte.hpp"
#include "text_encoding.hpp"
#include "utf16.hpp"
#include "utf32.hpp"
#include "utf8.hpp"

namespace enc {

// Each encoding is a function-local static, built on the first call and kept until the process
// ends, so the returned reference stays valid for the whole run. The five Unicode numbers are
// matched first, then the single-byte tables, then the one-byte-per-character fallback.
const TextEncoding& encodingForCodePage(std::uint32_t codePage) {
  static const Utf8Encoding utf8;
  static const Utf16Encoding utf16Le(ByteOrder::little);
  static const Utf16Encoding utf16Be(ByteOrder::big);
  static const Utf32Encoding utf32Le(ByteOrder::little);
  static const Utf32Encoding utf32Be(ByteOrder::big);
  static const OneBytePerCharEncoding oneBytePerChar;
  // The vector is filled once and never resized afterwards, so references to its elements handed
  // out below stay valid.
  static const std::vector<SingleByteEncoding> singleByte = [] {
    std::vector<SingleByteEncoding> encodings;
    for (const CodePageTable& table : codePageTables()) encodings.emplace_back(table);
    return encodings;
  }();

  switch (codePage) {
    case kUtf8CodePage:
      return utf8;
    case kUtf16LeCodePage:
      return utf16Le;
    case kUtf16BeCodePage:
      return utf16Be;
    case kUtf32LeCodePage:
      return utf32Le;
    case kUtf32BeCodePage:
      return utf32Be;
    default:
      break;
  }
  // Linear scan in table order. For example, 28591 has no table, so it falls through to one byte
  // per character.
  for (const SingleByteEncoding& encoding : singleByte) {
    if (encoding.codePage() == codePage) return encoding;
  }
  // Reached by every number that matched neither a Unicode page nor a table, zero included.
  return oneBytePerChar;
}

}  // namespace enc
