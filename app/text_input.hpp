// A chart file read as text: bytes in pieces, decoded in the run's encoding, CR LF pairs as "\n".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lock_table.hpp"
#include "open_text_file.hpp"
#include "platform/platform.hpp"
#include "text_encoding.hpp"

namespace app {

// The forms of a piece of a text. Where the run's encoding writes ASCII as itself, ASCII comes as its
// bytes (each byte one character), undecoded.
//
// ASCII with at most one "\n", as its last character, so that nothing needs to be moved to make the
// "\n" of a CR LF pair, and a consumer that cuts lines needs no scan of its own.
struct AsciiChars {
  std::string_view bytes;
};
// Whole lines of ASCII as they were read: each ends in an LF, and a CR right in front of it is the CR
// of that line end's CR LF pair.
struct AsciiLines {
  std::string_view bytes;
};
// Characters decoded, CR LF pairs made "\n".
struct DecodedChars {
  std::u32string_view chars;
};
// A piece of a text in one of its forms; never empty.
using TextPiece = std::variant<AsciiChars, AsciiLines, DecodedChars>;

class TextInput {
 public:
  // Bytes are read 128 KiB at a time, for fewer system calls than 8096 at a time; what a run does and
  // leaves behind does not depend on the size (a read fault still comes after every byte in front of
  // it has been delivered, and a line takes effect only once it is whole).
  static constexpr std::size_t kReadSize = 128 * 1024;
  static constexpr std::size_t kCharBufferSize = 2048;

  // Opens the file for reading; nothing is read yet. Raises a FileFailure "openFile".
  TextInput(std::u32string_view path, const enc::TextEncoding& encoding, LockTable& locks);
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // The next piece of the text, or nothing once it has ended; valid until the next call. Bytes are
  // read and decoded only when nothing waits. ASCII text that holds a line end comes as AsciiLines:
  // every whole line that the bytes read so far hold (a line that ends behind them is completed by
  // reading on first, up to the size of a read), so that a consumer that cuts lines pays one call for
  // many. Raises a FileFailure "hGetContents" once the characters in front of a fault have been
  // delivered.
  std::optional<TextPiece> readLines();

  // The file is closed, and its lock given back, at the end of the text and at a failure.
  bool isOpen() const { return opened_.file.isOpen(); }

 private:
  bool readMore();
  std::u32string_view translateLineEnds(std::size_t count);
  std::string_view takeAscii(std::size_t count);
  void close();
  [[noreturn]] void failUndecodable();

  std::u32string path_;
  const enc::TextEncoding& encoding_;
  const bool asciiTransparent_;
  OpenedFile opened_;
  // Bytes are read into bytes_[1 ..], so that a CR held back can go in front of ASCII text.
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t bytesBegin_ = 1;  // bytes_[bytesBegin_, bytesEnd_) wait to be decoded
  std::size_t bytesEnd_ = 1;
  std::size_t asciiEnd_ = 0;  // bytes_[bytesBegin_, asciiEnd_) are known to be ASCII
  // Decoding starts at chars_[1], so that a CR held back from the previous piece can go in front.
  std::array<char32_t, kCharBufferSize + 1> chars_;
  bool heldCr_ = false;
  bool undecodable_ = false;
  bool sawEnd_ = false;  // a read found the end of the file
  bool ended_ = false;
};

}  // namespace app
