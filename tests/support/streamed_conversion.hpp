// The streaming converter fed as a driver feeds it: every line of ASCII characters as its bytes, the
// others as code points. Every line handed on that is made of ASCII characters must come as ASCII,
// so that the driver writes it without widening it, and every line that comes as ASCII must be so.
#pragma once

#include <gtest/gtest.h>

#include "feed_forms.hpp"

namespace bms::test {

inline Text convertStreamed(TextView chart) {
  const Streamed streamed = streamLines(chart, 0xFF);
  EXPECT_EQ(streamed.asciiAsCodePoints, 0u) << "lines of ASCII handed on as code points";
  EXPECT_TRUE(streamed.asciiOutIsAscii) << "a byte above 7F in a line handed on as ASCII";
  if (streamed.outcome.failed) throw Failure(streamed.outcome.text);
  return streamed.outcome.text;
}

}  // namespace bms::test
