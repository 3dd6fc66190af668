// Streaming equals the stages: the chart converted whole, fed line by line (each ASCII line as its
// bytes or as code points, as the input chooses), and cut into pieces of the forms the file reader
// gives (ASCII bytes, whole ASCII lines as read, decoded characters) at places the input chooses and
// put together by the driver's line assembler, gives what the chain of the stage functions gives,
// the failure's message included.
#include <cstddef>
#include <cstdint>

#include "Bmsparser.hpp"
#include "bar_resolutions.hpp"
#include "feed_forms.hpp"
#include "fuzz_support.hpp"
#include "stage_by_stage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Choices choices({data, size});
  const std::uint8_t mask = choices.byte();
  const std::uint32_t seed = choices.byte() | std::uint32_t{choices.byte()} << 8;
  const bms::Text chart = fuzz::looseText(choices.rest());
  if (fuzz::barResolutions(chart).slots > fuzz::kSlotBudget) return -1;

  const bms::test::Outcome expected = bms::test::referenceOutcome(chart);
  FUZZ_CHECK(bms::test::outcomeOf([&] { return bms::convMoxter(chart); }) == expected);
  for (const bms::test::Streamed& streamed :
       {bms::test::streamLines(chart, mask), bms::test::streamPieces(chart, seed)}) {
    FUZZ_CHECK(streamed.outcome == expected);
    FUZZ_CHECK(streamed.asciiOutIsAscii);
  }
  return 0;
}
