// The key-lane objects of a streaming chart, filed per bar and per (channel, rhythm) as the lines come:
// found by hashing, so that filing compares no texts, and handed out again in key order at the end.
// Entries are kept small (32 bytes, compact cells, 8-byte index slots): on a chart of key-lane lines
// the memory first touched is much of the run's time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "bar_merger.hpp"
#include "ln_obj_set.hpp"
#include "main_data_field.hpp"

namespace bms {

// The keys of the tables below: a fixed number of code points (and a rhythm), found by hashing.
struct BarKey {
  char32_t c[3];
};
struct ChannelRhythmKey {
  char32_t c[2];
  std::int32_t rhythm;
};
// The key of a line of more slots than a resolution can have.
struct OversizedKey {
  char32_t c[2];
  std::int64_t rhythm;  // 0: none
};

// Hash → index, open addressing with linear probing, at most half full. A slot holds the index and
// 32 bits of its key's hash, 8 bytes, and the keys stay where the indices point: a chart's bars each
// have an index of their entries, and memory is time here (see FiledBars).
class FlatIndex {
 public:
  static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;
  // The index whose key `isKey` accepts, among those stored with this hash.
  template <typename IsKey>
  std::uint32_t find(std::uint64_t hash, IsKey isKey) const {
    if (slots_.empty()) return kMissing;
    const std::size_t mask = slots_.size() - 1;
    const auto h = static_cast<std::uint32_t>(hash);
    for (std::size_t k = h & mask;; k = (k + 1) & mask) {
      const Slot& slot = slots_[k];
      if (slot.value == kMissing || (slot.hash == h && isKey(slot.value))) return slot.value;
    }
  }
  void insert(std::uint64_t hash, std::uint32_t value);

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t value = kMissing;
  };
  void grow();
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

class FiledBars {
 public:
  // Appends the objects of one line's object text, those the declared set holds left out, to the
  // entry (channel, rhythm) of the bar; the bar is three characters and the channel two.
  // The texts are of code points, or of ASCII bytes (one character each). A rhythm beyond
  // 2147483647 keeps only its key, with which the bar's merge fails.
  template <typename Char>
  void file(std::basic_string_view<Char> bar, std::basic_string_view<Char> kId, std::int64_t rhythm,
            std::basic_string_view<Char> objectText, const LnObjSet& declared);

  // The bars in descending order of bar text, as indices for the functions below.
  std::vector<std::uint32_t> barsDescending() const;
  Text barText(std::uint32_t bar) const;
  // The bar's entries in ascending key order, their objects (in an order that merges and writes the
  // same as file order) put into `objs`; the views hold until the bar is released.
  void viewBar(std::uint32_t bar, std::vector<BarMerger::EntryView>& views, ObjList& objs);
  void release(std::uint32_t bar);
  // The distinct identifiers held outside the cells (see PackedId).
  std::size_t rareIdCount() const { return rareIds_.size(); }

 private:
  // An object identifier in 32 bits: its two characters when the first is below U+8000 and the
  // second in the Basic Multilingual Plane, else (the top bit set) an index into rareIds_. Every
  // odd last character is rare. Only an identifier that an entry keeps is stored there, each one
  // once for the chart, so that they take no more room than the cells. kEmpty is no identifier.
  // With its slot, an object takes 8 bytes where a SlotObj takes 12: memory is time here.
  using PackedId = std::uint32_t;
  static constexpr PackedId kRare = 0x80000000u;
  static constexpr PackedId kEmpty = 0xFFFFFFFFu;
  static constexpr PackedId kDoubleZero = PackedId{U'0'} << 16 | U'0';

  struct SlotId {
    std::uint32_t slot;
    PackedId id;
  };
  // An identifier in 16 bits when its characters are ASCII: its two bytes as they lie in memory,
  // or for an odd last character that byte and 0x80. No pair of ASCII bytes reads as kEmptyAscii.
  using AsciiId = std::uint16_t;
  static constexpr AsciiId kEmptyAscii = 0xFFFF;

