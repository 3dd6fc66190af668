// The streaming conversion: the chart's lines pushed through in order, header and untouched lines
// handed on at once, the key-lane lines filed per bar and merged and written at the end (ChartConverter);
// convMoxter is the same over a whole text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bar_merger.hpp"
#include "filed_bars.hpp"
#include "ln_obj_set.hpp"
#include "main_data_field.hpp"

namespace bms {

// Every key channel is "1" and one of 1-6, 8, 9: two compares instead of a scan of keyChannels, on
// every main-part line. A test holds the two to the same channels.
template <typename Char>
bool isKeyLaneLineOf(std::basic_string_view<Char> line) {
  return line.size() >= 6 && line[4] == Char('1') && line[5] >= Char('1') && line[5] <= Char('9') &&
         line[5] != Char('7');
}

// Receives the result lines in order; each line stands for itself followed by "\n".
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void putLine(TextView line) = 0;
  // A line of ASCII characters as its bytes, each byte one character. A sink that has no faster way
  // takes it as the same line of code points.
  virtual void putAsciiLine(std::string_view line) { putLine(widenAscii(line)); }
};

// The streaming conversion. Header lines and untouched main-part lines are handed on as soon as
// they are fed; key-lane lines are kept as bar contents and written by finish().
class ChartConverter {
 public:
  explicit ChartConverter(LineSink& sink) : sink_(sink) {}
  ChartConverter(const ChartConverter&) = delete;
  ChartConverter& operator=(const ChartConverter&) = delete;

  // One line of the chart, without its "\n".
  void feedLine(TextView line) { feed(line); }
  // The same for a line of ASCII characters given as its bytes, each byte one character: converted
  // exactly as that line of code points, with the lines it passes on handed on as ASCII too, so that
  // a chart of ASCII goes from the input to the output without being widened (see TextInput).
  void feedAsciiLine(std::string_view line) { feed(line); }
  // Merges the bars and hands on the regenerated lines.
  void finish();

 private:
  template <typename Char>
  void feed(std::basic_string_view<Char> line);
  void putMainDataLine(TextView bar, TextView kId, std::int32_t rhythm, std::span<const SlotObj> objs);
  void put(TextView line) { sink_.putLine(line); }
  void put(std::string_view line) { sink_.putAsciiLine(line); }

  LineSink& sink_;
  bool inMain_ = false;
  LnObjSet declared_;
  FiledBars bars_;
  BarMerger merger_;
  std::vector<BarMerger::EntryView> views_;
  ObjList objs_;
  Text lineBuffer_;
  std::string asciiBuffer_;
};

// The whole text of a chart to the whole text of its scratch-only edition.
Text convMoxter(TextView text);

}  // namespace bms
