// The per-bar merge of key-lane objects onto the scratch lane.
#include "scratch_merge.hpp"

#include <numeric>
#include <set>
#include <string>

#include "accumulate.hpp"
#include "failure.hpp"

namespace bms {

std::int32_t barResolution(const Text& bar, const BarEntries& entries) {
  std::int64_t resolution = 1;
  for (const auto& [key, objs] : entries) {
    if (key.second <= 0) continue;  // a line without slots refines no grid
    resolution = std::lcm(resolution, std::int64_t{key.second});
    if (resolution > 2147483647)
      throw Failure(U"bar " + bar + U": resolution " + widenAscii(std::to_string(resolution)) +
                    U" exceeds 2147483647 slots");
  }
  return static_cast<std::int32_t>(resolution);
}

bool isScratchEntry(const EntryKey& key, const ObjList&) { return key.first == kScratchChannel; }

std::pair<Entry, Entry> mergeObjsToScratch_(const Entry& entry, Entry scratch) {
  const auto& [key, objs] = entry;
  ObjList placed;
  ObjList staying;
  if (key.second <= 0) {
    // No slots, so nothing has a moment on the grid: every object stays.
    staying = objs;
  } else {
    const std::int64_t factor = scratch.first.second / key.second;
    std::set<std::int64_t> taken;
    for (const SlotObj& o : scratch.second) taken.insert(o.slot);
    for (const SlotObj& o : objs) {
      const std::int64_t position = o.slot * factor;
      if (taken.insert(position).second)
        placed.push_back({static_cast<std::int32_t>(position), o.obj});
      else
        staying.push_back(o);
    }
  }
  scratch.second = inFrontOf(std::move(placed), std::move(scratch.second));
  return {{key, inFrontOf(std::move(staying), {})}, std::move(scratch)};
}

std::pair<std::vector<Entry>, Entry> mergeChannelsToScratch_(const std::vector<Entry>& entries, Entry scratch,
                                                             std::vector<Entry> acc) {
  std::vector<Entry> results;
  for (const Entry& entry : entries) {
    auto [result, next] = mergeObjsToScratch_(entry, std::move(scratch));
    results.push_back(std::move(result));
    scratch = std::move(next);
  }
  return {inFrontOf(std::move(results), std::move(acc)), std::move(scratch)};
}

BarEntries mergeBar(const Text& bar, const BarEntries& entries) {
  std::vector<Entry> scratchEntries;
  std::vector<Entry> keyLaneEntries;
  for (const auto& entry : entries)
    (isScratchEntry(entry.first, entry.second) ? scratchEntries : keyLaneEntries).push_back(entry);
  Entry scratch{EntryKey(Text(kScratchChannel), barResolution(bar, entries)), {}};
  // Every scratch-lane entry seeds the scratch line, the lowest rhythm first; a seed whose position
  // is already held duplicates a note at that moment and is dropped.
  for (const Entry& seed : scratchEntries) scratch = mergeObjsToScratch_(seed, std::move(scratch)).second;
  // Key lanes from 19 down to 11, the higher rhythm first within a lane.
  auto [merged, line] = mergeChannelsToScratch_(std::vector<Entry>(keyLaneEntries.rbegin(), keyLaneEntries.rend()),
                                                std::move(scratch), {});
  BarEntries result(merged.begin(), merged.end());
  result.insert(std::move(line));
  return result;
}

std::vector<Bar> convToMoxterDatas_(const std::vector<Bar>& bars, std::vector<Bar> acc) {
  std::vector<Bar> merged;
  for (const auto& [bar, entries] : bars) merged.emplace_back(bar, mergeBar(bar, entries));
  return inFrontOf(std::move(merged), std::move(acc));
}

}  // namespace bms
