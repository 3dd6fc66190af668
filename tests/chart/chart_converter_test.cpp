// The streaming converter against the stages composed one by one, fed in each of its forms: the
// whole text, lines of code points, lines of ASCII bytes, and pieces through the driver's line
// assembler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "Bmsparser.hpp"
#include "feed_forms.hpp"
#include "line_matcher.hpp"  // codePointOf, for lines of either kind
#include "stage_by_stage.hpp"

namespace bms {
namespace {

using test::Outcome;

// Where a failure message shows a text: this many characters on each side of the point of interest.
constexpr std::size_t kContext = 40;
constexpr std::size_t contextStart(std::size_t at) { return at < kContext ? 0 : at - kContext; }

// The characters of a text around position `at`, from contextStart(at), or fewer where it ends.
template <typename Char>
std::string around(std::basic_string_view<Char> text, std::size_t at) {
  const std::size_t to = std::min(at + kContext, text.size());
  const std::size_t from = std::min(contextStart(at), to);
  return toUtf8(Text(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to)));
}

// A character handed on is the expected one; a line handed on as bytes must be of ASCII characters.
template <typename Char>
bool sameChar(Char c, char32_t expected) {
  return codePointOf(c) == expected && (sizeof(Char) == sizeof(char32_t) || expected < 0x80);
}

// Where a text first differs from the expected one, with a little of both around it (a chart's
// output may be megabytes), or the empty text where it is the expected one.
template <typename Char>
std::string firstDifference(std::basic_string_view<Char> actual, TextView expected) {
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && sameChar(actual[at], expected[at])) ++at;
  if (at == actual.size() && at == expected.size()) return {};
  return "first difference at character " + std::to_string(at) + ", shown from " + std::to_string(contextStart(at)) +
         ":\n  actual:   \"" + around(actual, at) + "\" (" + std::to_string(actual.size()) +
         " characters)\n  expected: \"" + around(expected, at) + "\" (" + std::to_string(expected.size()) +
         " characters)";
}

testing::AssertionResult sameOutcome(const Outcome& actual, const Outcome& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  testing::AssertionResult result = testing::AssertionFailure();
  if (actual.failed != expected.failed)
    result << (actual.failed ? "a failure, not a text; " : "a text, not a failure; ");
  return result << firstDifference(TextView(actual.text), expected.text);
}

// Every form of feeding the chart gives the expected outcome.
void expectEveryFormGives(TextView chart, const Outcome& expected) {
  EXPECT_TRUE(sameOutcome(test::outcomeOf([&] { return convMoxter(chart); }), expected)) << "whole text";
  for (const std::uint8_t mask : {0x00, 0xFF, 0x5A}) {
    const test::Streamed streamed = test::streamLines(chart, mask);
    EXPECT_TRUE(sameOutcome(streamed.outcome, expected)) << "lines, ASCII mask " << int{mask};
    EXPECT_TRUE(streamed.asciiOutIsAscii);
    // A chart of ASCII fed as bytes goes out as bytes, so that the driver need not widen it. (A line
    // written where a wider object lost its slot to an ASCII one may come as code points.)
    if (mask == 0xFF && test::isAsciiText(chart)) {
      EXPECT_EQ(streamed.asciiAsCodePoints, 0u);
    }
  }
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const test::Streamed streamed = test::streamPieces(chart, seed);
    EXPECT_TRUE(sameOutcome(streamed.outcome, expected)) << "pieces, seed " << seed;
    EXPECT_TRUE(streamed.asciiOutIsAscii);
  }
}

// Random charts from a seed. Few bars and short rhythms, so that one (bar, channel, rhythm) comes
// back many times; objects from a small set, so that slots collide; now and then non-ASCII objects
// and bars, odd and empty object texts, carriage returns and lines of other channels.
class ChartGenerator {
 public:
  ChartGenerator(std::uint32_t seed, bool unicode) : random_(seed), unicode_(unicode) {
    if (unicode) objects_.insert(objects_.end(), {U"\u00E9A", U"\u8000\u0001", U"\U0001F3B5Z", U"\u007F\u0080"});
  }

