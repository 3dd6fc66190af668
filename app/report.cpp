// Writing the report line.
#include "report.hpp"

#include <array>

#include "platform/platform.hpp"

namespace app {
namespace {

class ReportEncoder {
 public:
  ReportEncoder(const enc::TextEncoding& encoding, ByteSink& sink) : encoding_(encoding), sink_(sink) {}

  void put(std::u32string_view text) {
    while (!text.empty()) {
      const enc::Progress step = encoding_.encode(text, std::span<std::uint8_t>(buffer_).subspan(used_));
      text.remove_prefix(step.read);
      used_ += step.written;
      if (text.empty()) break;
      if (step.stop == enc::Stop::destinationFull && used_ > 0)
        flush();
      else
        text.remove_prefix(1);  // left out: the encoding cannot represent it
    }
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
