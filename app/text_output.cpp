// Writing a chart file as text, block by block.
#include "text_output.hpp"

#include <algorithm>
#include <cstring>
#include <span>

#include "file_failure.hpp"

namespace app {
namespace {

// A block is passed on before a character goes in once it holds this many, so it holds 2047
// characters, or 2048 when a line end's CR LF filled it.
constexpr std::size_t kBlockFull = TextOutput::kBlockSize - 1;

}  // namespace

TextOutput::TextOutput(std::u32string_view path, const enc::TextEncoding& encoding, LockTable& locks)
    : path_(path),
      encoding_(encoding),
      opened_(openTextFile(path, AccessMode::writing, locks)),
      asciiTransparent_(encoding.isAsciiTransparent()),
      bytes_(new std::uint8_t[kWriteSize + kByteBufferSize + kBlockSize]) {}

TextOutput::~TextOutput() {
  if (isOpen()) {  // a failure is already on its way; this one would only hide it
    writeStaged();
    closeFile();
  }
}

void TextOutput::putLine(std::u32string_view line) {
  if (blockIsAscii_) widenBlock();
  while (!line.empty()) {
    if (blockSize_ >= kBlockFull) passOn();
    const std::size_t count = std::min(line.size(), kBlockFull - blockSize_);
    std::copy_n(line.data(), count, block_.data() + blockSize_);
    blockSize_ += count;
    line.remove_prefix(count);
  }
  if (blockSize_ >= kBlockFull) passOn();
  block_[blockSize_++] = U'\r';
  block_[blockSize_++] = U'\n';
}

void TextOutput::putAsciiLine(std::string_view line) {
  // The same steps as putLine. A block that holds only ASCII keeps its bytes, where they will stand
  // once encoded; one that holds other characters too takes these as code points.
  const auto append = [&](const char* ascii, std::size_t count) {
    if (!asciiTransparent_ || (blockSize_ > 0 && !blockIsAscii_)) {
      std::copy_n(ascii, count, block_.data() + blockSize_);
    } else {
      blockIsAscii_ = true;
      std::memcpy(asciiBlock() + blockSize_, ascii, count);
    }
    blockSize_ += count;
  };
  while (!line.empty()) {
    if (blockSize_ >= kBlockFull) passOn();
    const std::size_t count = std::min(line.size(), kBlockFull - blockSize_);
    append(line.data(), count);
    line.remove_prefix(count);
  }
  if (blockSize_ >= kBlockFull) passOn();
  append("\r\n", 2);
}

// A block that began as ASCII and now takes other characters continues as code points.
void TextOutput::widenBlock() {
  std::copy_n(asciiBlock(), blockSize_, block_.data());
  blockIsAscii_ = false;
}

void TextOutput::close() {
  if (blockSize_ > 0) passOn();
  // What is left goes in one write; where the file refuses it tells which failure it is.
  const std::size_t full = gathered_;
  const platform::WriteResult rest = writeStaged();
  const platform::ErrorNumber closed = closeFile();
  if (rest.error != 0) throw systemFailure(path_, rest.written < full ? kCommitBuffer : kClose, rest.error);
  if (closed != 0) throw systemFailure(path_, kClose, closed);
}

void TextOutput::abandon() {
  if (!isOpen()) return;
  blockSize_ = 0;
  blockIsAscii_ = false;
  closeAfterFailure();
}

// The text has failed: what was passed on is written and the file closed. A refusal within the full
// byte buffers is raised instead, as writing each when it filled would have met it first; one behind
// them would only have come at the close, behind the text's failure.
void TextOutput::closeAfterFailure() {
  const std::size_t full = gathered_;
  const platform::WriteResult rest = writeStaged();
  closeFile();
  if (rest.error != 0 && rest.written < full) throw systemFailure(path_, kCommitBuffer, rest.error);
}

void TextOutput::passOn() {
  if (blockIsAscii_) {
    // Each character is its one byte, already in place: the byte buffer goes out whenever it is full
    // and a character is still to go in, as the encoder would have it.
    byteCount_ += blockSize_;
    blockSize_ = 0;
    blockIsAscii_ = false;
    if (byteCount_ > kByteBufferSize) {
      gathered_ += kByteBufferSize;
      byteCount_ -= kByteBufferSize;
      writeFullBuffers();
    }
    return;
  }
  std::span<const char32_t> chars(block_.data(), blockSize_);
  blockSize_ = 0;
  while (!chars.empty()) {
    const enc::Progress step =
        encoding_.encode(chars, std::span<std::uint8_t>(bytes_.get() + gathered_ + byteCount_, kByteBufferSize - byteCount_));
    chars = chars.subspan(step.read);
    byteCount_ += step.written;
    if (chars.empty()) break;
    if (step.stop != enc::Stop::destinationFull || byteCount_ == 0) {
      // The characters in front of it stay encoded and are written at the close.
      closeAfterFailure();
      throw FileFailure(path_, kCommitBuffer, U"invalid argument", U"invalid character");
    }
    bufferFull();
  }
}

// The byte buffer is full and a character is still to go in: it goes out, and a new one begins.
void TextOutput::bufferFull() {
  gathered_ += byteCount_;
  byteCount_ = 0;
  writeFullBuffers();
}

void TextOutput::writeFullBuffers() {
  if (gathered_ >= kWriteSize) writeGathered();
}


// Writes the gathered byte buffers and moves the one being filled to the front. Raises a FileFailure
// "commitBuffer" after closing the file when the file refuses them.
void TextOutput::writeGathered() {
  if (const platform::ErrorNumber error = platform::writeAll(opened_.file, std::span(bytes_.get(), gathered_)).error) {
    closeFile();  // bytes that the system refused are not offered again
    throw systemFailure(path_, kCommitBuffer, error);
  }
  std::memmove(bytes_.get(), bytes_.get() + gathered_, byteCount_);
  gathered_ = 0;
}

// Writes everything still held: the gathered byte buffers and the one being filled.
platform::WriteResult TextOutput::writeStaged() {
  const std::size_t size = gathered_ + byteCount_;
  gathered_ = 0;
  byteCount_ = 0;
  return size > 0 ? platform::writeAll(opened_.file, std::span(bytes_.get(), size)) : platform::WriteResult{};
}

platform::ErrorNumber TextOutput::closeFile() {
  gathered_ = 0;
  byteCount_ = 0;
  blockSize_ = 0;
  blockIsAscii_ = false;
  const platform::ErrorNumber closed = opened_.file.close();
  opened_.lock.release();
  return closed;
}

}  // namespace app
