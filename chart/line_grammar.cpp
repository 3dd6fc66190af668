// The main-data line grammar and the reader over a text of main-data lines.
#include "line_grammar.hpp"

namespace bms {

ObjList splitObjects(TextView objectText) {
  ObjList objs;
  const std::size_t pairs = objectText.size() / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    const ObjId obj(objectText[2 * i], objectText[2 * i + 1]);
    if (!obj.isEmptyObject()) objs.push_back({static_cast<std::int32_t>(i), obj});
  }
  if (objectText.size() % 2 != 0) objs.push_back({static_cast<std::int32_t>(pairs), ObjId(objectText.back())});
  return objs;
}

std::optional<MainDataField> mainDataLine(TextView line) {
  if (line.size() < 7 || line[0] != U'#' || line[6] != U':') return std::nullopt;
  TextView objectText = line.substr(7);
  // A carriage return may end the line (what is left of a CR LF pair); anywhere else it does not fit.
  if (!objectText.empty() && objectText.back() == U'\r') objectText.remove_suffix(1);
  if (objectText.find(U'\r') != TextView::npos) return std::nullopt;
  return MainDataField(Text(line.substr(1, 3)), Text(line.substr(4, 2)),
                       static_cast<std::int32_t>(objectText.size() / 2), splitObjects(objectText));
}

std::vector<MainDataField> mainDataLines(const std::vector<Text>& lines) {
  std::vector<MainDataField> records;
  for (const Text& line : lines)
    if (auto record = mainDataLine(line)) records.push_back(std::move(*record));
  return records;
}

std::vector<MainDataField> getMainDataField(TextView text) { return mainDataLines(splitLines(text)); }

}  // namespace bms
