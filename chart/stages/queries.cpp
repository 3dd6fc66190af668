// Chart queries: note counts per lane, the TOTAL value and the title, read from the whole chart text
// with the same split, declarations and reader as the conversion.
#include "queries.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "failure.hpp"
#include "header.hpp"
#include "line_grammar.hpp"
#include "main_data_field.hpp"
#include "main_part.hpp"

namespace bms {
namespace {

constexpr std::size_t kLanes = 8;

// The note channel of each lane in result order, then the long-note channel of each lane in the same
// order, so that channel i and channel i + kLanes belong to lane i.
constexpr std::array<TextView, 2 * kLanes> kCountedChannels = {
    U"11", U"12", U"13", U"14", U"15", U"18", U"19", U"16",
    U"51", U"52", U"53", U"54", U"55", U"58", U"59", U"56",
};

template <typename Predicate>
std::vector<Text> linesWhere(TextView text, Predicate keep) {
  std::vector<Text> kept;
  for (Text& line : splitLines(text))
    if (keep(line)) kept.push_back(std::move(line));
  return kept;
}

// The rest of the first line that begins with the prefix; nothing is trimmed.
Text prefixedLineText(TextView chart, TextView prefix) {
  const Text found = getMusicTitle_(splitLines(chart), prefix);
  return found.empty() ? Text{} : found.substr(prefix.size());
}

bool isIntegerSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The value of an ASCII digit in any base up to 16, or 16 for anything else.
std::uint32_t digitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return c - U'0';
  if (c >= U'a' && c <= U'f') return c - U'a' + 10;
  if (c >= U'A' && c <= U'F') return c - U'A' + 10;
  return 16;
}

// An integer written as a value among white space: a decimal, 0x or 0o number, a minus sign before
// it, and matched parentheses around both. Digits of any count accumulate modulo 2^32, so the
// result is the two's-complement 32-bit value without any wider arithmetic.
class IntegerReader {
 public:
  explicit IntegerReader(TextView text) : text_(text) {}

  std::optional<std::int32_t> read() {
    std::size_t depth = 0;
    skipSpace();
    while (take(U'(')) {
      ++depth;
      skipSpace();
    }
    const bool negative = take(U'-');
    skipSpace();
    const std::optional<std::uint32_t> magnitude = number();
    if (!magnitude) return std::nullopt;
    for (; depth > 0; --depth) {
      skipSpace();
      if (!take(U')')) return std::nullopt;
    }
    skipSpace();
    if (pos_ != text_.size()) return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
  }

 private:
  bool atEnd() const { return pos_ == text_.size(); }

  bool take(char32_t c) {
    if (atEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  void skipSpace() {
    while (!atEnd() && isIntegerSpace(text_[pos_])) ++pos_;
  }

  std::optional<std::uint32_t> number() {
    std::uint32_t base = 10;
    if (pos_ + 1 < text_.size() && text_[pos_] == U'0') {
      const char32_t mark = text_[pos_ + 1];
      if (mark == U'x' || mark == U'X') base = 16;
      if (mark == U'o' || mark == U'O') base = 8;
      if (base != 10) pos_ += 2;
    }
    const std::size_t start = pos_;
    std::uint32_t value = 0;
    for (; !atEnd() && digitValue(text_[pos_]) < base; ++pos_) value = value * base + digitValue(text_[pos_]);
    if (pos_ == start) return std::nullopt;
    return value;
  }

  TextView text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::array<std::int32_t, 8> getCntObjKeys(TextView chart) {
  const auto [header, mainPart] = divHeaderAndMain(chart);
  const std::vector<Text> identifiers = getLNOBJID(linesWhere(header, isLnObjDeclaration), {});
  const std::set<Text> declared(identifiers.begin(), identifiers.end());
  const std::vector<Text> taken =
      linesWhere(mainPart, [](TextView line) { return hasChannelIn(line, kCountedChannels); });

  std::array<std::int32_t, 2 * kLanes> perChannel{};
  for (const MainDataField& record : getMainDataField(joinLines(taken))) {
    const auto channel = std::find(kCountedChannels.begin(), kCountedChannels.end(), record.getKId());
    if (channel == kCountedChannels.end()) continue;
    std::int32_t& count = perChannel[static_cast<std::size_t>(channel - kCountedChannels.begin())];
    for (const SlotObj& entry : record.getObjs())
      if (!declared.contains(entry.obj.text())) ++count;
  }

  std::array<std::int32_t, kLanes> lanes{};
  for (std::size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = perChannel[lane] + perChannel[lane + kLanes] / 2;
  return lanes;
}

std::int32_t getTotalValue(TextView chart) {
  const Text text = prefixedLineText(chart, kTotalPrefix);
  if (const std::optional<std::int32_t> value = IntegerReader(text).read()) return *value;
  throw Failure(U"#TOTAL value is not an integer: \"" + text + U"\"");
}

Text getMusicTitle(TextView chart) { return prefixedLineText(chart, kTitlePrefix); }

Text getMusicTitle_(const std::vector<Text>& lines, TextView prefix) {
  for (const Text& line : lines)
    if (startsWith(line, prefix)) return line;
  return {};
}

}  // namespace bms
