// The split at the marker line, the key-lane lines of the main part, and the records worth writing.
#include "main_part.hpp"

#include <algorithm>

#include "line_grammar.hpp"

namespace bms {

std::pair<Text, Text> divHeaderAndMain(TextView text) {
  const std::vector<Text> lines = splitLines(text);
  const auto marker = std::find(lines.begin(), lines.end(), mainDataFieldStartStr);
  return {joinLines({lines.begin(), marker}), joinLines({marker, lines.end()})};
}

std::pair<std::vector<Text>, std::vector<Text>> partitionKeyLines(const std::vector<Text>& lines) {
  std::pair<std::vector<Text>, std::vector<Text>> parts;
  for (const Text& line : lines) {
    const bool keyLane = hasChannelIn(line, keyChannels) && mainDataLine(line).has_value();
    (keyLane ? parts.first : parts.second).push_back(line);
  }
  return parts;
}

bool hasObjects(const MainDataField& record) { return !record.getObjs().empty(); }

}  // namespace bms
