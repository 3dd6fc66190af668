// Writing the report line.
#include "report.hpp"

#include <array>
#include <optional>

#include "platform/platform.hpp"

namespace app {
namespace {

// Gathers encoded bytes in a fixed 256-byte buffer and hands them to the sink when it fills and at
// flush, so no line length needs an allocation. Whatever is still buffered reaches the sink only
// through flush.
class ReportEncoder {
 public:
  ReportEncoder(const enc::TextEncoding& encoding, ByteSink& sink) : encoding_(encoding), sink_(sink) {}

  void put(std::u32string_view text) {
    while (!text.empty()) {
      // Encodes into the free tail of the buffer. step.read counts the characters taken and
      // step.written the bytes produced.
      const enc::Progress step = encoding_.encode(text, std::span<std::uint8_t>(buffer_).subspan(used_));
      text.remove_prefix(step.read);
      used_ += step.written;
      if (text.empty()) break;
      // Flushing helps only when bytes are buffered. With used_ at 0, the character falls through
      // and is replaced or dropped, rather than looping.
      if (step.stop == enc::Stop::destinationFull && used_ > 0) {
        flush();
        continue;
      }
      // The encoding cannot represent it: a byte of the system's text goes back as itself, every
      // other such character is left out.
      if (const std::optional<std::uint8_t> byte = platform::systemByteOf(text.front())) putByte(*byte);
      // Exactly one character goes per pass, so the loop always advances.
      text.remove_prefix(1);
    }
  }

  void putByte(std::uint8_t byte) {
    // Flushing first keeps the byte within the 256 slots.
    if (used_ == buffer_.size()) flush();
    buffer_[used_++] = byte;
  }

  void flush() {
    if (used_ > 0) sink_.putBytes(std::span<const std::uint8_t>(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  const enc::TextEncoding& encoding_;
  ByteSink& sink_;
  std::array<std::uint8_t, 256> buffer_;
  std::size_t used_ = 0;
};

class StandardErrorSink final : public ByteSink {
 public:
  void putBytes(std::span<const std::uint8_t> bytes) override { platform::writeStandardError(bytes); }
};

}  // namespace

// All four pieces share one encoder, so the sink gets the line in chunks of at most 256 bytes. A
// 600-byte line takes at least three calls.
void writeReportLine(std::u32string_view progName, std::u32string_view message, const enc::TextEncoding& encoding,
                     ByteSink& sink) {
  ReportEncoder encoder(encoding, sink);
  encoder.put(progName);
  encoder.put(U": ");
  encoder.put(message);
  encoder.put(U"\n");
  encoder.flush();
}

void reportFailure(std::u32string_view progName, std::u32string_view message, const enc::TextEncoding& encoding) {
  StandardErrorSink sink;
  writeReportLine(progName, message, encoding, sink);
}

}  // namespace app