  // An entry holds the objects of its first line in file order, in an array whose new room is left
  // uninitialised, so that a line's objects can be written without a test per slot (see fileSparse).
  // From its next line on it holds, per slot, only the first two objects (see putInCells): two cells
  // per slot, fixed, the first cells of all slots and then the second ones; 16-bit cells while every
  // identifier is ASCII. One block holds whichever it is, so that an entry takes 32 bytes.
  struct FreeStorage {
    void operator()(void* p) const { ::operator delete(p); }
  };
  using Storage = std::unique_ptr<void, FreeStorage>;
  enum class Form : std::uint8_t { sparse, asciiCells, cells };
  struct FiledEntry {
    ChannelRhythmKey key;
    std::uint32_t objCount = 0;  // sparse: the objects held
    std::uint32_t objCapacity = 0;
    Form form = Form::sparse;
    Storage storage;
    SlotId* objs() const { return static_cast<SlotId*>(storage.get()); }
    AsciiId* asciiCells() const { return form == Form::asciiCells ? static_cast<AsciiId*>(storage.get()) : nullptr; }
    PackedId* cells() const { return form == Form::cells ? static_cast<PackedId*>(storage.get()) : nullptr; }
    bool isDense() const { return form != Form::sparse; }
  };
  struct FiledBar {
    BarKey text;
    std::vector<FiledEntry> entries;
    FlatIndex index;
    // The least oversized key in key order: the fold of the bar's resolution fails there at the
    // latest, whatever larger ones follow.
    OversizedKey oversized;
  };

  // The keys as their characters, in registers: keys built as structs a character at a time go
  // through memory and are read back as wider words than were stored, which the processor cannot
  // forward, a stall on every key-lane line.
  FiledBar& barOf(char32_t b0, char32_t b1, char32_t b2);
  FiledEntry& entryOf(char32_t b0, char32_t b1, char32_t b2, char32_t k0, char32_t k1, std::int32_t rhythm);
  static std::uint32_t nextIndex(std::size_t size);
  static void fileOversized(FiledBar& bar, char32_t k0, char32_t k1, std::int64_t rhythm);
  static bool isCommon(char32_t first, char32_t second) { return first < 0x8000 && second <= 0xFFFF; }
  PackedId packRare(ObjId obj);
  PackedId packId(char32_t first, char32_t second);
  PackedId pack(ObjId obj);
  template <typename T>
  static Storage allocate(std::size_t count);
  static SlotId* reserveObjs(FiledEntry& entry, std::size_t more);
  ObjId unpackId(PackedId id) const;
  static bool toAscii(ObjId obj, AsciiId& id);
  static ObjId fromAscii(AsciiId id);
  static std::size_t slotsOf(const FiledEntry& entry);
  template <typename Cell>
  static void putInCells(Cell* cells, std::size_t slots, std::uint32_t slot, Cell id, Cell empty);
  void putObject(FiledEntry& entry, std::uint32_t slot, ObjId obj);
  void makeDense(FiledEntry& entry);
  void widenCells(FiledEntry& entry);
  static void fileAsciiPairs(FiledEntry& entry, const char* objectText, std::size_t pairs);
  template <typename Char>
  void filePairs(FiledEntry& entry, const Char* objectText, std::size_t pairs);
  bool fileDensePairs(FiledEntry& entry, const char* objectText, std::size_t pairs);
  bool fileDensePairs(FiledEntry& entry, const char32_t* objectText, std::size_t pairs);
  template <typename Char>
  void fileSparse(FiledEntry& entry, std::basic_string_view<Char> objectText, const LnObjSet& declared);

  std::vector<FiledBar> bars_;
  FlatIndex barIndex_;
  std::uint32_t lastBar_ = FlatIndex::kMissing;
  std::vector<ObjId> rareIds_;
  FlatIndex rareIndex_;  // into rareIds_
  std::vector<std::uint32_t> order_;  // kept from bar to bar by viewBar
  std::vector<std::size_t> ends_;
};

}  // namespace bms
