// Characters cut by the end of a read: the decoder leaves their leading bytes, which the caller
// puts in front of the next piece.
#include <gtest/gtest.h>

#include "code_page.hpp"
#include "codec_run.hpp"

namespace enc::test {
namespace {

using namespace std::literals;

// One character of every length that each encoding has, in its bytes.
constexpr std::u32string_view kText = U"a\u00E9\u20AC\U0001F600z";

struct MultiByte {
  std::uint32_t codePage;
  std::string_view bytes;  // kText
  std::size_t unit;        // bytes of the code unit
};

const MultiByte kEncodings[] = {
    {kUtf8CodePage, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"sv, 1},
    {kUtf16LeCodePage, "a\0\xE9\0\xAC\x20\x3D\xD8\x00\xDEz\0"sv, 2},
    {kUtf16BeCodePage, "\0a\0\xE9\x20\xAC\xD8\x3D\xDE\x00\0z"sv, 2},
    {kUtf32LeCodePage, "a\0\0\0\xE9\0\0\0\xAC\x20\0\0\x00\xF6\x01\0z\0\0\0"sv, 4},
    {kUtf32BeCodePage, "\0\0\0a\0\0\0\xE9\0\0\x20\xAC\0\x01\xF6\x00\0\0\0z"sv, 4},
};

TEST(SplitReads, EveryCutOffsetGivesTheSameText) {
  for (const MultiByte& e : kEncodings) {
    const TextEncoding& encoding = encodingForCodePage(e.codePage);
    for (std::size_t cut = 0; cut <= e.bytes.size(); ++cut) {
      const Streamed s = decodeInPieces(encoding, e.bytes, {cut}, 64);
      EXPECT_TRUE(s.complete) << e.codePage << " cut at " << cut;
      EXPECT_EQ(s.chars, kText) << e.codePage << " cut at " << cut;
    }
    // One byte per read and one character of room: every boundary at once.
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < e.bytes.size(); ++cut) everyByte.push_back(cut);
    const Streamed s = decodeInPieces(encoding, e.bytes, everyByte, 1);
    EXPECT_TRUE(s.complete) << e.codePage;
    EXPECT_EQ(s.chars, kText) << e.codePage;
  }
}

TEST(SplitReads, ACharacterCutOffByTheEndOfTheInputIsLeftOver) {
  for (const MultiByte& e : kEncodings) {
    const TextEncoding& encoding = encodingForCodePage(e.codePage);
    // Without "z" and the last byte of the four-byte character.
    const std::string_view truncated = e.bytes.substr(0, e.bytes.size() - e.unit - 1);
    const Streamed s = decodeInPieces(encoding, truncated, {}, 64);
    EXPECT_FALSE(s.complete) << e.codePage;
    EXPECT_EQ(s.chars, kText.substr(0, 3)) << e.codePage;
  }
}

}  // namespace
}  // namespace enc::test
