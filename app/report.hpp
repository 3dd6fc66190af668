// The report line of a failed run: program name, ": ", message, line break, on standard error.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "text_encoding.hpp"

namespace app {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void putBytes(std::span<const std::uint8_t> bytes) = 0;
};

// Encodes the line in the run's encoding. A character that it cannot represent is left out, unless
// it stands for a byte of the system's text (platform::systemByteOf), which is written as it was.
// Works in a fixed buffer, so it allocates nothing: it also reports exhaustion of memory.
void writeReportLine(std::u32string_view progName, std::u32string_view message, const enc::TextEncoding& encoding,
                     ByteSink& sink);

// The report line on the standard error stream.
void reportFailure(std::u32string_view progName, std::u32string_view message, const enc::TextEncoding& encoding);

}  // namespace app
