// The conversion pipeline, as a push pipeline over the lines of a chart.
#include "pipeline.hpp"

#include <iterator>

#include "line_grammar.hpp"
#include "line_writer.hpp"
#include "scratch_merge.hpp"

namespace bms {

std::pair<Text, Text> divHeaderAndMain(TextView text) {
  std::pair<Text, Text> parts;
  bool inMain = false;
  forEachLine(text, [&](TextView line) {
    if (!inMain && line == mainDataFieldStartStr) inMain = true;
    Text& part = inMain ? parts.second : parts.first;
    part += line;
    part += U'\n';
  });
  return parts;
}

std::pair<std::vector<Text>, std::vector<Text>> partitionKeyLines(const std::vector<Text>& lines) {
  std::pair<std::vector<Text>, std::vector<Text>> parts;
  for (const Text& line : lines) (isKeyLaneLine(line) && mainDataLine(line) ? parts.first : parts.second).push_back(line);
  return parts;
}

bool hasObjects(const MainDataField& record) { return !record.getObjs().empty(); }

void ChartConverter::feedLine(TextView line) {
  if (!inMain_) {
    if (line == mainDataFieldStartStr) {
      inMain_ = true;
      sink_.putLine(line);
      return;
    }
    // Declarations are collected from the header as it passes; they are all known once the
    // first main-data line arrives.
    if (isLnObjDeclaration(line)) declared_.add(line.substr(kLnObjPrefix.size()));
    if (startsWith(line, kTitlePrefix) || startsWith(line, kArtistPrefix))
      sink_.putLine(markHeaderLine(line));
    else
      sink_.putLine(line);
    return;
  }
  if (isKeyLaneLine(line)) {
    if (const auto parts = matchMainDataLine(line)) {
      // Filed straight into its entry: no record is built, and the declared long-note ends never
      // enter the bar contents.
      ObjList& objs = entryOf(barEntriesOf(parts->bar), parts->kId, parts->rhythm());
      if (declared_.empty())
        forEachObject(parts->objectText, [&](std::int32_t slot, ObjId obj) { objs.push_back({slot, obj}); });
      else
        forEachObject(parts->objectText, [&](std::int32_t slot, ObjId obj) {
          if (!declared_.contains(obj)) objs.push_back({slot, obj});
        });
      return;
    }
  }
  // Everything else, a key-lane line that is no main-data line included, passes in its place.
  sink_.putLine(line);
}

BarEntries& ChartConverter::barEntriesOf(TextView bar) {
  // Lines of one bar usually stand together: remember the last bar to skip most lookups.
  if (lastBar_ != bars_.end() && lastBar_->first == bar) return lastBar_->second;
  lastBar_ = bars_.find(bar);
  if (lastBar_ == bars_.end()) lastBar_ = bars_.emplace(Text(bar), BarEntries()).first;
  return lastBar_->second;
}

void ChartConverter::finish() {
  lastBar_ = bars_.end();
  // Bars in descending order of bar text; within a bar, channel then rhythm ascending. Each bar is
  // released once written, so memory falls as the output grows.
  while (!bars_.empty()) {
    const auto last = std::prev(bars_.end());
    const BarEntries merged = mergeBar(last->first, last->second);
    for (const auto& [key, objs] : merged) {
      if (objs.empty()) continue;
      lineBuffer_.clear();
      appendMainDataLine(lineBuffer_, last->first, key.first, key.second, objs);
      sink_.putLine(lineBuffer_);
    }
    bars_.erase(last);
  }
}

namespace {

class TextCollector final : public LineSink {
 public:
  void putLine(TextView line) override {
    text += line;
    text += U'\n';
  }
  Text text;
};

}  // namespace

Text convMoxter(TextView text) {
  TextCollector collector;
  ChartConverter converter(collector);
  forEachLine(text, [&](TextView line) { converter.feedLine(line); });
  converter.finish();
  return std::move(collector.text);
}

}  // namespace bms