  std::uint32_t pick(std::size_t n) { return static_cast<std::uint32_t>(random_() % n); }
  const Text& object() { return objects_[pick(objects_.size())]; }
  // An object other than "00", of ASCII characters or of any.
  const Text& asciiNote() { return objects_[kNotes + pick(kAsciiEnd - kNotes)]; }
  const Text& note() { return objects_[kNotes + pick(objects_.size() - kNotes)]; }

  // The header with its long-note ends: none, two (a list that is scanned), or more distinct ones
  // than are scanned (a set that is hashed), among them repeats and identifiers no object can be.
  // Of the objects, some are declared and some only resemble declared ones.
  Text header(std::uint32_t ends) {
    if (ends == 0) return U"#ARTIST a\n";
    if (ends == 1) return U"#TITLE t\n#LNOBJ ZZ\n#LNOBJ 1\n";
    std::vector<Text> declared = {U"ZZ", U"0A", U"01", U"1", U"Z", U"0B", U"Z0", U"10", U"A0", U"1C", U"zz"};
    if (unicode_) declared.insert(declared.end(), {U"\u00E9A", U"\U0001F3B5Z", U"\u00E9B", U"\u8000\u0002", U"\u8000"});
    for (std::size_t k = declared.size() - 1; k > 0; --k) std::swap(declared[k], declared[pick(k + 1)]);
    declared.resize(9 + pick(declared.size() - 8));
    const Text others[] = {U"ZZ", U"", U"ZZZ", U"0A\r", U" 01"};  // a repeat, then none an object can be
    Text text = U"#TITLE t\n";
    for (const Text& id : declared) {
      text += U"#LNOBJ " + id + U"\n";
      if (pick(3) == 0) text += U"#LNOBJ " + others[pick(5)] + U"\n";
    }
    return text;
  }

  // A line of one of the bars given, of a short rhythm.
  Text line(std::span<const Text> bars) {
    const Text channels[] = {U"11", U"12", U"13", U"15", U"16", U"18", U"19", U"16", U"01", U"17"};
    const std::uint32_t rhythms[] = {1, 2, 3, 4, 6, 8, 12, 16, 0};
    Text text = U"#" + bars[pick(bars.size())] + channels[pick(10)] + U":";
    for (std::uint32_t slot = 0, slots = rhythms[pick(9)]; slot < slots; ++slot) text += object();
    return text + ending();
  }

 private:
  // What follows the slots, "\n" included.
  Text ending() {
    switch (pick(12)) {
      case 0: return U"1\n";     // an odd last character
      case 1: return U"\r\n";    // what a CR LF pair leaves
      case 2: return U"\r0\n";   // a CR inside: no main-data line
      case 3: return U"Z\n";
      default: return U"\n";
    }
  }

  static constexpr std::size_t kNotes = 5;     // the objects from here on are not "00"
  static constexpr std::size_t kAsciiEnd = 10;  // nor, up to here, other than ASCII
  std::mt19937 random_;  // raw outputs are the same on every standard library
  bool unicode_;
  std::vector<Text> objects_ = {U"00", U"00", U"00", U"00", U"00", U"01", U"ZZ", U"0A", U"1B", U"02"};
};

const Text kMainDataField = Text(mainDataFieldStartStr) + U"\n";

// Declaring no long-note ends, two or many, by turns.
Text generatedChart(std::uint32_t seed, bool unicode) {
  ChartGenerator generate(seed, unicode);
  const Text bars[] = {U"001", U"002", U"010", unicode ? U"0\u00E93" : U"003"};
  Text text = generate.header(seed % 3) + kMainDataField;
  for (int line = 0; line < 600; ++line) text += generate.line(bars);
  return text;
}

TEST(ChartConverter, GivesWhatTheStagesGiveOneByOne) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    for (const bool unicode : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (unicode ? ", unicode" : ""));
      const Text chart = generatedChart(seed, unicode);
      expectEveryFormGives(chart, test::referenceOutcome(chart));
    }
  }
}

