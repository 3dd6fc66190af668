// Filing key-lane objects per bar and per (channel, rhythm) while a chart streams in.
#include "filed_bars.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "line_matcher.hpp"

namespace bms {

namespace {

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return h ^ (h >> 31);
}

std::uint64_t hashOf(char32_t a, char32_t b, std::uint32_t c) { return mix(a | std::uint64_t{b} << 32, c); }

}  // namespace

void FlatIndex::insert(std::uint64_t hash, std::uint32_t value) {
  if (2 * (used_ + 1) > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  const auto h = static_cast<std::uint32_t>(hash);
  std::size_t k = h & mask;
  while (slots_[k].value != kMissing) k = (k + 1) & mask;
  slots_[k] = {h, value};
  ++used_;
}

void FlatIndex::grow() {
  std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
  old.swap(slots_);
  used_ = 0;
  for (const Slot& slot : old)
    if (slot.value != kMissing) insert(slot.hash, slot.value);
}

// The index of a new element behind `size` of them; one that would be kMissing is out of reach.
std::uint32_t FiledBars::nextIndex(std::size_t size) {
  if (size >= FlatIndex::kMissing) throw std::bad_alloc();
  return static_cast<std::uint32_t>(size);
}

// Inlined into entryOf, which runs for every key-lane line.
[[gnu::always_inline]] inline FiledBars::FiledBar& FiledBars::barOf(char32_t b0, char32_t b1, char32_t b2) {
  const auto isBar = [&](std::uint32_t bar) {
    const BarKey& text = bars_[bar].text;
    return text.c[0] == b0 && text.c[1] == b1 && text.c[2] == b2;
  };
  // Lines of one bar usually stand together: the last bar is tried first.
  if (lastBar_ == FlatIndex::kMissing || !isBar(lastBar_)) {
    const std::uint64_t hash = hashOf(b0, b1, b2);
    lastBar_ = barIndex_.find(hash, isBar);
    if (lastBar_ == FlatIndex::kMissing) {
      lastBar_ = nextIndex(bars_.size());
      bars_.push_back({BarKey{{b0, b1, b2}}, {}, {}, {}});
      barIndex_.insert(hash, lastBar_);
    }
  }
  return bars_[lastBar_];
}

FiledBars::FiledEntry& FiledBars::entryOf(char32_t b0, char32_t b1, char32_t b2, char32_t k0, char32_t k1, std::int32_t rhythm) {
  FiledBar& into = barOf(b0, b1, b2);
  const std::uint64_t hash = hashOf(k0, k1, static_cast<std::uint32_t>(rhythm));
  std::uint32_t at = into.index.find(hash, [&](std::uint32_t entry) {
    const ChannelRhythmKey& key = into.entries[entry].key;
    return key.c[0] == k0 && key.c[1] == k1 && key.rhythm == rhythm;
  });
  if (at == FlatIndex::kMissing) {
    at = nextIndex(into.entries.size());
    into.entries.push_back({ChannelRhythmKey{{k0, k1}, rhythm}, 0, 0, Form::sparse, {}});
    into.index.insert(hash, at);
  }
  return into.entries[at];
}

// Room for `count` objects of a trivial type, uninitialised (operator new's storage takes them as
// they are written).
template <typename T>
FiledBars::Storage FiledBars::allocate(std::size_t count) {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
  return Storage(::operator new(count * sizeof(T)));
}

// Room for `more` objects behind the entry's last one; returns where they go.
FiledBars::SlotId* FiledBars::reserveObjs(FiledEntry& entry, std::size_t more) {
  const std::size_t size = entry.objCount;
  if (size + more > entry.objCapacity) {
    const std::size_t capacity = std::max({std::size_t{4}, 2 * std::size_t{entry.objCapacity}, size + more});
    if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    Storage grown = allocate<SlotId>(capacity);
    if (size > 0) std::memcpy(grown.get(), entry.storage.get(), size * sizeof(SlotId));
    entry.storage = std::move(grown);
    entry.objCapacity = static_cast<std::uint32_t>(capacity);
  }
  return entry.objs() + size;
}

FiledBars::PackedId FiledBars::packRare(ObjId obj) {
  const std::uint64_t hash = hashOf(obj.first(), obj.second(), 0);
  const std::uint32_t at = rareIndex_.find(hash, [&](std::uint32_t k) { return rareIds_[k] == obj; });
  if (at != FlatIndex::kMissing) return kRare | at;
  if (rareIds_.size() >= kEmpty - kRare) throw std::bad_alloc();
  const auto index = static_cast<PackedId>(rareIds_.size());
  rareIds_.push_back(obj);
  rareIndex_.insert(hash, index);
  return kRare | index;
}

FiledBars::PackedId FiledBars::packId(char32_t first, char32_t second) {
  if (isCommon(first, second)) [[likely]]
    return first << 16 | second;
  return packRare(ObjId(first, second));
}

FiledBars::PackedId FiledBars::pack(ObjId obj) {
  return obj.size() == 2 ? packId(obj.first(), obj.second()) : packRare(obj);
}

ObjId FiledBars::unpackId(PackedId id) const {
  if (id & kRare) return rareIds_[id & ~kRare];
  return ObjId(id >> 16, id & 0xFFFF);
}

bool FiledBars::toAscii(ObjId obj, AsciiId& id) {
  const char32_t second = obj.size() == 2 ? obj.second() : 0x80;
  if (obj.first() >= 0x80 || (obj.size() == 2 && second >= 0x80)) return false;
  const unsigned char bytes[2] = {static_cast<unsigned char>(obj.first()), static_cast<unsigned char>(second)};
  std::memcpy(&id, bytes, sizeof id);
  return true;
}

ObjId FiledBars::fromAscii(AsciiId id) {
  unsigned char bytes[2];
  std::memcpy(bytes, &id, sizeof id);
  return bytes[1] == 0x80 ? ObjId(bytes[0]) : ObjId(bytes[0], bytes[1]);
}

std::size_t FiledBars::slotsOf(const FiledEntry& entry) {
  return static_cast<std::size_t>(std::max(entry.key.rhythm, 0)) + 1;  // the odd last piece sits at slot rhythm
}

// Only the first two objects at one slot of an entry can reach the output, because the merge lets the
// first claim of a position win and the writer lets the later of two objects at one slot win: the
// first moves or stays, every later one finds the position taken and stays behind it, and of the
// staying objects, newest first, the writer keeps the earliest (on the scratch lane only the first
// can be placed at all). Should either rule change, two cells are no longer enough. The order of objects
// at different slots does not matter either, since they claim different positions. So a dense entry
// keeps two cells per slot and drops the rest, bounding it by its slots however often one bar repeats
// it.
template <typename Cell>
void FiledBars::putInCells(Cell* cells, std::size_t slots, std::uint32_t slot, Cell id, Cell empty) {
  if (cells[slot] == empty)
    cells[slot] = id;
  else if (cells[slots + slot] == empty)
    cells[slots + slot] = id;
}

// The second cell of a slot is taken only behind the first: once it is, the object is dropped
// before anything is stored for it.
void FiledBars::putObject(FiledEntry& entry, std::uint32_t slot, ObjId obj) {
  const std::size_t slots = slotsOf(entry);
  AsciiId ascii;
  if (entry.form == Form::asciiCells) {
    if (toAscii(obj, ascii)) return putInCells(entry.asciiCells(), slots, slot, ascii, kEmptyAscii);
    if (entry.asciiCells()[slots + slot] != kEmptyAscii) return;
    widenCells(entry);
  }
  PackedId* const cells = entry.cells();
  if (cells[slots + slot] == kEmpty) putInCells(cells, slots, slot, pack(obj), kEmpty);
}

// The new cells are allocated before the objects leave, so that running out of memory loses nothing.
void FiledBars::makeDense(FiledEntry& entry) {
  const std::size_t slots = slotsOf(entry);
  const std::span<const SlotId> held(entry.objs(), entry.objCount);
  AsciiId ascii;
  const bool allAscii = std::all_of(held.begin(), held.end(), [&](const SlotId& o) { return toAscii(unpackId(o.id), ascii); });
  Storage cells = allAscii ? allocate<AsciiId>(2 * slots) : allocate<PackedId>(2 * slots);
  const Storage sparse = std::exchange(entry.storage, std::move(cells));  // `held` stays valid
  entry.form = allAscii ? Form::asciiCells : Form::cells;
  if (allAscii)
    std::fill_n(entry.asciiCells(), 2 * slots, kEmptyAscii);
  else
    std::fill_n(entry.cells(), 2 * slots, kEmpty);
  entry.objCount = 0;
  entry.objCapacity = 0;
  for (const SlotId& o : held) putObject(entry, o.slot, unpackId(o.id));
}

void FiledBars::widenCells(FiledEntry& entry) {
  const std::size_t cells = 2 * slotsOf(entry);
  Storage wide = allocate<PackedId>(cells);
  PackedId* const to = static_cast<PackedId*>(wide.get());
  const AsciiId* const from = entry.asciiCells();
  for (std::size_t k = 0; k < cells; ++k) to[k] = from[k] == kEmptyAscii ? kEmpty : pack(fromAscii(from[k]));
  entry.storage = std::move(wide);
  entry.form = Form::cells;
}

// Each pair goes into its slot's first free cell, unless it is "00" or both cells are taken; written
// with masks, not branches, so that the compiler makes it eight slots at a time: charts leave slots
// empty at random, and a branch per slot is mispredicted about every other time.
void FiledBars::fileAsciiPairs(FiledEntry& entry, const char* objectText, std::size_t pairs) {
  const std::size_t slots = slotsOf(entry);
  AsciiId* const first = entry.asciiCells();
  AsciiId* const second = first + slots;
  AsciiId doubleZero;
  std::memcpy(&doubleZero, "00", sizeof doubleZero);
  for (std::size_t i = 0; i < pairs; ++i) {
    AsciiId id;
    std::memcpy(&id, objectText + 2 * i, sizeof id);
    const AsciiId f = first[i];
    const AsciiId s = second[i];
    const AsciiId set = id == doubleZero ? 0 : 0xFFFF;
    const AsciiId firstFree = f == kEmptyAscii ? 0xFFFF : 0;
    const AsciiId secondFree = s == kEmptyAscii ? 0xFFFF : 0;
    const AsciiId toFirst = set & firstFree;
    const AsciiId toSecond = static_cast<AsciiId>(set & ~firstFree & secondFree);
    first[i] = static_cast<AsciiId>((f & ~toFirst) | (id & toFirst));
    second[i] = static_cast<AsciiId>((s & ~toSecond) | (id & toSecond));
  }
}

// The same for 32-bit cells, a slot at a time: the object goes into its slot's first free cell
// unless it is "00" or both are taken, with masks rather than conditions, which the compiler turns
// into the branches this avoids.
template <typename Char>
void FiledBars::filePairs(FiledEntry& entry, const Char* p, std::size_t pairs) {
  const std::size_t slots = slotsOf(entry);
  PackedId* const first = entry.cells();
  PackedId* const second = first + slots;
  for (std::uint32_t i = 0; i < pairs; ++i, p += 2) {
    const char32_t a = codePointOf(p[0]);
    const char32_t b = codePointOf(p[1]);
    PackedId id;
    if (isCommon(a, b)) [[likely]]
      id = a << 16 | b;
    else if (second[i] == kEmpty)  // a rare identifier, never "00": stored only when a cell takes it
      id = packRare(ObjId(a, b));
    else
      continue;
    // The first free cell is the second once the first is taken; the second is free whenever the
    // first is.
    PackedId* const cell = first + i + (first[i] != kEmpty) * slots;
    const PackedId keep = 0u - static_cast<PackedId>((id != kDoubleZero) & (second[i] == kEmpty));
    *cell ^= (*cell ^ id) & keep;
  }
}

bool FiledBars::fileDensePairs(FiledEntry& entry, const char* objectText, std::size_t pairs) {
  if (entry.form == Form::asciiCells)
    fileAsciiPairs(entry, objectText, pairs);
  else
    filePairs(entry, objectText, pairs);
  return true;
}

bool FiledBars::fileDensePairs(FiledEntry& entry, const char32_t* objectText, std::size_t pairs) {
  if (entry.form != Form::cells) return false;  // a line of code points into 16-bit cells goes object by object
  filePairs(entry, objectText, pairs);
  return true;
}

template <typename Char>
void FiledBars::fileSparse(FiledEntry& entry, std::basic_string_view<Char> objectText, const LnObjSet& declared) {
  const std::size_t pairs = objectText.size() / 2;
  SlotId* out = reserveObjs(entry, pairs + 1);
  if (declared.empty()) {
    // Every pair is written and the end moves on past it unless it is "00": no branch per slot (see
    // fileAsciiPairs).
    const Char* p = objectText.data();
    for (std::uint32_t i = 0; i < pairs; ++i, p += 2) {
      const PackedId id = packId(codePointOf(p[0]), codePointOf(p[1]));  // a rare one is never "00"
      *out = {i, id};
      out += id != kDoubleZero;
    }
    if (objectText.size() % 2 != 0)
      *out++ = {static_cast<std::uint32_t>(pairs), packRare(ObjId(codePointOf(objectText.back())))};
  } else {
    forEachObject(objectText, [&](std::int32_t slot, ObjId obj) {
      if (!declared.contains(obj)) *out++ = {static_cast<std::uint32_t>(slot), pack(obj)};
    });
  }
  entry.objCount = static_cast<std::uint32_t>(out - entry.objs());
}

void FiledBars::fileOversized(FiledBar& bar, char32_t k0, char32_t k1, std::int64_t rhythm) {
  OversizedKey& least = bar.oversized;
  if (least.rhythm == 0 || std::tie(k0, k1, rhythm) < std::tie(least.c[0], least.c[1], least.rhythm)) least = {{k0, k1}, rhythm};
}

template <typename Char>
void FiledBars::file(std::basic_string_view<Char> bar, std::basic_string_view<Char> kId, std::int64_t rhythm,
                     std::basic_string_view<Char> objectText, const LnObjSet& declared) {
  // No grid within the limit has room for such a line, so its objects need not be kept.
  if (rhythm > std::numeric_limits<std::int32_t>::max()) [[unlikely]]
    return fileOversized(barOf(codePointOf(bar[0]), codePointOf(bar[1]), codePointOf(bar[2])), codePointOf(kId[0]),
                         codePointOf(kId[1]), rhythm);
  FiledEntry& entry = entryOf(codePointOf(bar[0]), codePointOf(bar[1]), codePointOf(bar[2]), codePointOf(kId[0]),
                         codePointOf(kId[1]), static_cast<std::int32_t>(rhythm));
  if (!entry.isDense()) {
    // An entry turns dense at its next line with objects: its cells then take about what the text
    // of its two lines took, and the objects are moved only once.
    if (entry.objCount == 0 || rhythm < 0) return fileSparse(entry, objectText, declared);
    makeDense(entry);
  }
  const std::size_t pairs = objectText.size() / 2;
  if (!declared.empty() || !fileDensePairs(entry, objectText.data(), pairs)) {
    forEachObject(objectText, [&](std::int32_t slot, ObjId obj) {
      if (!declared.contains(obj)) putObject(entry, static_cast<std::uint32_t>(slot), obj);
    });
    return;
  }
  if (objectText.size() % 2 != 0) putObject(entry, static_cast<std::uint32_t>(pairs), ObjId(codePointOf(objectText.back())));
}

template void FiledBars::file(std::string_view, std::string_view, std::int64_t, std::string_view, const LnObjSet&);
template void FiledBars::file(TextView, TextView, std::int64_t, TextView, const LnObjSet&);

std::vector<std::uint32_t> FiledBars::barsDescending() const {
  std::vector<std::uint32_t> order(bars_.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::lexicographical_compare(std::begin(bars_[b].text.c), std::end(bars_[b].text.c),
                                        std::begin(bars_[a].text.c), std::end(bars_[a].text.c));
  });
  return order;
}

