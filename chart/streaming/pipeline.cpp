// The streaming conversion, a push pipeline over the lines of a chart.
#include "pipeline.hpp"

#include <iterator>
#include <type_traits>

#include "append_line.hpp"
#include "literals.hpp"
#include "line_matcher.hpp"

namespace bms {

namespace {

// A title or artist line with its mark, in a buffer of its own kind of characters.
void markInto(Text& out, TextView line) {
  out = line;
  out += startsWith(line, kTitlePrefix) ? kTitleSuffix : kArtistSuffix;
}
void markInto(std::string& out, std::string_view line) {
  out = line;
  for (const char32_t c : startsWithText(line, kTitlePrefix) ? kTitleSuffix : kArtistSuffix) out += static_cast<char>(c);
}

}  // namespace

template <typename Char>
void ChartConverter::feed(std::basic_string_view<Char> line) {
  if (!inMain_) {
    if (equalsText(line, mainDataFieldStartStr)) {
      inMain_ = true;
      put(line);
      return;
    }
    // Declarations are collected from the header as it passes; they are all known once the
    // first main-data line arrives.
    if (startsWithText(line, kLnObjPrefix)) {
      const auto id = line.substr(kLnObjPrefix.size());
      declared_.add(Text(id.begin(), id.end()));
    }
    if (startsWithText(line, kTitlePrefix) || startsWithText(line, kArtistPrefix)) {
      if constexpr (std::is_same_v<Char, char>) {
        markInto(asciiBuffer_, line);
        put(std::string_view(asciiBuffer_));
      } else {
        markInto(lineBuffer_, line);
        put(TextView(lineBuffer_));
      }
    } else {
      put(line);
    }
    return;
  }
  if (isKeyLaneLineOf(line)) {
    if (const auto parts = matchLine(line)) {
      // Filed straight into its entry: no record is built, and the declared long-note ends never
      // enter the bar contents.
      bars_.file(parts->bar, parts->kId, parts->rhythm(), parts->objectText, declared_);
      return;
    }
  }
  // Everything else, a key-lane line that is no main-data line included, passes in its place.
  put(line);
}

template void ChartConverter::feed(std::basic_string_view<char> line);
template void ChartConverter::feed(std::basic_string_view<char32_t> line);

void ChartConverter::finish() {
  // Bars in descending order of bar text; within a bar, channel then rhythm ascending, the scratch
  // line ("16", L) in its place among them. Each bar is released once written, so memory falls as
  // the output grows.
  for (const std::uint32_t bar : bars_.barsDescending()) {
    const Text barText = bars_.barText(bar);
    bars_.viewBar(bar, views_, objs_);
    merger_.merge(barText, views_);
    bool scratchWritten = false;
    const auto writeScratch = [&] {
      scratchWritten = true;
      if (!merger_.placed().empty()) putMainDataLine(barText, kScratchChannel, merger_.resolution(), merger_.placed());
    };
    for (std::size_t i = 0; i < views_.size(); ++i) {
      const BarMerger::EntryView& entry = views_[i];
      if (entry.kId == kScratchChannel) continue;
      if (!scratchWritten && entry.kId > kScratchChannel) writeScratch();
      const std::span<const SlotObj> staying = merger_.staying(i);
      // A merged bar's rhythms are within its resolution, which fits in 32 bits.
      if (!staying.empty()) putMainDataLine(barText, entry.kId, static_cast<std::int32_t>(entry.rhythm), staying);
    }
    if (!scratchWritten) writeScratch();
    bars_.release(bar);
  }
  bars_ = FiledBars();
}

void ChartConverter::putMainDataLine(TextView bar, TextView kId, std::int32_t rhythm, std::span<const SlotObj> objs) {
  asciiBuffer_.clear();
  if (appendAsciiMainDataLine(asciiBuffer_, bar, kId, rhythm, objs)) {
    sink_.putAsciiLine(asciiBuffer_);
    return;
  }
  lineBuffer_.clear();
  appendMainDataLine(lineBuffer_, bar, kId, rhythm, objs);
  sink_.putLine(lineBuffer_);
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