constexpr std::int64_t kCoprimeResolution = std::int64_t{4096} * 4097;

// Bar 002 between two ordinary bars, so that the merge goes from a small resolution to a large one
// and back. Its lines' slot counts divide 4096 × 4097, a resolution past what a scratch line keeps as
// a bitmap, and its objects are few. They meet at moments that lines of several slot counts share
// (slot 0, the half, eighths, seventeenths, 241sts, and the end of the bar, where odd last characters
// land), scratch-lane lines among them. The bar's first line, on the scratch lane, holds moment 0,
// the one place that objects other than ASCII go: they stay in their lanes, so that the scratch line
// of 16 million slots is written as bytes, not as code points of four times the memory.
Text sparseBarChart(std::uint32_t seed) {
  constexpr std::int64_t kL = kCoprimeResolution;
  const std::int64_t moments[] = {0, kL / 2, 3 * kL / 8, 5 * kL / 17, 7 * kL / 241};
  const std::uint32_t rhythms[] = {4096, 4097, 2, 8, 17, 241, 1, 0};
  const Text channels[] = {U"11", U"12", U"15", U"16", U"16", U"19"};
  const Text endings[] = {U"\n", U"\n", U"1\n", U"Z\n"};
  const Text bars[] = {U"001", U"0\u00E93"};
  ChartGenerator generate(seed, true);
  Text text = generate.header(1) + kMainDataField;
  for (std::uint32_t line = 0, inBar = 0; line < 60; ++line) {
    if (generate.pick(3) != 0) {
      text += generate.line(bars);
      continue;
    }
    // The first two lines fix the resolution.
    const std::uint32_t rhythm = inBar < 2 ? rhythms[inBar] : rhythms[generate.pick(8)];
    const Text channel = inBar == 0 ? Text(kScratchChannel) : channels[generate.pick(6)];
    Text slots(2 * std::size_t{rhythm}, U'0');
    for (std::uint32_t k = 0, n = rhythm == 0 ? 0 : 1 + generate.pick(3); k < n; ++k) {
      const std::int64_t moment = moments[generate.pick(5)];
      const std::int64_t step = kL / rhythm;
      const auto slot = static_cast<std::size_t>(moment % step == 0 ? moment / step : generate.pick(rhythm));
      slots.replace(2 * slot, 2, slot == 0 && channel != kScratchChannel ? generate.note() : generate.asciiNote());
    }
    if (inBar == 0) slots.replace(0, 2, U"01");  // no declared end
    text += U"#002" + channel + U":" + slots + (inBar < 2 ? Text(U"\n") : endings[generate.pick(4)]);
    ++inBar;
  }
  return text;
}

// What a line of the output is to be: the line, or for a line of many slots the record, which is
// not written out.
struct ExpectedLine {
  Text line;
  const MainDataField* record = nullptr;
};

constexpr std::int32_t kSlotsWrittenOut = 65536;

// The reference's lines, each record's written by the stages' writer unless it has more slots
// than kSlotsWrittenOut.
std::vector<ExpectedLine> expectedLines(const test::StagedRecords& staged) {
  std::vector<ExpectedLine> lines;
  forEachLine(staged.unchanged, [&](TextView line) { lines.push_back({Text(line)}); });
  for (auto record = staged.written.rbegin(); record != staged.written.rend(); ++record) {
    if (record->getRhythm() > kSlotsWrittenOut) {
      lines.push_back({{}, &*record});
    } else {
      Text line = convMainDataFieldsToBmsData_({*record}, U"");
      line.pop_back();  // its "\n"
      lines.push_back({std::move(line)});
    }
  }
  return lines;
}

