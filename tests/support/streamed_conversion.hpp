// The streaming converter fed as a driver feeds it: every line of ASCII characters as its bytes, the
// others as code points. Every line handed on that is made of ASCII characters must come as ASCII,
// so that the driver writes it without widening it, and every line that comes as ASCII must be so.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pipeline.hpp"

namespace bms::test {

inline bool isAsciiText(TextView text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; });
}

inline Text convertStreamed(TextView chart) {
  struct Collector final : LineSink {
    void putLine(TextView line) override {
      EXPECT_FALSE(isAsciiText(line)) << "a line of ASCII handed on as code points: " << toUtf8(line);
      (text += line) += U'\n';
    }
    void putAsciiLine(std::string_view line) override {
      const Text wide = widenAscii(line);
      EXPECT_TRUE(isAsciiText(wide)) << "a byte above 7F in a line handed on as ASCII";
      text += wide;
      text += U'\n';
    }
    Text text;
  } sink;
  ChartConverter converter(sink);
  forEachLine(chart, [&](TextView line) {
    if (isAsciiText(line)) {
      converter.feedAsciiLine(std::string(line.begin(), line.end()));
    } else {
      converter.feedLine(line);
    }
  });
  converter.finish();
  return sink.text;
}

}  // namespace bms::test
