// Test helpers: bytes written as strings ("\xE2\x82\xAC"), one decode or encode call over a whole
// buffer, and a reader that feeds a decoder piece by piece the way the text-file layer does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text_encoding.hpp"

namespace enc {

inline std::ostream& operator<<(std::ostream& out, Stop stop) {
  switch (stop) {
    case Stop::done:
      return out << "done";
    case Stop::shortSource:
      return out << "shortSource";
    case Stop::destinationFull:
      return out << "destinationFull";
    case Stop::invalid:
      return out << "invalid";
  }
  return out << "?";
}

}  // namespace enc

namespace enc::test {

inline std::span<const std::uint8_t> asBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

struct Decoded {
  std::u32string chars;
  std::size_t read;
  Stop stop;
};

// One decode call with room for `room` characters (by default, one per byte: always enough).
inline Decoded decodeOnce(const TextEncoding& encoding, std::string_view bytes,
                          std::size_t room = std::string_view::npos) {
  std::vector<char32_t> buffer(room == std::string_view::npos ? bytes.size() : room);
  const Progress p = encoding.decode(asBytes(bytes), buffer);
  return {std::u32string(buffer.data(), p.written), p.read, p.stop};
}

struct Encoded {
  std::string bytes;
  std::size_t read;
  Stop stop;
};

// One encode call with room for `room` bytes (by default, four per character: always enough).
inline Encoded encodeOnce(const TextEncoding& encoding, std::u32string_view chars,
                          std::size_t room = std::string_view::npos) {
  std::vector<std::uint8_t> buffer(room == std::string_view::npos ? 4 * chars.size() : room);
  const Progress p = encoding.encode(chars, buffer);
  return {std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(p.written)),
          p.read, p.stop};
}

struct Streamed {
  std::u32string chars;
  bool complete;  // false: undecodable bytes, or a character cut off by the end of the input
};

// Reads the input in pieces that end at the given offsets (and at its end). Each piece goes behind
// the bytes that the previous decode left unused, and is decoded into a buffer of `room`
// characters until the decoder wants more bytes.
inline Streamed decodeInPieces(const TextEncoding& encoding, std::string_view input,
                               const std::vector<std::size_t>& cuts, std::size_t room) {
  std::string pending;
  std::u32string chars;
  std::vector<char32_t> buffer(room);
  std::size_t from = 0;
  for (std::size_t piece = 0; piece <= cuts.size(); ++piece) {
    const std::size_t to = piece < cuts.size() ? cuts[piece] : input.size();
    pending += input.substr(from, to - from);
    from = to;
    while (true) {
      const Progress p = encoding.decode(asBytes(pending), buffer);
      chars.append(buffer.data(), p.written);
      pending.erase(0, p.read);
      if (p.stop == Stop::invalid) return {chars, false};
      if (p.stop != Stop::destinationFull) break;
    }
  }
  return {chars, pending.empty()};
}

// The bytes of a row as they stand, or turned into the other byte order.
using ByteOrderChange = std::function<std::string(std::string_view)>;
inline std::string asWritten(std::string_view bytes) { return std::string(bytes); }

struct DecodeRow {
  std::string_view bytes;
  std::u32string_view chars;  // decoded in front of the stop
  std::size_t read;
  Stop stop;
};

// Decodes each row's bytes in one call, with room for every character.
inline void expectDecodes(const TextEncoding& encoding, std::span<const DecodeRow> rows,
                          const ByteOrderChange& order = asWritten) {
  for (const DecodeRow& row : rows) {
    const std::string bytes = order(row.bytes);
    const Decoded d = decodeOnce(encoding, bytes);
    EXPECT_EQ(d.chars, row.chars) << testing::PrintToString(bytes);
    EXPECT_EQ(d.read, row.read) << testing::PrintToString(bytes);
    EXPECT_EQ(d.stop, row.stop) << testing::PrintToString(bytes);
  }
}

struct EncodeRow {
  std::u32string_view chars;
  std::size_t room;
  std::string_view bytes;  // written in front of the stop
  std::size_t read;
  Stop stop;
};

// Encodes each row's characters in one call into `room` bytes.
inline void expectEncodes(const TextEncoding& encoding, std::span<const EncodeRow> rows,
                          const ByteOrderChange& order = asWritten) {
  for (const EncodeRow& row : rows) {
    const Encoded e = encodeOnce(encoding, row.chars, row.room);
    const std::string chars = testing::PrintToString(std::u32string(row.chars));
    EXPECT_EQ(e.bytes, order(row.bytes)) << chars;
    EXPECT_EQ(e.read, row.read) << chars;
    EXPECT_EQ(e.stop, row.stop) << chars;
  }
}

}  // namespace enc::test
