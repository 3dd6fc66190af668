// The conversion pipeline: split at the marker, partition the main part, and the stages in order.
// It runs as a push pipeline (ChartConverter) so that a driver can stream a chart through it;
// convMoxter is the same pipeline over a whole text.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bar_contents.hpp"
#include "filed_bars.hpp"
#include "header.hpp"
#include "main_data_field.hpp"
#include "scratch_merge.hpp"

namespace bms {

inline constexpr TextView mainDataFieldStartStr = U"*---------------------- MAIN DATA FIELD";
inline constexpr std::array<TextView, 8> keyChannels = {U"11", U"12", U"13", U"14",
                                                        U"15", U"18", U"19", U"16"};

// The 5th and 6th characters of the line form one of the channels.
template <std::size_t N>
bool hasChannelIn(TextView line, const std::array<TextView, N>& channels) {
  if (line.size() < 6) return false;
  const TextView channel = line.substr(4, 2);
  for (TextView c : channels)
    if (c == channel) return true;
  return false;
}

// Every key channel is "1" and one of 1-6, 8, 9: two compares instead of a scan of the list, on
// every main-part line (the scan was 1.6% of a run on a 100 MB chart; keyChannels stays the list).
template <typename Char>
bool isKeyLaneLineOf(std::basic_string_view<Char> line) {
  return line.size() >= 6 && line[4] == Char('1') && line[5] >= Char('1') && line[5] <= Char('9') &&
         line[5] != Char('7');
}
inline bool isKeyLaneLine(TextView line) { return isKeyLaneLineOf(line); }

// (header text, main-part text): the lines before the first marker line, and the rest.
std::pair<Text, Text> divHeaderAndMain(TextView text);

// (key-lane lines that fit the line grammar, untouched lines), both in input order. A key-lane
// line that does not fit is kept among the untouched lines, in its place.
std::pair<std::vector<Text>, std::vector<Text>> partitionKeyLines(const std::vector<Text>& lines);

bool hasObjects(const MainDataField& record);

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
