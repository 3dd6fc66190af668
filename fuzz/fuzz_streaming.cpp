// Streaming equals whole: the chart fed line by line, each ASCII line as its bytes or as code points
// as the input chooses, gives convMoxter's text, and so does the chain of the stage functions; and
// so does the chart cut into pieces of the forms the file reader gives (ASCII bytes, whole ASCII
// lines as read, decoded characters) at places the input chooses, put together by the driver's
// line assembler.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Bmsparser.hpp"
#include "line_assembler.hpp"
#include "bar_resolutions.hpp"
#include "fuzz_support.hpp"
#include "stage_by_stage.hpp"

namespace {

// The result text, or the failure's message.
struct Outcome {
  bool failed = false;
  bms::Text text;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Convert>
Outcome outcomeOf(Convert convert) {
  try {
    return {false, convert()};
  } catch (const bms::Failure& failure) {
    return {true, failure.message()};
  }
}

bool isAscii(bms::TextView line) {
  for (const char32_t c : line)
    if (c >= 0x80) return false;
  return true;
}

// Collects both kinds of line as text; a line handed on as bytes must be ASCII.
class Collector final : public bms::LineSink {
 public:
  void putLine(bms::TextView line) override { (text += line) += U'\n'; }
  void putAsciiLine(std::string_view line) override {
    for (const char c : line) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
    text.append(line.begin(), line.end());
    text += U'\n';
  }
  bms::Text text;
};

// Line i goes in as bytes when it is ASCII and bit i mod 8 of the mask is set.
bms::Text feedMixed(bms::TextView chart, std::uint8_t mask) {
  Collector sink;
  bms::ChartConverter converter(sink);
  std::size_t index = 0;
  bms::forEachLine(chart, [&](bms::TextView line) {
    if ((mask >> (index++ % 8) & 1) != 0 && isAscii(line)) {
      const std::string bytes(line.begin(), line.end());
      converter.feedAsciiLine(bytes);
    } else {
      converter.feedLine(line);
    }
  });
  converter.finish();
  return std::move(sink.text);
}

bool isAscii(char32_t c) { return c < 0x80; }

// The chart as pieces: from where the last one ended, `plan` picks a form and a length. An ASCII
// piece ends at its first "\n"; a piece of lines ends behind the last "\n" in reach and writes each
// "\n" as LF or CR LF (CR LF where a CR in front of it is the line's own); where a form does not fit
// the text at hand, the piece is decoded characters.
bms::Text feedPieces(bms::TextView chart, std::uint32_t seed) {
  Collector sink;
  bms::ChartConverter converter(sink);
  app::LineAssembler lines(converter);
  std::minstd_rand plan(seed);
  std::size_t at = 0;
  while (at < chart.size()) {
    const std::size_t reach = std::min<std::size_t>(chart.size() - at, 1 + plan() % 64);
    const bms::TextView ahead = chart.substr(at, reach);
    std::size_t ascii = 0;  // the ASCII characters in front
    while (ascii < ahead.size() && isAscii(ahead[ascii])) ++ascii;
    const unsigned form = plan() % 3;
    if (form == 1 && ascii > 0) {
      const std::size_t lf = ahead.substr(0, ascii).find(U'\n');
      const std::size_t size = lf == bms::TextView::npos ? ascii : lf + 1;
      const std::string bytes(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(size));
      lines.take({bytes, {}, {}});
      at += size;
      continue;
    }
    const std::size_t lastLf = ahead.substr(0, ascii).rfind(U'\n');
    if (form == 2 && lastLf != bms::TextView::npos) {
      std::string bytes;
      for (std::size_t k = 0; k <= lastLf; ++k) {
        const char32_t c = ahead[k];
        if (c == U'\n' && ((k > 0 && ahead[k - 1] == U'\r') || plan() % 2 != 0)) bytes += '\r';
        bytes += static_cast<char>(c);
      }
      lines.take({{}, bytes, {}});
      at += lastLf + 1;
      continue;
    }
    const bms::Text chars(ahead);
    lines.take({{}, {}, chars});
    at += ahead.size();
  }
  lines.finish();
  converter.finish();
  return std::move(sink.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Choices choices({data, size});
  const std::uint8_t mask = choices.byte();
  const std::uint32_t seed = choices.byte() | std::uint32_t{choices.byte()} << 8;
  const bms::Text chart = fuzz::looseText(choices.rest());
  if (fuzz::barResolutions(chart).slots > fuzz::kSlotBudget) return -1;

  const Outcome whole = outcomeOf([&] { return bms::convMoxter(chart); });
  FUZZ_CHECK(outcomeOf([&] { return feedMixed(chart, mask); }) == whole);
  FUZZ_CHECK(outcomeOf([&] { return feedPieces(chart, seed); }) == whole);
  // The stages merge the bars in another order, so an overflow may name another bar.
  const Outcome staged = outcomeOf([&] { return bms::test::stageByStage(chart); });
  FUZZ_CHECK(staged.failed == whole.failed);
  if (!whole.failed) FUZZ_CHECK(staged.text == whole.text);
  return 0;
}
