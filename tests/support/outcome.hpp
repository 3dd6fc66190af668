// What a conversion gives: its text, or the message of its failure.
#pragma once

#include "Bmsparser.hpp"

namespace bms::test {

struct Outcome {
  bool failed = false;
  Text text;  // the result, or the failure's message
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Convert>
Outcome outcomeOf(Convert convert) {
  try {
    return {false, convert()};
  } catch (const Failure& failure) {
    return {true, failure.message()};
  }
}

}  // namespace bms::test
