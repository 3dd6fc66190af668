// Chart text: Unicode code points, lines separated by "\n", and the few text helpers both
// conversions use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bms {

using Text = std::u32string;
using TextView = std::u32string_view;

// Calls f with every line of the text: the text is cut at every "\n", and a final "\n" ends the
// last line without starting another (so the empty text has no lines).
template <typename F>
void forEachLine(TextView text, F&& f) {
  while (!text.empty()) {
    const std::size_t end = text.find(U'\n');
    if (end == TextView::npos) {
      f(text);
      return;
    }
    f(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
}

std::vector<Text> splitLines(TextView text);

// Every line followed by "\n", the last one included.
Text joinLines(const std::vector<Text>& lines);

inline bool startsWith(TextView text, TextView prefix) { return text.starts_with(prefix); }

// The code points of a text of ASCII bytes.
inline Text widenAscii(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

// UTF-8 form of a text, for diagnostics (exception what(), test output). Code points that are not
// Unicode scalar values come out as U+FFFD.
std::string toUtf8(TextView text);

}  // namespace bms
