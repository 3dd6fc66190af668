// The conversion as its stage functions compose, each given the whole list: the reference that the
// streaming converter is checked against (chart tests, fuzz_streaming).
#pragma once

#include <vector>

#include "Bmsparser.hpp"

namespace bms::test {

inline Text stageByStage(TextView text) {
  const auto [header, main] = divHeaderAndMain(text);
  const std::vector<Text> headerLines = convMoxterHeader_(splitLines(header), {});
  const auto [keyLines, untouched] = partitionKeyLines(splitLines(main));
  std::vector<Text> declarations;
  for (const Text& line : headerLines)
    if (isLnObjDeclaration(line)) declarations.push_back(line);
  const std::vector<MainDataField> records = remDefLnObj_(getLNOBJID(declarations, {}), mainDataLines(keyLines), {});
  const BarContents contents = convMDFiledsToBarContents_(records, {});
  const std::vector<Bar> merged = convToMoxterDatas_(std::vector<Bar>(contents.begin(), contents.end()), {});
  std::vector<MainDataField> written;
  for (MainDataField& record : convBarContentsToMDFields(merged, {}))
    if (hasObjects(record)) written.push_back(std::move(record));
  return joinLines(headerLines) + joinLines(untouched) + convMainDataFieldsToBmsData_(written, U"");
}

}  // namespace bms::test