// Where the line differs from the record's line: "#", bar, channel, ":", then for every slot
// 0 .. rhythm-1 its object, the later of two, or "00". A line of bytes must be of ASCII characters.
// The runs of "00" are compared a block at a time.
template <typename Char>
std::string differenceFromRecord(std::basic_string_view<Char> line, const MainDataField& record) {
  static const std::basic_string<Char> zeros(4096, Char('0'));
  std::map<std::int32_t, ObjId> objects;
  for (const SlotObj& o : record.getObjs())
    if (o.slot >= 0 && o.slot < record.getRhythm()) objects.insert_or_assign(o.slot, o.obj);
  std::size_t at = 0;
  const auto take = [&](TextView expected) {
    for (const char32_t c : expected) {
      if (at == line.size() || !sameChar(line[at], c)) return false;
      ++at;
    }
    return true;
  };
  const auto takeZeros = [&](std::size_t count) {
    for (std::size_t n; count > 0; count -= n, at += n) {
      n = std::min(count, zeros.size());
      if (line.size() - at < n || std::memcmp(line.data() + at, zeros.data(), n * sizeof(Char)) != 0) return false;
    }
    return true;
  };
  const auto differs = [&](const std::string& what) {
    return what + " (character " + std::to_string(at) + " of " + std::to_string(line.size()) + ", shown from " +
           std::to_string(contextStart(at)) + ": \"" + around(line, at) + "\")";
  };
  if (!take(U"#" + record.getBar() + record.getKId() + U":"))
    return differs("not a line of bar " + toUtf8(record.getBar()) + ", channel " + toUtf8(record.getKId()));
  std::int32_t next = 0;
  for (const auto& [slot, obj] : objects) {
    if (!takeZeros(2 * static_cast<std::size_t>(slot - next)))
      return differs("an object before slot " + std::to_string(slot));
    if (!take(obj.text())) return differs("not " + toUtf8(obj.text()) + " at slot " + std::to_string(slot));
    next = slot + 1;
  }
  if (!takeZeros(2 * static_cast<std::size_t>(record.getRhythm() - next)) || at != line.size())
    return differs("not " + std::to_string(record.getRhythm()) + " slots");
  return {};
}

// Checks each line handed on against the expected one as it comes, keeping nothing of it.
class CheckingSink final : public LineSink {
 public:
  explicit CheckingSink(const std::vector<ExpectedLine>& expected) : expected_(expected) {}
  void putLine(TextView line) override { check(line); }
  void putAsciiLine(std::string_view line) override { check(line); }
  // The first difference, or a line too few; empty when every line was the expected one.
  std::string difference() const {
    if (difference_.empty() && next_ < expected_.size())
      return "line " + std::to_string(next_) + " of " + std::to_string(expected_.size()) + " is missing";
    return difference_;
  }

 private:
  template <typename Char>
  void check(std::basic_string_view<Char> line) {
    if (!difference_.empty()) return;
    const std::size_t index = next_++;
    std::string found;
    if (index == expected_.size()) {
      found = "one more than the expected lines";
    } else if (const MainDataField* record = expected_[index].record) {
      found = differenceFromRecord(line, *record);
    } else {
      found = firstDifference(line, TextView(expected_[index].line));
    }
    if (!found.empty()) difference_ = "line " + std::to_string(index) + ": " + found;
  }

  const std::vector<ExpectedLine>& expected_;
  std::size_t next_ = 0;
  std::string difference_;
};

// Lines in each form and pieces once, each line of the output checked as it comes. Every form writes
// the scratch line anew, 32 MiB of memory first touched, so the forms that differ only in where the
// pieces end are left out, and so is the whole text: it would come back as one text of hundreds of
// megabytes, and feeding every line as code points (mask 0) goes through the converter as it does.
TEST(ChartConverter, GivesWhatTheStagesGiveOnAFewObjectsOverManySlots) {
  const Text chart = sparseBarChart(7);
  const test::StagedRecords staged = test::stagesUpToWrittenRecords(chart);
  const std::vector<ExpectedLine> expected = expectedLines(staged);
  // The chart is what it is made for: a scratch line of the whole resolution, with a few objects.
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](const ExpectedLine& line) {
    return line.record && line.record->getKId() == kScratchChannel && line.record->getRhythm() == kCoprimeResolution;
  }));
  const auto expectGives = [&](const std::string& form, const auto& feed) {
    CheckingSink sink(expected);
    const Outcome outcome = test::outcomeOf([&] {
      ChartConverter converter(sink);
      feed(converter);
      converter.finish();
      return Text();
    });
    EXPECT_FALSE(outcome.failed) << form << ": " << toUtf8(outcome.text);
    const std::string difference = sink.difference();
    EXPECT_TRUE(difference.empty()) << form << ", " << difference;
  };
  for (const std::uint8_t mask : {0x00, 0xFF, 0x5A}) {
    expectGives("lines, ASCII mask " + std::to_string(mask),
                [&](ChartConverter& converter) { test::feedLines(converter, chart, mask); });
  }
  expectGives("pieces", [&](ChartConverter& converter) { test::feedPieces(converter, chart, 1); });
}

