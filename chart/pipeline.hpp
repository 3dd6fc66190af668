// The conversion pipeline: split at the marker, partition the main part, and the stages in order.
// It runs as a push pipeline (ChartConverter) so that a driver can stream a chart through it;
// convMoxter is the same pipeline over a whole text.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "bar_contents.hpp"
#include "header.hpp"
#include "main_data_field.hpp"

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

inline bool isKeyLaneLine(TextView line) { return hasChannelIn(line, keyChannels); }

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
};

// The streaming conversion. Header lines and untouched main-part lines are handed on as soon as
// they are fed; key-lane lines are kept as bar contents and written by finish().
class ChartConverter {
 public:
  explicit ChartConverter(LineSink& sink) : sink_(sink), lastBar_(bars_.end()) {}
  ChartConverter(const ChartConverter&) = delete;
  ChartConverter& operator=(const ChartConverter&) = delete;

  // One line of the chart, without its "\n".
  void feedLine(TextView line);
  // Merges the bars and hands on the regenerated lines.
  void finish();

 private:
  BarEntries& barEntriesOf(TextView bar);

  LineSink& sink_;
  bool inMain_ = false;
  LnObjSet declared_;
  BarContents bars_;
  BarContents::iterator lastBar_;
  Text lineBuffer_;
};

// The whole text of a chart to the whole text of its scratch-only edition.
Text convMoxter(TextView text);

}  // namespace bms
