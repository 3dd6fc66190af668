// The conversion as its stage functions compose, each given the whole list: the reference that the
// streaming converter is checked against (chart and end-to-end tests, fuzz targets). The stages share
// nothing with the streaming converter but the record types and the text helpers.
#pragma once

#include <vector>

#include "Bmsparser.hpp"
#include "outcome.hpp"

namespace bms::test {

// The chart up to its bar contents: the rewritten header lines, the untouched lines and the bars.
struct StagedChart {
  std::vector<Text> headerLines;
  std::vector<Text> untouched;
  BarContents contents;
};

inline StagedChart stagesUpToBarContents(TextView text) {
  const auto [header, main] = divHeaderAndMain(text);
  std::vector<Text> headerLines = convMoxterHeader_(splitLines(header), {});
  auto [keyLines, untouched] = partitionKeyLines(splitLines(main));
  std::vector<Text> declarations;
  for (const Text& line : splitLines(joinLines(headerLines)))
    if (isLnObjDeclaration(line)) declarations.push_back(line);
  const std::vector<MainDataField> records =
      remDefLnObj_(getLNOBJID(declarations, {}), getMainDataField(joinLines(keyLines)), {});
  return {std::move(headerLines), std::move(untouched), convMDFiledsToBarContents_(records, {})};
}

// The chart up to its written records: the lines handed on unchanged (the rewritten header lines,
// then the untouched ones), and the merged records that have objects, whose lines follow in reverse
// order.
struct StagedRecords {
  Text unchanged;
  std::vector<MainDataField> written;
};

inline StagedRecords stagesUpToWrittenRecords(TextView text) {
  const StagedChart staged = stagesUpToBarContents(text);
  const BarContents& contents = staged.contents;
  const std::vector<Bar> merged = convToMoxterDatas_(std::vector<Bar>(contents.begin(), contents.end()), {});
  std::vector<MainDataField> written;
  for (MainDataField& record : convBarContentsToMDFields(merged, {}))
    if (hasObjects(record)) written.push_back(std::move(record));
  return {joinLines(staged.headerLines) + joinLines(staged.untouched), std::move(written)};
}

inline Text stageByStage(TextView text) {
  const StagedRecords staged = stagesUpToWrittenRecords(text);
  return staged.unchanged + convMainDataFieldsToBmsData_(staged.written, U"");
}

// What the streaming converter must give. It writes the bars from the highest down and fails at the
// first whose resolution is too large, where the stages merge them from the lowest up: of two such
// bars it names the higher, as the merge does when given the bars from the highest down.
inline Outcome referenceOutcome(TextView text) {
  const Outcome staged = outcomeOf([&] { return stageByStage(text); });
  if (!staged.failed) return staged;
  const BarContents contents = stagesUpToBarContents(text).contents;
  return outcomeOf([&] {
    convToMoxterDatas_(std::vector<Bar>(contents.rbegin(), contents.rend()), {});
    return Text(U"the merge failed from the lowest bar up, and not from the highest down");
  });
}

}  // namespace bms::test
