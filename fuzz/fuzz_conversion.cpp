// The whole conversion on any text: it gives what the chain of the stage functions gives; it
// returns, or fails with the resolution overflow of the bar that has one; every line it was not
// asked to change comes out as it went in, in order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Bmsparser.hpp"
#include "bar_resolutions.hpp"
#include "fuzz_support.hpp"
#include "stage_by_stage.hpp"

namespace {

bool isKeyLaneLine(bms::TextView line) { return bms::hasChannelIn(line, bms::keyChannels) && bms::mainDataLine(line); }

// The lines the conversion hands on as they come: the header (title and artist marked), the marker,
// and every main-part line that is not filed into a bar.
std::vector<bms::Text> passedLines(bms::TextView chart) {
  std::vector<bms::Text> lines;
  bool inMain = false;
  bms::forEachLine(chart, [&](bms::TextView line) {
    if (!inMain) {
      inMain = line == bms::mainDataFieldStartStr;
      lines.push_back(inMain ? bms::Text(line) : bms::convMoxterHeader_({bms::Text(line)}, {}).front());
    } else if (!isKeyLaneLine(line)) {
      lines.emplace_back(line);
    }
  });
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bms::Text chart = fuzz::looseText({data, size});
  const fuzz::BarResolutions expected = fuzz::barResolutions(chart);
  if (expected.slots > fuzz::kSlotBudget) return -1;  // not added to the corpus

  const bms::test::Outcome outcome = bms::test::outcomeOf([&] { return bms::convMoxter(chart); });
  FUZZ_CHECK(outcome == bms::test::referenceOutcome(chart));
  if (outcome.failed) {
    FUZZ_CHECK(expected.failure && outcome.text == *expected.failure);
    return 0;
  }
  FUZZ_CHECK(!expected.failure);

  // The passed lines first, then nothing but the regenerated main-data lines of the bars.
  const bms::Text& result = outcome.text;
  const std::vector<bms::Text> out = bms::splitLines(result);
  const std::vector<bms::Text> passed = passedLines(chart);
  FUZZ_CHECK(result.empty() || result.back() == U'\n');
  FUZZ_CHECK(out.size() >= passed.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i < passed.size())
      FUZZ_CHECK(out[i] == passed[i]);
    else
      FUZZ_CHECK(isKeyLaneLine(out[i]));
  }
  return 0;
}
