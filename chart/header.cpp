// Title and artist marking, and the long-note end objects that "#LNOBJ " lines declare.
#include "header.hpp"

#include <algorithm>

#include "accumulate.hpp"

namespace bms {

// The line is copied whole, and the title test comes first. A line that matches neither prefix
// comes back unchanged.
Text markHeaderLine(TextView line) {
  Text marked(line);
  if (startsWith(line, kTitlePrefix))
    marked += kTitleSuffix;
  else if (startsWith(line, kArtistPrefix))
    marked += kArtistSuffix;
  return marked;
}

// The accumulator's lines come first, followed by the marked lines in input order.
std::vector<Text> convMoxterHeader_(const std::vector<Text>& lines, std::vector<Text> acc) {
  acc.reserve(acc.size() + lines.size());
  for (const Text& line : lines) acc.push_back(markHeaderLine(line));
  return acc;
}

bool isLnObjDeclaration(TextView line) { return startsWith(line, kLnObjPrefix); }

std::vector<Text> getLNOBJID(const std::vector<Text>& lines, std::vector<Text> acc) {
  std::vector<Text> ids;
  ids.reserve(lines.size());
  // Each line must be at least as long as the prefix; otherwise substr throws std::out_of_range.
  for (const Text& line : lines) ids.emplace_back(TextView(line).substr(kLnObjPrefix.size()));
  return inFrontOf(std::move(ids), std::move(acc));
}

LnObjSet::LnObjSet(const std::vector<Text>& identifiers) {
  for (const Text& id : identifiers) add(id);
}

namespace {
// The first code point goes in the high 32 bits, so two different objects never share a key.
std::uint64_t packed(ObjId id) { return (std::uint64_t{id.first()} << 32) | id.second(); }
}  // namespace

void LnObjSet::add(TextView identifier) {
  if (identifier.size() != 1 && identifier.size() != 2) return;
  const ObjId id(identifier);
  // Duplicates are skipped. hashed_ is filled even below the scan limit, so it is already complete
  // once the list grows past it.
  if (contains(id)) return;
  ids_.push_back(id);
  hashed_.insert(packed(id));
}

bool LnObjSet::contains(ObjId obj) const {
  // Up to kScanLimit ids are checked by a linear scan; beyond that, the hash set answers.
  if (ids_.size() <= kScanLimit) return std::find(ids_.begin(), ids_.end(), obj) != ids_.end();
  return hashed_.count(packed(obj)) != 0;
}

ObjList removeDeclared(const ObjList& objs, const LnObjSet& declared) {
  ObjList kept;
  kept.reserve(objs.size());
  for (const SlotObj& o : objs)
    if (!declared.contains(o.obj)) kept.push_back(o);
  return kept;
}

std::vector<MainDataField> remDefLnObj_(const std::vector<Text>& identifiers,
                                        const std::vector<MainDataField>& records,
                                        std::vector<MainDataField> acc) {
  // The set is built once and shared by every record.
  const LnObjSet declared(identifiers);
  std::vector<MainDataField> filtered;
  filtered.reserve(records.size());
  for (const MainDataField& r : records)
    filtered.emplace_back(r.getBar(), r.getKId(), r.getRhythm(), removeDeclared(r.getObjs(), declared));
  return inFrontOf(std::move(filtered), std::move(acc));
}

}  // namespace bms
