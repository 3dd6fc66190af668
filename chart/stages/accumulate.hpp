// The stages build their lists by putting each new element in front of an accumulator. Building
// forwards and reversing once gives the same list without quadratic prepends.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace bms {

// `made` in the order the elements were made, put one by one in front of `acc`.
template <typename T>
std::vector<T> inFrontOf(std::vector<T> made, std::vector<T> acc) {
  std::reverse(made.begin(), made.end());
  made.insert(made.end(), std::make_move_iterator(acc.begin()), std::make_move_iterator(acc.end()));
  return made;
}

}  // namespace bms
