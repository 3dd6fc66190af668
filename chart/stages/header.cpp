// Title and artist marking, and the long-note end objects that "#LNOBJ " lines declare.
#include "header.hpp"

#include <algorithm>

#include "accumulate.hpp"

namespace bms {

std::vector<Text> convMoxterHeader_(const std::vector<Text>& lines, std::vector<Text> acc) {
  // Unlike the other stages, the lines go after acc in their own order, with no reversal.
  for (const Text& line : lines) {
    // Only the prefix is tested; the suffix goes after the whole line as it stands.
    if (startsWith(line, kTitlePrefix))
      acc.push_back(line + Text(kTitleSuffix));
    else if (startsWith(line, kArtistPrefix))
      acc.push_back(line + Text(kArtistSuffix));
    else
      acc.push_back(line);
  }
  return acc;
}

bool isLnObjDeclaration(TextView line) { return startsWith(line, kLnObjPrefix); }

std::vector<Text> getLNOBJID(const std::vector<Text>& lines, std::vector<Text> acc) {
  std::vector<Text> ids;
  // Drops the first seven code points, the length of "#LNOBJ ": "#LNOBJ ZZ" yields "ZZ".
  for (const Text& line : lines) ids.push_back(line.substr(kLnObjPrefix.size()));
  return inFrontOf(std::move(ids), std::move(acc));
}

namespace {

bool isDeclared(const std::vector<Text>& identifiers, const SlotObj& o) {
  // Compares the object's whole text, so a one-character object matches only a one-character
  // identifier.
  return std::find(identifiers.begin(), identifiers.end(), o.obj.text()) != identifiers.end();
}

}  // namespace

std::vector<MainDataField> remDefLnObj_(const std::vector<Text>& identifiers,
                                        const std::vector<MainDataField>& records,
                                        std::vector<MainDataField> acc) {
  std::vector<MainDataField> filtered;
  for (const MainDataField& r : records) {
    ObjList kept;
    for (const SlotObj& o : r.getObjs())
      if (!isDeclared(identifiers, o)) kept.push_back(o);
    // The record keeps its bar, channel and rhythm even when all its objects are removed, so
    // emptied records stay in the list.
    filtered.emplace_back(r.getBar(), r.getKId(), r.getRhythm(), std::move(kept));
  }
  return inFrontOf(std::move(filtered), std::move(acc));
}

}  // namespace bms
