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
      asciiTransparent_(encoding.isAsciiTransparent()) {}

TextOutput::~TextOutput() {
  if (isOpen()) closeFile(true);  // a failure is already on its way; this one would only hide it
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
  // The same steps as putLine. A block that holds only ASCII keeps its bytes; one that holds other
  // characters too takes these as code points.
  const auto append = [&](const char* ascii, std::size_t count) {
    if (!asciiTransparent_ || (blockSize_ > 0 && !blockIsAscii_)) {
      std::copy_n(ascii, count, block_.data() + blockSize_);
    } else {
      blockIsAscii_ = true;
      std::memcpy(asciiBlock_.data() + blockSize_, ascii, count);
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
  std::copy_n(asciiBlock_.data(), blockSize_, block_.data());
  blockIsAscii_ = false;
}

void TextOutput::close() {
  if (blockSize_ > 0) passOn();
  const platform::ErrorNumber error = closeFile(true);
  if (error != 0) throw systemFailure(path_, kClose, error);
}

void TextOutput::passOn() {
  if (blockIsAscii_) {
    // Each character is its one byte: the byte buffer is written whenever it is full and a
    // character is still to go in, as the encoder would have it.
    std::string_view bytes(asciiBlock_.data(), blockSize_);
    blockSize_ = 0;
    blockIsAscii_ = false;
    while (!bytes.empty()) {
      if (byteCount_ == kByteBufferSize) writeBytes();
      const std::size_t count = std::min(bytes.size(), kByteBufferSize - byteCount_);
      std::memcpy(bytes_.data() + byteCount_, bytes.data(), count);
      byteCount_ += count;
      bytes.remove_prefix(count);
    }
    return;
  }
  std::span<const char32_t> chars(block_.data(), blockSize_);
  blockSize_ = 0;
  while (!chars.empty()) {
    const enc::Progress step = encoding_.encode(chars, std::span<std::uint8_t>(bytes_).subspan(byteCount_));
    chars = chars.subspan(step.read);
    byteCount_ += step.written;
    if (chars.empty()) break;
    if (step.stop != enc::Stop::destinationFull || byteCount_ == 0) {
      // The characters in front of it stay encoded and are written at the close.
      closeFile(true);
      throw FileFailure(path_, kCommitBuffer, U"invalid argument", U"invalid character");
    }
    writeBytes();
  }
}

void TextOutput::writeBytes() {
  if (const platform::ErrorNumber error = platform::writeAll(opened_.file, std::span(bytes_.data(), byteCount_))) {
    closeFile(false);  // bytes that the system refused are not offered again
    throw systemFailure(path_, kCommitBuffer, error);
  }
  byteCount_ = 0;
}

platform::ErrorNumber TextOutput::closeFile(bool writeRest) {
  platform::ErrorNumber error = 0;
  if (writeRest && byteCount_ > 0) error = platform::writeAll(opened_.file, std::span(bytes_.data(), byteCount_));
  byteCount_ = 0;
  blockSize_ = 0;
  blockIsAscii_ = false;
  const platform::ErrorNumber closed = opened_.file.close();
  opened_.lock.release();
  return error != 0 ? error : closed;
}

}  // namespace app
