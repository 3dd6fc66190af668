// The decoders and encoders of every code page against a plain reference of each kind: decoding in
// one call, into a short buffer and in pieces gives the reference's characters and stops where it
// does; encoding gives back the decoded bytes, and stops at the characters the page cannot write.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "code_page.hpp"
#include "code_page_tables.hpp"
#include "fuzz_support.hpp"
#include "text_encoding.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;

enum class Kind { utf8, utf16, utf32, table, bytePerChar };

struct Codec {
  Kind kind;
  bool bigEndian = false;
  const enc::CodePageTable* table = nullptr;
  const enc::TextEncoding* encoding = nullptr;
};

const std::vector<Codec>& codecs() {
  static const std::vector<Codec> all = [] {
    std::vector<Codec> list = {
        {Kind::utf8, false, nullptr, &enc::encodingForCodePage(enc::kUtf8CodePage)},
        {Kind::utf16, false, nullptr, &enc::encodingForCodePage(enc::kUtf16LeCodePage)},
        {Kind::utf16, true, nullptr, &enc::encodingForCodePage(enc::kUtf16BeCodePage)},
        {Kind::utf32, false, nullptr, &enc::encodingForCodePage(enc::kUtf32LeCodePage)},
        {Kind::utf32, true, nullptr, &enc::encodingForCodePage(enc::kUtf32BeCodePage)},
        {Kind::bytePerChar, false, nullptr, &enc::encodingForCodePage(932)},
    };
    for (const enc::CodePageTable& table : enc::codePageTables())
      list.push_back({Kind::table, false, &table, &enc::encodingForCodePage(table.codePage)});
    return list;
  }();
  return all;
}

