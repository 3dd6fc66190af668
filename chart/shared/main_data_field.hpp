// MainDataField: one main-data line as a record, its display, and the declared header model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text.hpp"

namespace bms {

// An object identifier: two characters, or the single odd last character of an object text.
// Packed into two code points so that a record's object list stays compact; 0xFFFFFFFF, which is
// no Unicode character, marks the missing second character.
class ObjId {
 public:
  constexpr ObjId() = default;
  constexpr ObjId(char32_t first, char32_t second) : first_(first), second_(second) {}
  constexpr explicit ObjId(char32_t only) : first_(only), second_(kNone) {}
  // From a text of one or two characters (anything else is a programming error).
  explicit ObjId(TextView text);
  template <std::size_t N>
  ObjId(const char32_t (&literal)[N]) : ObjId(TextView(literal, N - 1)) {}  // NOLINT: literals in tests

  constexpr std::size_t size() const { return second_ == kNone ? 1 : 2; }
  constexpr char32_t first() const { return first_; }
  constexpr char32_t second() const { return second_; }
  Text text() const { return size() == 1 ? Text(1, first_) : Text{first_, second_}; }

  friend constexpr bool operator==(ObjId, ObjId) = default;

 private:
  static constexpr char32_t kNone = 0xFFFFFFFFu;
  char32_t first_ = U'0';
  char32_t second_ = U'0';
};

// One non-empty slot of a line: (slot index, object).
struct SlotObj {
  std::int32_t slot;
  ObjId obj;
  friend bool operator==(const SlotObj&, const SlotObj&) = default;
};

using ObjList = std::vector<SlotObj>;

class MainDataField {
 public:
  MainDataField(Text bar, Text kId, std::int32_t rhythm, ObjList objs)
      : bar_(std::move(bar)), kId_(std::move(kId)), rhythm_(rhythm), objs_(std::move(objs)) {}

  const Text& getBar() const { return bar_; }
  const Text& getKId() const { return kId_; }
  std::int32_t getRhythm() const { return rhythm_; }
  const ObjList& getObjs() const { return objs_; }

 private:
  Text bar_;
  Text kId_;
  std::int32_t rhythm_;
  ObjList objs_;
};

// The record's display text; precedence 11 or more puts it in parentheses.
Text showMainDataField(const MainDataField& record, int precedence);
Text showMainDataFieldList(const std::vector<MainDataField>& records);

// Header model declared beside the record. Nothing in the conversion builds or reads these values.
class WavDef {
 public:
  WavDef(Text wavId, Text wavFileName) : wavId_(std::move(wavId)), wavFileName_(std::move(wavFileName)) {}
  const Text& getWavId() const { return wavId_; }
  const Text& getWavFileName() const { return wavFileName_; }

 private:
  Text wavId_;
  Text wavFileName_;
};

class HeaderField {
 public:
  HeaderField(Text genre, Text title, Text artist, Text bpm, Text playLevel, Text rank, Text total,
              std::vector<WavDef> wavDefSet)
      : genre_(std::move(genre)), title_(std::move(title)), artist_(std::move(artist)), bpm_(std::move(bpm)),
        playLevel_(std::move(playLevel)), rank_(std::move(rank)), total_(std::move(total)),
        wavDefSet_(std::move(wavDefSet)) {}
  const Text& getGenre() const { return genre_; }
  const Text& getTitle() const { return title_; }
  const Text& getArtist() const { return artist_; }
  const Text& getBpm() const { return bpm_; }
  const Text& getPlayLevel() const { return playLevel_; }
  const Text& getRank() const { return rank_; }
  const Text& getTotal() const { return total_; }
  const std::vector<WavDef>& getWavDefSet() const { return wavDefSet_; }

 private:
  Text genre_, title_, artist_, bpm_, playLevel_, rank_, total_;
  std::vector<WavDef> wavDefSet_;
};

}  // namespace bms
