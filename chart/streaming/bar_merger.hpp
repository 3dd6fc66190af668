// The streaming converter's scratch merge: per bar, key-lane objects move onto the scratch lane
// wherever its position is free, on entries given as views, with a set of the taken positions.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "literals.hpp"
#include "main_data_field.hpp"

namespace bms {

// The scratch line being built for one bar: its resolution L, its objects (distinct positions) and
// the set of taken positions, so that the test for a free position never scans.
class ScratchLine {
 public:
  explicit ScratchLine(std::int32_t resolution);
  // Empty again, for a bar of the given resolution and about this many objects to place, keeping the
  // memory it has.
  void reset(std::int32_t resolution, std::size_t objects = 0);

  std::int32_t resolution() const { return resolution_; }
  bool isTaken(std::int64_t position) const;
  // Places the object at the position unless it is taken; says whether it was placed.
  bool place(std::int64_t position, ObjId obj);
  // The placed objects in placing order; their positions are distinct.
  std::span<const SlotObj> placed() const { return placed_; }

 private:
  // Positions 0 .. L (L itself is where an odd last character lands) live in a bitmap while that
  // stays small, or takes no more than a byte for every object (a hash set takes tens); anything
  // else, including positions of a huge grid with few objects, in a hash set, which takes tens of
  // bytes per position.
  static constexpr std::int64_t kDenseLimit = std::int64_t{1} << 24;
  bool isDense(std::int64_t position) const {
    return position >= 0 && position < static_cast<std::int64_t>(dense_.size());
  }

  std::int32_t resolution_;
  std::vector<SlotObj> placed_;  // in placing order
  std::vector<bool> dense_;
  std::unordered_set<std::int64_t> sparse_;
};

// The merge, bar after bar, on entries given as views and with its buffers kept from one
// bar to the next, so that a chart of many small bars does not spend its merge allocating.
class BarMerger {
 public:
  struct EntryView {
    TextView kId;
    std::int64_t rhythm;  // exact: a line of more slots than a resolution can have fails the bar
    std::span<const SlotObj> objs;
  };

  // Merges one bar, its entries given in ascending key order. Fails when the bar's resolution, the
  // least common multiple of 1 and its positive rhythms, exceeds 2147483647, naming the bar.
  void merge(const Text& bar, std::span<const EntryView> entries);
  std::int32_t resolution() const { return scratch_.resolution(); }
  // The scratch line's objects, in placing order.
  std::span<const SlotObj> placed() const { return scratch_.placed(); }
  // The staying objects of the key-lane entry entries[i], the newest first.
  std::span<const SlotObj> staying(std::size_t i) const;

 private:
  ScratchLine scratch_{0};
  std::vector<SlotObj> staying_;
  std::vector<std::pair<std::size_t, std::size_t>> ranges_;  // per entry, into staying_
  std::vector<SlotObj> dropped_;                             // seeds whose position was taken
};

}  // namespace bms
