// Streaming equals whole: the chart fed line by line, each ASCII line as its bytes or as code points
// as the input chooses, gives convMoxter's text, and so does the chain of the stage functions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Bmsparser.hpp"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Choices choices({data, size});
  const std::uint8_t mask = choices.byte();
  const bms::Text chart = fuzz::looseText(choices.rest());
  if (fuzz::barResolutions(chart).slots > fuzz::kSlotBudget) return -1;

  const Outcome whole = outcomeOf([&] { return bms::convMoxter(chart); });
  FUZZ_CHECK(outcomeOf([&] { return feedMixed(chart, mask); }) == whole);
  // The stages merge the bars in another order, so an overflow may name another bar.
  const Outcome staged = outcomeOf([&] { return bms::test::stageByStage(chart); });
  FUZZ_CHECK(staged.failed == whole.failed);
  if (!whole.failed) FUZZ_CHECK(staged.text == whole.text);
  return 0;
}
