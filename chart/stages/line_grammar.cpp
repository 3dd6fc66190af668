// The main-data line grammar and the reader over a text of main-data lines.
#include "line_grammar.hpp"

#include <string>

#include "failure.hpp"

namespace bms {

ObjList splitObjects(TextView objectText) {
  ObjList objs;
  for (std::size_t start = 0; start < objectText.size(); start += 2) {
    const TextView piece = objectText.substr(start, 2);
    if (piece != U"00") objs.push_back({static_cast<std::int32_t>(start / 2), ObjId(piece)});
  }
  return objs;
}

std::optional<MainDataField> mainDataLine(TextView line) {
  // "#", the bar and the channel, ":".
  if (line.size() < 7 || line[0] != U'#' || line[6] != U':') return std::nullopt;
  const TextView bar = line.substr(1, 3);
  const TextView kId = line.substr(4, 2);
  // The object text runs up to the first carriage return, which must be the last character.
  const TextView rest = line.substr(7);
  const std::size_t cr = rest.find(U'\r');
  if (cr != TextView::npos && cr != rest.size() - 1) return std::nullopt;
  const TextView objectText = rest.substr(0, cr);
  // A record counts slots in 32 bits; the bar of a longer line could never be merged anyway.
  const std::size_t rhythm = objectText.size() / 2;
  if (rhythm > 2147483647)
    throw Failure(U"bar " + Text(bar) + U": rhythm " + widenAscii(std::to_string(rhythm)) + U" exceeds 2147483647 slots");
  return MainDataField(Text(bar), Text(kId), static_cast<std::int32_t>(rhythm), splitObjects(objectText));
}

std::vector<MainDataField> mainDataLines(const std::vector<Text>& lines) {
  std::vector<MainDataField> records;
  for (const Text& line : lines)
    if (std::optional<MainDataField> record = mainDataLine(line)) records.push_back(std::move(*record));
  return records;
}

std::vector<MainDataField> getMainDataField(TextView text) { return mainDataLines(splitLines(text)); }

}  // namespace bms
