// A text input read to its end, its pieces flattened into the characters they stand for, and each
// piece checked against the promises of its form.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "file_failure.hpp"
#include "text_input.hpp"

namespace scratch {

struct ReadText {
  std::u32string text;
  std::optional<std::u32string> failure;  // the message that ended the reading
  std::size_t asciiPieces = 0;            // pieces of ASCII bytes, of either form
  std::size_t largestDecoded = 0;         // the most characters in one decoded piece
};

inline void appendAscii(std::u32string& text, std::string_view bytes) {
  for (const char c : bytes) {
    EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    text += static_cast<char32_t>(static_cast<unsigned char>(c));
  }
}

inline ReadText readText(app::TextInput& input) {
  ReadText read;
  try {
    while (const std::optional<app::TextPiece> piece = input.readLines()) {
      if (const auto* decoded = std::get_if<app::DecodedChars>(&*piece)) {
        EXPECT_FALSE(decoded->chars.empty());
        read.text += decoded->chars;
        read.largestDecoded = std::max(read.largestDecoded, decoded->chars.size());
        continue;
      }
      ++read.asciiPieces;
      if (const auto* ascii = std::get_if<app::AsciiChars>(&*piece)) {
        const std::size_t lf = ascii->bytes.find('\n');
        EXPECT_TRUE(lf == std::string_view::npos || lf + 1 == ascii->bytes.size()) << "a line end ends the piece";
        EXPECT_FALSE(ascii->bytes.empty());
        appendAscii(read.text, ascii->bytes);
        continue;
      }
      // Whole lines: a CR right in front of an LF is that line end's pair.
      std::string_view lines = std::get<app::AsciiLines>(*piece).bytes;
      EXPECT_TRUE(lines.ends_with('\n')) << "whole lines";
      for (std::size_t lf = lines.find('\n'); lf != std::string_view::npos; lf = lines.find('\n')) {
        appendAscii(read.text, lines.substr(0, lf > 0 && lines[lf - 1] == '\r' ? lf - 1 : lf));
        read.text += U'\n';
        lines.remove_prefix(lf + 1);
      }
      appendAscii(read.text, lines);
    }
  } catch (const app::FileFailure& failure) {
    read.failure = failure.message();
  }
  return read;
}

}  // namespace scratch