bool isScalar(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

std::uint32_t unitAt(Bytes bytes, std::size_t width, bool bigEndian) {
  std::uint32_t unit = 0;
  for (std::size_t k = 0; k < width; ++k) unit |= std::uint32_t{bytes[bigEndian ? width - 1 - k : k]} << (8 * k);
  return unit;
}

// The code point of a UTF-8 sequence taken by its bits, when it is the shortest form of a scalar.
std::optional<char32_t> utf8Value(Bytes seq) {
  const std::size_t length = seq.size();
  char32_t c = seq[0] & (length == 1 ? 0x7Fu : 0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((seq[k] & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (seq[k] & 0x3Fu);
  }
  const std::size_t shortest = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  if (shortest != length || !isScalar(c)) return std::nullopt;
  return c;
}

struct Step {
  enc::Stop stop;  // done: a character
  char32_t c = 0;
  std::size_t length = 0;
};

// The character at the front of the bytes, or why there is none.
Step referenceStep(const Codec& codec, Bytes bytes) {
  const Step shortSource{enc::Stop::shortSource};
  const Step invalid{enc::Stop::invalid};
  switch (codec.kind) {
    case Kind::utf8: {
      const int ones = std::countl_one(bytes[0]);
      if (ones == 1 || ones > 4) return invalid;
      const std::size_t length = ones == 0 ? 1 : static_cast<std::size_t>(ones);
      if (bytes.size() >= length) {
        const auto c = utf8Value(bytes.first(length));
        return c ? Step{enc::Stop::done, *c, length} : invalid;
      }
      // Cut off: short when some continuation makes it whole.
      for (const std::uint8_t fill : {0x80, 0xBF}) {
        std::vector<std::uint8_t> whole(bytes.begin(), bytes.end());
        whole.resize(length, fill);
        if (utf8Value(whole)) return shortSource;
      }
      return invalid;
    }
    case Kind::utf16: {
      if (bytes.size() < 2) return shortSource;
      const std::uint32_t unit = unitAt(bytes, 2, codec.bigEndian);
      if (unit >= 0xDC00 && unit <= 0xDFFF) return invalid;
      if (unit < 0xD800 || unit > 0xDBFF) return {enc::Stop::done, unit, 2};
      if (bytes.size() < 4) return shortSource;
      const std::uint32_t low = unitAt(bytes.subspan(2), 2, codec.bigEndian);
      if (low < 0xDC00 || low > 0xDFFF) return invalid;
      return {enc::Stop::done, 0x10000 + ((unit - 0xD800) << 10 | (low - 0xDC00)), 4};
    }
    case Kind::utf32: {
      if (bytes.size() < 4) return shortSource;
      const std::uint32_t c = unitAt(bytes, 4, codec.bigEndian);
      return isScalar(c) ? Step{enc::Stop::done, c, 4} : invalid;
    }
    case Kind::table: {
      const char16_t c = codec.table->toUnicode[bytes[0]];
      return c == enc::CodePageTable::kNoCharacter ? invalid : Step{enc::Stop::done, c, 1};
    }
    case Kind::bytePerChar:
      return {enc::Stop::done, bytes[0], 1};
  }
  return invalid;
}

struct Reference {
  std::u32string chars;
  std::vector<std::size_t> ends;  // the byte offset after each character
  std::size_t read = 0;
  enc::Stop stop = enc::Stop::done;
};

Reference referenceDecode(const Codec& codec, Bytes bytes) {
  Reference r;
  while (r.read < bytes.size()) {
    const Step step = referenceStep(codec, bytes.subspan(r.read));
    if (step.stop != enc::Stop::done) {
      r.stop = step.stop;
      break;
    }
    r.chars += step.c;
    r.read += step.length;
    r.ends.push_back(r.read);
  }
  return r;
}

std::uint8_t highestByteOf(const enc::CodePageTable& table, char16_t c) {
  std::size_t b = table.toUnicode.size() - 1;
  while (table.toUnicode[b] != c) --b;
  return static_cast<std::uint8_t>(b);
}

// The bytes of an encodable character, or 0 when the page has none for it.
std::size_t referenceLength(const Codec& codec, char32_t c) {
  switch (codec.kind) {
    case Kind::utf8:
      return !isScalar(c) ? 0 : c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    case Kind::utf16:
      return !isScalar(c) ? 0 : c < 0x10000 ? 2 : 4;
    case Kind::utf32:
      return isScalar(c) ? 4 : 0;
    case Kind::table:
      return c != enc::CodePageTable::kNoCharacter &&
                     std::find(codec.table->toUnicode.begin(), codec.table->toUnicode.end(), c) !=
                         codec.table->toUnicode.end()
                 ? 1
                 : 0;
    case Kind::bytePerChar:
      return 1;  // the low 8 bits, whatever the character
  }
  return 0;
}

// A buffer of exactly n elements on the heap, so that the sanitizer sees any access past its end.
template <typename T>
struct Exact {
  explicit Exact(std::size_t n) : size(n), data(new T[n]) {}
  std::span<T> span() { return {data.get(), size}; }
  std::size_t size;
  std::unique_ptr<T[]> data;
};

enc::Progress decodeExact(const Codec& codec, Bytes bytes, std::size_t room, std::u32string& out) {
  Exact<std::uint8_t> src(bytes.size());
  std::copy(bytes.begin(), bytes.end(), src.data.get());
  Exact<char32_t> dst(room);
  const enc::Progress p = codec.encoding->decode(src.span(), dst.span());
  FUZZ_CHECK(p.read <= bytes.size() && p.written <= room);
  out.append(dst.data.get(), p.written);
  return p;
}

enc::Progress encodeExact(const Codec& codec, std::u32string_view chars, std::size_t room,
                          std::vector<std::uint8_t>& out) {
  Exact<char32_t> src(chars.size());
  std::copy(chars.begin(), chars.end(), src.data.get());
  Exact<std::uint8_t> dst(room);
  const enc::Progress p = codec.encoding->encode(src.span(), dst.span());
  FUZZ_CHECK(p.read <= chars.size() && p.written <= room);
  out.insert(out.end(), dst.data.get(), dst.data.get() + p.written);
  return p;
}

// One call with room for `room` characters: the reference's first characters, and a full
// destination only in front of a character that would decode.
void checkDecodeWithRoom(const Codec& codec, Bytes bytes, const Reference& ref, std::size_t room) {
  std::u32string chars;
  const enc::Progress p = decodeExact(codec, bytes, room, chars);
  if (room >= ref.chars.size()) {
    FUZZ_CHECK(chars == ref.chars && p.read == ref.read && p.stop == ref.stop);
  } else {
    FUZZ_CHECK(chars == ref.chars.substr(0, room) && p.stop == enc::Stop::destinationFull);
    FUZZ_CHECK(p.read == (room == 0 ? 0 : ref.ends[room - 1]));
  }
}

// Pieces of the given lengths (the last one takes the rest), each put behind the bytes the decoder
// left, the way a reader does; the decoder keeps nothing between calls.
void checkDecodeInPieces(const Codec& codec, Bytes bytes, const Reference& ref, const std::vector<std::size_t>& pieces,
                         std::size_t room) {
  std::vector<std::uint8_t> pending;
  std::u32string chars;
  std::size_t consumed = 0;
  std::size_t from = 0;
  bool invalid = false;
  for (std::size_t piece = 0; piece <= pieces.size() && !invalid; ++piece) {
    const std::size_t to = piece < pieces.size() ? std::min(bytes.size(), from + pieces[piece]) : bytes.size();
    pending.insert(pending.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                   bytes.begin() + static_cast<std::ptrdiff_t>(to));
    from = to;
    while (true) {
      const enc::Progress p = decodeExact(codec, pending, room, chars);
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(p.read));
      consumed += p.read;
      if (p.stop == enc::Stop::invalid) invalid = true;
      if (p.stop != enc::Stop::destinationFull) break;
    }
  }
  FUZZ_CHECK(chars == ref.chars && consumed == ref.read);
  FUZZ_CHECK(invalid == (ref.stop == enc::Stop::invalid));
  if (!invalid) FUZZ_CHECK(pending.size() == bytes.size() - ref.read);  // the cut-off character, if any
}

// Encoding into `room` bytes stops in front of the first character the page cannot write, or the
// first that does not fit; with room for all, the bytes decode to the characters written.
void checkEncode(const Codec& codec, std::u32string_view chars, std::size_t room) {
  std::size_t expectedRead = 0;
  std::size_t expectedWritten = 0;
  enc::Stop expectedStop = enc::Stop::done;
  for (; expectedRead < chars.size(); ++expectedRead) {
    const std::size_t length = referenceLength(codec, chars[expectedRead]);
    if (length == 0 || expectedWritten + length > room) {
      expectedStop = length == 0 ? enc::Stop::invalid : enc::Stop::destinationFull;
      break;
    }
    expectedWritten += length;
  }
  std::vector<std::uint8_t> bytes;
  const enc::Progress p = encodeExact(codec, chars, room, bytes);
  FUZZ_CHECK(p.read == expectedRead && p.written == expectedWritten && p.stop == expectedStop);
  if (expectedStop == enc::Stop::destinationFull) return;

  const Reference back = referenceDecode(codec, bytes);
  FUZZ_CHECK(back.read == bytes.size() && back.stop == enc::Stop::done && back.chars.size() == expectedRead);
  for (std::size_t i = 0; i < expectedRead; ++i)
    FUZZ_CHECK(back.chars[i] == (codec.kind == Kind::bytePerChar ? chars[i] & 0xFF : chars[i]));
}

// Characters of every kind: any 30-bit value, a BMP value, a Latin-1 value, or what the page
// decodes a byte to (the BMP again for the Unicode pages).
std::u32string someCharacters(const Codec& codec, Bytes bytes) {
  std::u32string chars;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    const std::uint32_t v = unitAt(bytes.subspan(i), 4, false);
    const std::uint32_t value = v >> 2;
    switch (v & 3) {
      case 0: chars += value; break;
      case 1: chars += value & 0xFFFF; break;
      case 2: chars += value & 0xFF; break;
      default: chars += codec.table ? codec.table->toUnicode[value & 0xFF] : value & 0x10FFFF; break;
    }
  }
  return chars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Choices choices({data, size});
  const Codec& codec = codecs()[choices.byte() % codecs().size()];
  const std::size_t room = choices.byte() % 16;
  const std::size_t byteRoom = choices.byte();
  std::vector<std::size_t> pieces(choices.byte() % 8);
  for (std::size_t& piece : pieces) piece = choices.byte() % 32;
  const Bytes bytes = choices.rest();

  // Readers and writers pass ASCII through untouched where the page says it may.
  if (codec.encoding->isAsciiTransparent()) {
    for (std::uint8_t b = 0; b < 0x80; ++b) {
      const Step step = referenceStep(codec, Bytes(&b, 1));
      FUZZ_CHECK(step.stop == enc::Stop::done && step.c == b);
    }
  }

  const Reference ref = referenceDecode(codec, bytes);
  checkDecodeWithRoom(codec, bytes, ref, bytes.size());  // room for every character
  checkDecodeWithRoom(codec, bytes, ref, room);
  checkDecodeInPieces(codec, bytes, ref, pieces, room + 1);

  // Decode then encode: the bytes that decoded, exactly; but where a table decodes several bytes
  // to one character (code page 875 has seven for U+001A), that character is written as the
  // highest of them.
  std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(ref.read));
  if (codec.table)
    for (std::uint8_t& b : expected) b = highestByteOf(*codec.table, codec.table->toUnicode[b]);
  std::vector<std::uint8_t> encoded;
  const enc::Progress p = encodeExact(codec, ref.chars, 4 * ref.chars.size(), encoded);
  FUZZ_CHECK(p.stop == enc::Stop::done && p.read == ref.chars.size());
  FUZZ_CHECK(encoded == expected);
  checkEncode(codec, ref.chars, byteRoom);

  const std::u32string chars = someCharacters(codec, bytes);
  checkEncode(codec, chars, 4 * chars.size());
  checkEncode(codec, chars, byteRoom);
  return 0;
}
