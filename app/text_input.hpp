// A chart file read as text: bytes in pieces, decoded in the run's encoding, CR LF pairs as "\n".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lock_table.hpp"
#include "open_text_file.hpp"
#include "platform/platform.hpp"
#include "text_encoding.hpp"

namespace app {

class TextInput {
 public:
  static constexpr std::size_t kByteBufferSize = 8096;
  static constexpr std::size_t kCharBufferSize = 2048;

  // Opens the file for reading; nothing is read yet. Raises a FileFailure "openFile".
  TextInput(std::u32string_view path, const enc::TextEncoding& encoding, LockTable& locks);
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // The next characters of the text, or the empty view once it has ended; valid until the next
  // call. Bytes are read and decoded only when no decoded character is waiting. Raises a
  // FileFailure "hGetContents" once the characters in front of a fault have been delivered.
  std::u32string_view read();

  // The file is closed, and its lock given back, at the end of the text and at a failure.
  bool isOpen() const { return opened_.file.isOpen(); }

 private:
  std::u32string_view translateLineEnds(std::size_t count);
  void close();
  [[noreturn]] void failUndecodable();

  std::u32string path_;
  const enc::TextEncoding& encoding_;
  OpenedFile opened_;
  std::array<std::uint8_t, kByteBufferSize> bytes_;
  std::size_t bytesBegin_ = 0;  // bytes_[bytesBegin_, bytesEnd_) wait to be decoded
  std::size_t bytesEnd_ = 0;
  // Decoding starts at chars_[1], so that a CR held back from the previous piece can go in front.
  std::array<char32_t, kCharBufferSize + 1> chars_;
  bool heldCr_ = false;
  bool undecodable_ = false;
  bool ended_ = false;
};

}  // namespace app