// An entry that holds ASCII objects until a line of code points brings another kind: the same
// result either way.
TEST(ChartConverter, AnEntryTakesOtherObjectsAfterManyAsciiLines) {
  Text chart = U"*---------------------- MAIN DATA FIELD\n";
  for (int k = 0; k < 20; ++k) chart += U"#00111:0102\n#00116:0300\n";
  chart += U"#00111:\u00E9\u00E9\U0001F3B5A\n#00111:0004\n";
  const Outcome expected{false, U"*---------------------- MAIN DATA FIELD\n#00111:0102\n#00116:0302\n"};
  EXPECT_TRUE(sameOutcome(test::referenceOutcome(chart), expected));
  expectEveryFormGives(chart, expected);
}

// Filing keeps only the first two objects at one slot of an entry, which holds while the merge lets
// the first claim of a position win and the writer lets the later of two objects at one slot win.
// With four lines of one entry holding an object at one slot: when its position on the scratch lane
// is free, the first object moves and the second is written in the lane; when it is taken, all stay
// and the first is written.
TEST(ChartConverter, OfManyObjectsAtOneSlotOfAnEntryTheFirstTwoDecide) {
  struct Case {
    const char* name;
    Text lines;
    Text written;
  };
  const Case cases[] = {
      {"position free", U"#00111:0A\n#00111:0B\n#00111:0C\n#00111:0D\n", U"#00111:0B\n#00116:0A\n"},
      {"position taken", U"#00116:0S\n#00111:0A\n#00111:0B\n#00111:0C\n#00111:0D\n", U"#00111:0A\n#00116:0S\n"},
      {"position free, wide objects", U"#00112:\u00E9A\n#00112:\u00E9B\n#00112:\u00E9C\n#00112:\u00E9D\n",
       U"#00112:\u00E9B\n#00116:\u00E9A\n"},
      {"position taken, wide objects",
       U"#00116:0S\n#00112:\u00E9A\n#00112:\u00E9B\n#00112:\u00E9C\n#00112:\u00E9D\n",
       U"#00112:\u00E9A\n#00116:0S\n"},
      {"one slot of several", U"#00113:000A\n#00113:0B0B\n#00113:000C\n#00113:000D\n#00116:01\n",
       U"#00113:0B0B\n#00116:010A\n"},
  };
  const Text marker(mainDataFieldStartStr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Text chart = marker + U"\n" + c.lines;
    const Outcome expected{false, marker + U"\n" + c.written};
    EXPECT_TRUE(sameOutcome(test::referenceOutcome(chart), expected));
    expectEveryFormGives(chart, expected);
  }
}

// The converter writes its bars from the highest down and fails at the first it cannot merge.
TEST(ChartConverter, OfTwoBarsPastTheLimitTheHigherIsNamed) {
  Text chart(mainDataFieldStartStr);
  for (const Text& bar : {Text(U"001"), Text(U"002")})
    chart += U"\n#" + bar + U"11:" + Text(2 * 65536, U'0') + U"\n#" + bar + U"12:" + Text(2 * 32768, U'0') + U"01";
  const Outcome expected{true, U"bar 002: resolution 2147549184 exceeds 2147483647 slots"};
  EXPECT_TRUE(sameOutcome(test::referenceOutcome(chart), expected));
  expectEveryFormGives(chart, expected);
}

}  // namespace
}  // namespace bms
