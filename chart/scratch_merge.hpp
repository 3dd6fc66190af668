// Scratch merge: per bar, key-lane objects move onto the scratch lane wherever its position is free.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bar_contents.hpp"

namespace bms {

inline constexpr TextView kScratchChannel = U"16";

// The scratch line being built for one bar: key ("16", L), its objects (newest first, distinct
// positions) and the set of taken positions, so that the test for a free position never scans.
class ScratchLine {
 public:
  explicit ScratchLine(std::int32_t resolution);

  std::int32_t resolution() const { return resolution_; }
  bool isTaken(std::int64_t position) const;
  // Places the object at the position unless it is taken; says whether it was placed.
  bool place(std::int64_t position, ObjId obj);
  // ("16", L) with the placed objects, the newest first.
  Entry toEntry() const;

 private:
  // Positions 0 .. L (L itself is where an odd last character lands) live in a bitmap while that
  // stays small; anything else, including every position of a huge grid, in a hash set.
  static constexpr std::int64_t kDenseLimit = std::int64_t{1} << 24;
  bool isDense(std::int64_t position) const {
    return position >= 0 && position < static_cast<std::int64_t>(dense_.size());
  }

  std::int32_t resolution_;
  std::vector<SlotObj> placed_;  // in placing order
  std::vector<bool> dense_;
  std::unordered_set<std::int64_t> sparse_;
};

// L: the least common multiple of 1 and the positive rhythms of the bar's entries. A rhythm of 0
// has no slots and does not count. Fails when L exceeds 2147483647, naming the bar.
std::int32_t barResolution(const Text& bar, const BarEntries& entries);

bool isScratchEntry(const EntryKey& key, const ObjList& objs);

// Places one entry's objects in order; returns the entry's key with its staying objects (newest
// first) and the scratch line after placing.
std::pair<Entry, ScratchLine> mergeObjsToScratch_(const Entry& entry, ScratchLine scratch);

// mergeObjsToScratch_ over the entries in order, each result put in front of the accumulator.
std::pair<std::vector<Entry>, ScratchLine> mergeChannelsToScratch_(const std::vector<Entry>& entries,
                                                                   ScratchLine scratch,
                                                                   std::vector<Entry> acc);

// One bar merged: the scratch line under ("16", L) and every other entry with its staying objects.
BarEntries mergeBar(const Text& bar, const BarEntries& entries);

// Each bar merged and put in front of the accumulator, in order.
std::vector<Bar> convToMoxterDatas_(const std::vector<Bar>& bars, std::vector<Bar> acc);

}  // namespace bms
