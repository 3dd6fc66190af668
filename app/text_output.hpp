// A chart file written as text: characters gathered in blocks, "\n" as CR LF, encoded in the run's
// encoding into a byte buffer that reaches the file whenever it is full and at the close.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lock_table.hpp"
#include "open_text_file.hpp"
#include "pipeline.hpp"
#include "platform/platform.hpp"
#include "text_encoding.hpp"

namespace app {

class TextOutput final : public bms::LineSink {
 public:
  static constexpr std::size_t kBlockSize = 2048;
  static constexpr std::size_t kByteBufferSize = 8096;

  // Opens the file for writing: created when missing, emptied once its lock is held. Raises a
  // FileFailure "openFile", leaving the file untouched.
  TextOutput(std::u32string_view path, const enc::TextEncoding& encoding, LockTable& locks);
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  // An output that was not closed is abandoned: the block being filled is dropped, the bytes of the
  // blocks already passed on are written, and the file is closed and left in place.
  ~TextOutput() override;

  // The line and a line end. Raises a FileFailure "commitBuffer", after closing the file.
  void putLine(std::u32string_view line) override;
  // The same for a line of ASCII characters as its bytes. Where the run's encoding writes ASCII as
  // itself, a block of nothing but ASCII stays bytes and is copied, not encoded; the blocks and the
  // byte buffer fill and pass on exactly as for the same characters.
  void putAsciiLine(std::string_view line) override;

  // Passes on the last block, writes the bytes left and closes the file. Raises a FileFailure
  // "commitBuffer" for the last block, or "hClose" for the last bytes, after closing the file.
  void close();

  bool isOpen() const { return opened_.file.isOpen(); }

 private:
  void passOn();
  void widenBlock();
  void writeBytes();
  platform::ErrorNumber closeFile(bool writeRest);

  std::u32string path_;
  const enc::TextEncoding& encoding_;
  OpenedFile opened_;
  const bool asciiTransparent_;
  std::array<char32_t, kBlockSize> block_;
  std::array<char, kBlockSize> asciiBlock_;  // the block while all of it is ASCII (asciiTransparent_)
  bool blockIsAscii_ = false;
  std::size_t blockSize_ = 0;
  std::array<std::uint8_t, kByteBufferSize> bytes_;
  std::size_t byteCount_ = 0;
};

}  // namespace app
