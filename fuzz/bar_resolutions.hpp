// The resolutions the conversion of a chart will need, worked out on their own: the failure it
// must report, and the size of the scratch lines it will write, known before it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "Bmsparser.hpp"

namespace fuzz {

struct BarResolutions {
  std::optional<bms::Text> failure;  // the resolution overflow, when some bar has one
  std::uint64_t slots = 0;           // the resolutions of the bars written before it, added up
};

// Every key-lane line of the main part is filed under (bar, channel, rhythm), whatever its objects;
// the bars go in descending order and each folds its rhythms in ascending (channel, rhythm) order.
inline BarResolutions barResolutions(bms::TextView chart) {
  std::map<bms::Text, std::set<std::pair<bms::Text, std::int64_t>>, std::greater<>> bars;
  bool inMain = false;
  bms::forEachLine(chart, [&](bms::TextView line) {
    if (!inMain) {
      inMain = line == bms::mainDataFieldStartStr;
      return;
    }
    if (!bms::hasChannelIn(line, bms::keyChannels)) return;
    if (const auto record = bms::mainDataLine(line))
      bars[record->getBar()].emplace(record->getKId(), record->getRhythm());
  });

  constexpr std::int64_t kMax = 2147483647;
  BarResolutions result;
  for (const auto& [bar, keys] : bars) {
    std::int64_t resolution = 1;
    for (const auto& key : keys) {
      if (key.second == 0) continue;
      resolution = std::lcm(resolution, key.second);
      if (resolution > kMax) {
        bms::Text message = U"bar " + bar + U": resolution ";
        for (const char c : std::to_string(resolution)) message += static_cast<char32_t>(c);
        result.failure = message + U" exceeds 2147483647 slots";
        return result;
      }
    }
    result.slots += static_cast<std::uint64_t>(resolution);
  }
  return result;
}

// A scratch line is written out in full, two characters a slot: past this many slots in all a run
// spends its time writing "00", and such inputs are passed over (the large grids have unit tests).
inline constexpr std::uint64_t kSlotBudget = std::uint64_t{1} << 16;

}  // namespace fuzz
