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
  const ObjList& objs() const { return objs_; }
  bool isTaken(std::int64_t position) const;
  // Places the object at the position unless it is taken; says whether it was placed.
  bool place(std::int64_t position, ObjId obj);
  Entry toEntry() const;

 private:
  std::int32_t resolution_;
  ObjList objs_;                            // newest first, as the merge prepends
  std::vector<bool> dense_;                 // positions 0 .. L, which every conversion object lands on
  std::unordered_set<std::int64_t> other_;  // anything outside, from hand-built records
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
