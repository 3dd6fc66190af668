// The per-bar merge of key-lane objects onto the scratch lane.
#include "scratch_merge.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

#include "accumulate.hpp"
#include "failure.hpp"

namespace bms {

ScratchLine::ScratchLine(std::int32_t resolution) : resolution_(resolution) {
  if (resolution >= 0 && resolution < kDenseLimit) dense_.resize(static_cast<std::size_t>(resolution) + 1);
}

bool ScratchLine::isTaken(std::int64_t position) const {
  if (isDense(position)) return dense_[static_cast<std::size_t>(position)];
  return sparse_.count(position) != 0;
}

bool ScratchLine::place(std::int64_t position, ObjId obj) {
  if (isTaken(position)) return false;
  if (isDense(position))
    dense_[static_cast<std::size_t>(position)] = true;
  else
    sparse_.insert(position);
  // Every position the conversion places is at most L, which fits in 32 bits.
  placed_.push_back({static_cast<std::int32_t>(position), obj});
  return true;
}

Entry ScratchLine::toEntry() const {
  return {EntryKey(Text(kScratchChannel), resolution_), ObjList(placed_.rbegin(), placed_.rend())};
}

std::int32_t barResolution(const Text& bar, const BarEntries& entries) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t resolution = 1;
  for (const auto& [key, objs] : entries) {
    const std::int64_t rhythm = key.second;
    if (rhythm <= 0) continue;  // a line without slots refines no grid
    resolution = resolution / std::gcd(resolution, rhythm) * rhythm;
    if (resolution > kMax) {
      Text message = U"bar " + bar + U": resolution ";
      for (char c : std::to_string(resolution)) message += static_cast<char32_t>(c);
      message += U" exceeds 2147483647 slots";
      throw Failure(std::move(message));
    }
  }
  return static_cast<std::int32_t>(resolution);
}

bool isScratchEntry(const EntryKey& key, const ObjList&) { return key.first == kScratchChannel; }

std::pair<Entry, ScratchLine> mergeObjsToScratch_(const Entry& entry, ScratchLine scratch) {
  const auto& [key, objs] = entry;
  const std::int32_t rhythm = key.second;
  ObjList staying;
  if (rhythm <= 0) {
    // No slots, so nothing has a moment on the grid: every object stays where it is.
    staying.assign(objs.rbegin(), objs.rend());
    return {{key, std::move(staying)}, std::move(scratch)};
  }
  const std::int64_t factor = scratch.resolution() / rhythm;
  for (const SlotObj& o : objs)
    if (!scratch.place(o.slot * factor, o.obj)) staying.push_back(o);
  std::reverse(staying.begin(), staying.end());  // each staying object goes in front
  return {{key, std::move(staying)}, std::move(scratch)};
}

std::pair<std::vector<Entry>, ScratchLine> mergeChannelsToScratch_(const std::vector<Entry>& entries,
                                                                   ScratchLine scratch,
                                                                   std::vector<Entry> acc) {
  std::vector<Entry> results;
  results.reserve(entries.size() + acc.size());
  for (const Entry& entry : entries) {
    auto [result, next] = mergeObjsToScratch_(entry, std::move(scratch));
    results.push_back(std::move(result));
    scratch = std::move(next);
  }
  return {inFrontOf(std::move(results), std::move(acc)), std::move(scratch)};
}

BarEntries mergeBar(const Text& bar, const BarEntries& entries) {
  ScratchLine scratch(barResolution(bar, entries));

  // Every scratch-lane line seeds the scratch line, the lowest rhythm first; a seed whose position
  // is already held duplicates a note at that moment and is dropped.
  for (const auto& entry : entries)
    if (isScratchEntry(entry.first, entry.second)) scratch = mergeObjsToScratch_(entry, std::move(scratch)).second;

  // Key lanes from 19 down to 11, the higher rhythm first within a lane.
  std::vector<Entry> keyLanes;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (!isScratchEntry(it->first, it->second)) keyLanes.emplace_back(*it);
  auto [staying, merged] = mergeChannelsToScratch_(keyLanes, std::move(scratch), {});

  BarEntries result(std::make_move_iterator(staying.begin()), std::make_move_iterator(staying.end()));
  result.insert(merged.toEntry());
  return result;
}

std::vector<Bar> convToMoxterDatas_(const std::vector<Bar>& bars, std::vector<Bar> acc) {
  std::vector<Bar> merged;
  merged.reserve(bars.size() + acc.size());
  for (const auto& [bar, entries] : bars) merged.emplace_back(bar, mergeBar(bar, entries));
  return inFrontOf(std::move(merged), std::move(acc));
}

}  // namespace bms
