// The declared long-note end identifiers as a membership test on objects, for the streaming
// converter.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "main_data_field.hpp"

namespace bms {

// Identifiers that are not one or two characters long can never equal an object, so they are not
// kept.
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

}  // namespace bms
