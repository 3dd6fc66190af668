// The streaming converter fed a chart in each of the forms it takes: lines of code points, lines of
// ASCII bytes, and pieces of the forms the file reader gives, put together by the driver's line
// assembler.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "Bmsparser.hpp"
#include "line_assembler.hpp"
#include "outcome.hpp"

namespace bms::test {

inline bool isAsciiText(TextView text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; });
}

// What the converter handed on, and in which form.
struct Streamed {
  Outcome outcome;
  std::size_t asciiAsCodePoints = 0;  // lines of ASCII characters handed on as code points
  bool asciiOutIsAscii = true;        // every byte of a line handed on as bytes below 0x80
};

namespace detail {

// Collects both kinds of line as text.
class Collector final : public LineSink {
 public:
  explicit Collector(Streamed& streamed) : streamed_(streamed) {}
  void putLine(TextView line) override {
    if (isAsciiText(line)) ++streamed_.asciiAsCodePoints;
    (text += line) += U'\n';
  }
  void putAsciiLine(std::string_view line) override {
    for (const char c : line)
      if (static_cast<unsigned char>(c) >= 0x80) streamed_.asciiOutIsAscii = false;
    text.append(line.begin(), line.end());
    text += U'\n';
  }
  Text text;

 private:
  Streamed& streamed_;
};

// Runs `feed` on a converter over a collector, then finishes it.
template <typename Feed>
Streamed stream(Feed feed) {
  Streamed streamed;
  streamed.outcome = outcomeOf([&] {
    Collector sink(streamed);
    ChartConverter converter(sink);
    feed(converter);
    converter.finish();
    return std::move(sink.text);
  });
  return streamed;
}

}  // namespace detail

// Line i goes in as bytes when it is ASCII and bit i mod 8 of the mask is set, else as code points.
inline void feedLines(ChartConverter& converter, TextView chart, std::uint8_t asciiMask) {
  std::size_t index = 0;
  forEachLine(chart, [&](TextView line) {
    if ((asciiMask >> (index++ % 8) & 1) != 0 && isAsciiText(line)) {
      const std::string bytes(line.begin(), line.end());
      converter.feedAsciiLine(bytes);
    } else {
      converter.feedLine(line);
    }
  });
}

// The chart as pieces: from where the last one ended, `plan` picks a form and a length. An ASCII
// piece ends at its first "\n"; a piece of lines ends behind the last "\n" in reach and writes each
// "\n" as LF or CR LF (CR LF where a CR in front of it is the line's own); where a form does not fit
// the text at hand, the piece is decoded characters.
inline void feedPieces(ChartConverter& converter, TextView chart, std::uint32_t seed) {
  app::LineAssembler lines(converter);
  std::minstd_rand plan(seed);
  std::size_t at = 0;
  while (at < chart.size()) {
    const std::size_t reach = std::min<std::size_t>(chart.size() - at, 1 + plan() % 64);
    const TextView ahead = chart.substr(at, reach);
    std::size_t ascii = 0;  // the ASCII characters in front
    while (ascii < ahead.size() && ahead[ascii] < 0x80) ++ascii;
    const unsigned form = plan() % 3;
    if (form == 1 && ascii > 0) {
      const std::size_t lf = ahead.substr(0, ascii).find(U'\n');
      const std::size_t size = lf == TextView::npos ? ascii : lf + 1;
      const std::string bytes(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(size));
      lines.take(app::AsciiChars{bytes});
      at += size;
      continue;
    }
    const std::size_t lastLf = ahead.substr(0, ascii).rfind(U'\n');
    if (form == 2 && lastLf != TextView::npos) {
      std::string bytes;
      for (std::size_t k = 0; k <= lastLf; ++k) {
        const char32_t c = ahead[k];
        if (c == U'\n' && ((k > 0 && ahead[k - 1] == U'\r') || plan() % 2 != 0)) bytes += '\r';
        bytes += static_cast<char>(c);
      }
      lines.take(app::AsciiLines{bytes});
      at += lastLf + 1;
      continue;
    }
    const Text chars(ahead);
    lines.take(app::DecodedChars{chars});
    at += ahead.size();
  }
  lines.finish();
}

// What the converter hands on, fed by feedLines or feedPieces.
inline Streamed streamLines(TextView chart, std::uint8_t asciiMask) {
  return detail::stream([&](ChartConverter& converter) { feedLines(converter, chart, asciiMask); });
}

inline Streamed streamPieces(TextView chart, std::uint32_t seed) {
  return detail::stream([&](ChartConverter& converter) { feedPieces(converter, chart, seed); });
}

}  // namespace bms::test
