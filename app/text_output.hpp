// A chart file written as text: characters gathered in blocks, "\n" as CR LF, encoded in the run's
// encoding into a byte buffer that goes out whenever it is full and at the close.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
  // Full byte buffers are gathered and reach the file together, 16 at a time, for fewer system calls.
  // A write that fails is told apart by the bytes it held, so the failure is the one that writing
  // each byte buffer as it filled would have met (see abandon).
  static constexpr std::size_t kWriteSize = 16 * kByteBufferSize;

  // Opens the file for writing: created when missing, emptied once its lock is held. Raises a
  // FileFailure "openFile", leaving the file untouched.
  TextOutput(std::u32string_view path, const enc::TextEncoding& encoding, LockTable& locks);
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  // An output that was neither closed nor abandoned is abandoned, with any failure left unsaid.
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

  // For a text that failed: the block being filled is dropped, the bytes of the blocks already passed
  // on are written, and the file is closed and left in place. Raises a FileFailure "commitBuffer" when
  // the file refuses a byte buffer that had filled (the writing would have met that failure first).
  void abandon();

  bool isOpen() const { return opened_.file.isOpen(); }

 private:
  void passOn();
  void widenBlock();
  void bufferFull();
  void writeFullBuffers();
  void writeGathered();
  platform::WriteResult writeStaged();
  void closeAfterFailure();
  platform::ErrorNumber closeFile();
  char* asciiBlock() { return reinterpret_cast<char*>(bytes_.get() + gathered_ + byteCount_); }

  std::u32string path_;
  const enc::TextEncoding& encoding_;
  OpenedFile opened_;
  const bool asciiTransparent_;
  std::array<char32_t, kBlockSize> block_;
  bool blockIsAscii_ = false;  // the block is all ASCII and held as bytes, behind the byte buffer
  std::size_t blockSize_ = 0;
  // bytes_[0, gathered_): full byte buffers not yet written; then the byte buffer's byteCount_ bytes,
  // then room for an ASCII block.
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t gathered_ = 0;
  std::size_t byteCount_ = 0;
};

}  // namespace app