Text FiledBars::barText(std::uint32_t bar) const { return Text(bars_[bar].text.c, 3); }

void FiledBars::viewBar(std::uint32_t bar, std::vector<BarMerger::EntryView>& views, ObjList& objs) {
  const FiledBar& from = bars_[bar];
  std::vector<std::uint32_t>& order = order_;
  order.resize(from.entries.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const ChannelRhythmKey& x = from.entries[a].key;
    const ChannelRhythmKey& y = from.entries[b].key;
    return std::tie(x.c[0], x.c[1], x.rhythm) < std::tie(y.c[0], y.c[1], y.rhythm);
  });
  objs.clear();
  std::size_t count = 0;  // at most; reserved so that a bar of millions of objects is not copied as it grows
  for (const FiledEntry& e : from.entries) count += e.isDense() ? 2 * slotsOf(e) : e.objCount;
  objs.reserve(count);
  std::vector<std::size_t>& ends = ends_;
  ends.clear();
  for (const std::uint32_t k : order) {
    const FiledEntry& e = from.entries[k];
    const std::size_t slots = slotsOf(e);
    if (const AsciiId* const cells = e.asciiCells()) {
      for (std::size_t slot = 0; slot < slots; ++slot)
        for (const AsciiId id : {cells[slot], cells[slots + slot]})
          if (id != kEmptyAscii) objs.push_back({static_cast<std::int32_t>(slot), fromAscii(id)});
    } else if (const PackedId* const cells = e.cells()) {
      for (std::size_t slot = 0; slot < slots; ++slot)
        for (const PackedId id : {cells[slot], cells[slots + slot]})
          if (id != kEmpty) objs.push_back({static_cast<std::int32_t>(slot), unpackId(id)});
    } else {
      for (const SlotId& o : std::span<const SlotId>(e.objs(), e.objCount)) objs.push_back({static_cast<std::int32_t>(o.slot), unpackId(o.id)});
    }
    ends.push_back(objs.size());
  }
  views.clear();
  std::size_t begin = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const FiledEntry& e = from.entries[order[i]];
    views.push_back({TextView(e.key.c, 2), e.key.rhythm, std::span<const SlotObj>(objs).subspan(begin, ends[i] - begin)});
    begin = ends[i];
  }
  if (from.oversized.rhythm != 0) {
    const BarMerger::EntryView oversized{TextView(from.oversized.c, 2), from.oversized.rhythm, {}};
    const auto byKey = [](const BarMerger::EntryView& a, const BarMerger::EntryView& b) {
      return std::tie(a.kId, a.rhythm) < std::tie(b.kId, b.rhythm);
    };
    views.insert(std::upper_bound(views.begin(), views.end(), oversized, byKey), oversized);
  }
}

void FiledBars::release(std::uint32_t bar) {
  FiledBar& from = bars_[bar];
  from.entries = std::vector<FiledEntry>();
  from.index = FlatIndex();
}

}  // namespace bms
