// The declared long-note end identifiers, scanned while few and hashed when many.
#include "ln_obj_set.hpp"

#include <algorithm>

namespace bms {

LnObjSet::LnObjSet(const std::vector<Text>& identifiers) {
  for (const Text& id : identifiers) add(id);
}

namespace {
std::uint64_t packed(ObjId id) { return (std::uint64_t{id.first()} << 32) | id.second(); }
}  // namespace

void LnObjSet::add(TextView identifier) {
  if (identifier.size() != 1 && identifier.size() != 2) return;
  const ObjId id(identifier);
  if (contains(id)) return;
  ids_.push_back(id);
  hashed_.insert(packed(id));
}

bool LnObjSet::contains(ObjId obj) const {
  if (ids_.size() <= kScanLimit) return std::find(ids_.begin(), ids_.end(), obj) != ids_.end();
  return hashed_.count(packed(obj)) != 0;
}

}  // namespace bms
