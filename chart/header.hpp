// Header marking (title and artist lines) and long-note end objects ("#LNOBJ " declarations).
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "main_data_field.hpp"

namespace bms {

inline constexpr TextView kTitlePrefix = U"#TITLE ";
inline constexpr TextView kTitleSuffix = U"_MOXTER ver";
inline constexpr TextView kArtistPrefix = U"#ARTIST ";
inline constexpr TextView kArtistSuffix = U" / modified to MXTR_Tool";
inline constexpr TextView kLnObjPrefix = U"#LNOBJ ";

// One header line, marked when it is a title or artist line.
Text markHeaderLine(TextView line);

// The accumulator followed by the given lines, each marked.
std::vector<Text> convMoxterHeader_(const std::vector<Text>& lines, std::vector<Text> acc);

// The declaration test: the line begins with "#LNOBJ ".
bool isLnObjDeclaration(TextView line);

// The identifier of each line (the text after "#LNOBJ ") put in front of the accumulator, in line order.
std::vector<Text> getLNOBJID(const std::vector<Text>& lines, std::vector<Text> acc);

// The declared identifiers as a membership test on objects. Identifiers that are not one or two
// characters long can never equal an object, so they are not kept.
class LnObjSet {
 public:
  LnObjSet() = default;
  explicit LnObjSet(const std::vector<Text>& identifiers);
  void add(TextView identifier);
  bool contains(ObjId obj) const;
  bool empty() const { return ids_.empty(); }

 private:
  // Charts declare one or two; a short list is scanned, a long one (hostile input) is hashed.
  static constexpr std::size_t kScanLimit = 8;
  std::vector<ObjId> ids_;
  std::unordered_set<std::uint64_t> hashed_;
};

// The objects whose identifier is not declared, in their order.
ObjList removeDeclared(const ObjList& objs, const LnObjSet& declared);

// Each record without its declared objects, put in front of the accumulator in order.
std::vector<MainDataField> remDefLnObj_(const std::vector<Text>& identifiers,
                                        const std::vector<MainDataField>& records,
                                        std::vector<MainDataField> acc);

}  // namespace bms
