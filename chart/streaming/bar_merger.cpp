// The streaming converter's per-bar merge of key-lane objects onto the scratch lane.
#include "bar_merger.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>

#include "failure.hpp"

namespace bms {

ScratchLine::ScratchLine(std::int32_t resolution) { reset(resolution); }

void ScratchLine::reset(std::int32_t resolution, std::size_t objects) {
  resolution_ = resolution;
  const bool dense = resolution >= 0 && (resolution < kDenseLimit || static_cast<std::uint64_t>(resolution) / 8 <= objects);
  dense_.assign(dense ? static_cast<std::size_t>(resolution) + 1 : 0, false);
  placed_.clear();
  placed_.reserve(objects);
  sparse_.clear();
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

namespace {

// The decimal digits of a × b, which may pass 64 bits (a below 2^31, b below 2^63).
std::string productDigits(std::uint64_t a, std::uint64_t b) {
  std::string digits = std::to_string(b);
  std::uint64_t carry = 0;
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
    carry += static_cast<std::uint64_t>(*d - '0') * a;
    *d = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  return carry == 0 ? digits : std::to_string(carry) + digits;
}

// L: the least common multiple of 1 and the positive rhythms, folded in ascending key order; fails
// when L exceeds 2147483647, naming the bar.
// Written as a loop over any list of entries rather than over a range adaptor: clang 14 cannot use
// libstdc++ 12's views.
template <typename Items, typename RhythmOf>
std::int32_t foldResolution(const Text& bar, const Items& items, RhythmOf rhythmOf) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t resolution = 1;
  for (const auto& item : items) {
    const std::int64_t rhythm = rhythmOf(item);
    if (rhythm <= 0) continue;  // a line without slots refines no grid
    // The next L is step × rhythm, tested before it is formed: a rhythm may reach 2^63.
    const std::int64_t step = resolution / std::gcd(resolution, rhythm);
    if (rhythm > kMax / step) {
      Text message = U"bar " + bar + U": resolution ";
      for (char c : productDigits(static_cast<std::uint64_t>(step), static_cast<std::uint64_t>(rhythm)))
        message += static_cast<char32_t>(c);
      message += U" exceeds 2147483647 slots";
      throw Failure(std::move(message));
    }
    resolution = step * rhythm;
  }
  return static_cast<std::int32_t>(resolution);
}

// The placement of one entry's objects, in order, onto the scratch line; the objects that find their
// position taken are appended to `staying`, newest first.
void placeObjs(std::int64_t rhythm, std::span<const SlotObj> objs, ScratchLine& scratch, ObjList& staying) {
  const std::size_t from = staying.size();
  if (rhythm <= 0) {
    // No slots, so nothing has a moment on the grid: every object stays where it is.
    staying.insert(staying.end(), objs.rbegin(), objs.rend());
    return;
  }
  const std::int64_t factor = scratch.resolution() / rhythm;
  for (const SlotObj& o : objs)
    if (!scratch.place(o.slot * factor, o.obj)) staying.push_back(o);
  std::reverse(staying.begin() + static_cast<std::ptrdiff_t>(from), staying.end());  // each staying object goes in front
}

}  // namespace

void BarMerger::merge(const Text& bar, std::span<const EntryView> entries) {
  std::size_t objects = 0;
  for (const EntryView& e : entries) objects += e.objs.size();
  scratch_.reset(foldResolution(bar, entries, [](const EntryView& e) { return e.rhythm; }), objects);
  staying_.clear();
  ranges_.assign(entries.size(), {0, 0});

  // Every scratch-lane line seeds the scratch line, the lowest rhythm first; a seed whose position
  // is already held duplicates a note at that moment and is dropped.
  for (const EntryView& e : entries)
    if (e.kId == kScratchChannel) {
      placeObjs(e.rhythm, e.objs, scratch_, dropped_);
      dropped_.clear();
    }

  // Key lanes from 19 down to 11, the higher rhythm first within a lane.
  for (std::size_t i = entries.size(); i-- > 0;) {
    const EntryView& e = entries[i];
    if (e.kId == kScratchChannel) continue;
    const std::size_t from = staying_.size();
    placeObjs(e.rhythm, e.objs, scratch_, staying_);
    ranges_[i] = {from, staying_.size()};
  }
}

std::span<const SlotObj> BarMerger::staying(std::size_t i) const {
  return std::span<const SlotObj>(staying_).subspan(ranges_[i].first, ranges_[i].second - ranges_[i].first);
}

}  // namespace bms
