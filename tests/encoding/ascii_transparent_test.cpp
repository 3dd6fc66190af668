// An encoding that says ASCII is its own encoding must mean it both ways, byte for byte: readers and
// writers pass such ASCII through without asking the encoding.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "code_page.hpp"
#include "code_page_tables.hpp"
#include "text_encoding.hpp"

namespace enc {
namespace {

bool actsAsciiTransparent(const TextEncoding& encoding) {
  std::vector<std::uint8_t> bytes(128);
  std::vector<char32_t> chars(128);
  for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<std::uint8_t>(b);
  const Progress decoded = encoding.decode(bytes, chars);
  for (std::size_t b = 0; b < bytes.size(); ++b)
    if (chars[b] != static_cast<char32_t>(b)) return false;
  std::vector<std::uint8_t> encoded(4 * chars.size());
  const Progress back = encoding.encode(chars, encoded);
  encoded.resize(back.written);
  return decoded.stop == Stop::done && decoded.written == 128 && back.stop == Stop::done && encoded == bytes;
}

TEST(AsciiTransparent, SaidOnlyOfEncodingsThatAreSo) {
  std::vector<std::uint32_t> codePages = {kUtf8CodePage, kUtf16LeCodePage, 1201, kUtf32LeCodePage,
                                          kUtf32BeCodePage, kOneBytePerCharCodePage, 932};
  for (const CodePageTable& table : codePageTables()) codePages.push_back(table.codePage);
  for (const std::uint32_t codePage : codePages) {
    SCOPED_TRACE(codePage);
    const TextEncoding& encoding = encodingForCodePage(codePage);
    if (encoding.isAsciiTransparent()) {
      EXPECT_TRUE(actsAsciiTransparent(encoding));
    }
  }
  EXPECT_TRUE(encodingForCodePage(kUtf8CodePage).isAsciiTransparent());
  EXPECT_TRUE(encodingForCodePage(1252).isAsciiTransparent());
  EXPECT_TRUE(encodingForCodePage(932).isAsciiTransparent());  // one byte per character
  EXPECT_FALSE(encodingForCodePage(37).isAsciiTransparent());  // EBCDIC
  EXPECT_FALSE(encodingForCodePage(kUtf16LeCodePage).isAsciiTransparent());
}

}  // namespace
}  // namespace enc
