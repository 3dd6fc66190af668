// Scratch merge: per bar, key-lane objects move onto the scratch lane wherever its position is free.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "bar_contents.hpp"
#include "literals.hpp"

namespace bms {

// L: the least common multiple of 1 and the positive rhythms of the bar's entries, in ascending key
// order. A rhythm of 0 has no slots and does not count. Fails when L exceeds 2147483647, naming the bar.
std::int32_t barResolution(const Text& bar, const BarEntries& entries);

bool isScratchEntry(const EntryKey& key, const ObjList& objs);

// Places one entry's objects in order onto the scratch line, the entry ("16", L): an object at slot
// p of r slots goes to position p × (L ÷ r) when no object of the scratch line holds it, in front of
// the scratch line's objects; otherwise it stays, in front of the entry's staying objects. Returns
// the entry's key with its staying objects, and the scratch line after placing.
std::pair<Entry, Entry> mergeObjsToScratch_(const Entry& entry, Entry scratch);

// mergeObjsToScratch_ over the entries in order, each handed the scratch line the one before left,
// and each result put in front of the accumulator.
std::pair<std::vector<Entry>, Entry> mergeChannelsToScratch_(const std::vector<Entry>& entries, Entry scratch,
                                                             std::vector<Entry> acc);

// One bar merged: the scratch line under ("16", L) and every other entry with its staying objects.
BarEntries mergeBar(const Text& bar, const BarEntries& entries);

// Each bar merged and put in front of the accumulator, in order.
std::vector<Bar> convToMoxterDatas_(const std::vector<Bar>& bars, std::vector<Bar> acc);

}  // namespace bms
