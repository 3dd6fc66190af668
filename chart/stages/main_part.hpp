// The outer structure of a chart: the split at the marker line into header and main part, the
// key-lane lines of the main part, and the records worth writing back.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "literals.hpp"
#include "main_data_field.hpp"

namespace bms {

// The 5th and 6th characters of the line form one of the channels.
template <std::size_t N>
bool hasChannelIn(TextView line, const std::array<TextView, N>& channels) {
  if (line.size() < 6) return false;
  const TextView channel = line.substr(4, 2);
  for (TextView c : channels)
    if (c == channel) return true;
  return false;
}

// (header text, main-part text): the lines before the first marker line, and the rest.
std::pair<Text, Text> divHeaderAndMain(TextView text);

// (key-lane lines that fit the line grammar, untouched lines), both in input order. A key-lane
// line that does not fit is kept among the untouched lines, in its place.
std::pair<std::vector<Text>, std::vector<Text>> partitionKeyLines(const std::vector<Text>& lines);

bool hasObjects(const MainDataField& record);

}  // namespace bms
