// The main-data line grammar and the reader over a text of main-data lines.
#include "line_grammar.hpp"

#include <limits>
#include <string>

#include "failure.hpp"

namespace bms {

ObjList splitObjects(TextView objectText) {
  ObjList objs;
  forEachObject(objectText, [&](std::int32_t slot, ObjId obj) { objs.push_back({slot, obj}); });
  return objs;
}

std::optional<MainDataField> mainDataLine(TextView line) {
  const auto parts = matchMainDataLine(line);
  if (!parts) return std::nullopt;
  // A record counts slots in 32 bits; the bar of a longer line could never be merged anyway.
  const std::int64_t rhythm = parts->rhythm();
  if (rhythm > std::numeric_limits<std::int32_t>::max())
    throw Failure(U"bar " + Text(parts->bar) + U": rhythm " + widenAscii(std::to_string(rhythm)) + U" exceeds 2147483647 slots");
  return MainDataField(Text(parts->bar), Text(parts->kId), static_cast<std::int32_t>(rhythm), splitObjects(parts->objectText));
}

std::vector<MainDataField> mainDataLines(const std::vector<Text>& lines) {
  std::vector<MainDataField> records;
  for (const Text& line : lines)
    if (auto record = mainDataLine(line)) records.push_back(std::move(*record));
  return records;
}

std::vector<MainDataField> getMainDataField(TextView text) { return mainDataLines(splitLines(text)); }

}  // namespace bms
