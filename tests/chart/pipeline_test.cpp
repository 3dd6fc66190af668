// The whole conversion, line by line and as one text, on small charts: the streaming converter and
// the stages composed one by one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "expect_failure.hpp"
#include "stage_by_stage.hpp"

namespace bms {
namespace {

using test::stageByStage;

// The main-data start line: the first line equal to it ends the header.
const Text kMarker(mainDataFieldStartStr);

// The converter's result; the stages must give the same.
Text convert(TextView text) {
  // A mismatch with the stage-by-stage composition is a non-fatal failure, and the converter's
  // result is returned either way.
  const Text converted = convMoxter(text);
  EXPECT_EQ(toUtf8(stageByStage(text)), toUtf8(converted)) << "the stages one by one";
  return converted;
}

// The LNOBJ line above the marker removes ZZ from lane 11. Bar 001's key lanes merge onto channel
// 16: lane 11's 01 at slot 0 and channel 16's own 01 at slot 1 give "0101". The untouched lines,
// the blank one included, come first, then the merged lines, with bar 002 before bar 001.
TEST(Pipeline, WorkedExample) {
  const Text input = U"#TITLE Song\n#ARTIST Someone\n#LNOBJ ZZ\n" + kMarker +
                     U"\n#00101:01\n#00111:01ZZ\n#00116:0001\n#00211:01\n\n";
  const Text expected = U"#TITLE Song_MOXTER ver\n#ARTIST Someone / modified to MXTR_Tool\n#LNOBJ ZZ\n" + kMarker +
                        U"\n#00101:01\n\n#00216:01\n#00116:0101\n";
  EXPECT_EQ(convert(input), expected);
}

struct Case {
  const char* name;
  Text input;
  Text expected;
};
// Shows each parameter by its case name in test output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PipelineCases : public testing::TestWithParam<Case> {};

TEST_P(PipelineCases, Converts) { EXPECT_EQ(convert(GetParam().input), GetParam().expected); }

// These cases cover structure. Without a marker everything is header, so a data-looking line
// passes through while the title is marked, and every output ends with a newline. A marker with a
// trailing space or carriage return, or one in lower case, is an ordinary line. A lone carriage
// return joins the input into one header line, marked at its end. Later markers and header-style
// lines below the first marker pass through untouched. Lanes whose slots are all empty are
// dropped. A leading byte order mark keeps the first line from matching "#TITLE ".
INSTANTIATE_TEST_SUITE_P(
    Structure, PipelineCases,
    testing::Values(
        Case{"Empty", U"", U""},
        Case{"NoMarkerIsAllHeader", U"#TITLE a\n#00111:01\nx", U"#TITLE a_MOXTER ver\n#00111:01\nx\n"},
        Case{"MarkerOnly", kMarker, kMarker + U"\n"},
        Case{"NearMarkersAreOrdinaryLines",
             kMarker + U" \n" + kMarker + U"\r\n #00111:01\n*---------------------- main data field\n#TITLE t",
             kMarker + U" \n" + kMarker + U"\r\n #00111:01\n*---------------------- main data field\n#TITLE t_MOXTER ver\n"},
        Case{"LoneCarriageReturnsMakeOneLine", U"#TITLE a\r" + kMarker + U"\r#00111:01",
             U"#TITLE a\r" + kMarker + U"\r#00111:01_MOXTER ver\n"},
        Case{"SecondMarkerIsUntouched", kMarker + U"\n#00111:01\n" + kMarker + U"\n#00101:01",
             kMarker + U"\n" + kMarker + U"\n#00101:01\n#00116:01\n"},
        Case{"HeaderLinesBelowMarkerAreUntouched",
             kMarker + U"\n#TITLE t\n#ARTIST a\n#LNOBJ 01\n#00111:01",
             kMarker + U"\n#TITLE t\n#ARTIST a\n#LNOBJ 01\n#00116:01\n"},
        Case{"LnObjAboveMarkerAppliesToEveryLane", U"#LNOBJ ZZ\n" + kMarker + U"\n#00111:ZZ01\n#00116:ZZ\n#00119:0ZZZ",
             U"#LNOBJ ZZ\n" + kMarker + U"\n#00116:0Z01\n"},
        Case{"OtherChannelsShortLinesAndCommentsPassInOrder",
             kMarker + U"\n#00111:01\n#00101:0102\n#0011\n*comment\n\n#00251:01\n#00117:01",
             kMarker + U"\n#00101:0102\n#0011\n*comment\n\n#00251:01\n#00117:01\n#00116:01\n"},
        Case{"AllEmptySlotsAreNotWrittenBack", kMarker + U"\n#00111:0000\n#00116:00", kMarker + U"\n"},
        Case{"BarsDescendingChannelsAscending",
             kMarker + U"\n#00116:01\n#00111:0203\n#00218:01\n#00111:04",
             kMarker + U"\n#00216:01\n#00111:04\n#00111:0200\n#00116:0103\n"},
        Case{"ByteOrderMarkStopsFirstLineFromBeingMarked", U"\uFEFF#TITLE t\n#TITLE u",
             U"\uFEFF#TITLE t\n#TITLE u_MOXTER ver\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Key-lane lines that are no main-data lines are kept verbatim, in place, and reading goes on.
INSTANTIATE_TEST_SUITE_P(
    MisfitKeyLaneLines, PipelineCases,
    testing::Values(
        Case{"SoundDefinitionBelowMarker", kMarker + U"\n#WAV11 a.wav\n#00111:01\n#00112 01\n#00113:0001",
             kMarker + U"\n#WAV11 a.wav\n#00112 01\n#00116:0101\n"},
        Case{"SixCharacters", kMarker + U"\n#00111\n#00112:01", kMarker + U"\n#00111\n#00116:01\n"},
        Case{"CarriageReturnInsideObjectText", kMarker + U"\n#00111:01\r#00211:02\n#00312:03",
             kMarker + U"\n#00111:01\r#00211:02\n#00316:03\n"},
        Case{"TrailingCarriageReturnEndsObjectText", kMarker + U"\n#00111:0102\r\n#00112:03\r",
             kMarker + U"\n#00111:0100\n#00116:0302\n"},
        Case{"TwoTrailingCarriageReturns", kMarker + U"\n#00111:01\r\r", kMarker + U"\n#00111:01\r\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A slot-less line (fewer than two object characters) refines no grid and fails nothing.
INSTANTIATE_TEST_SUITE_P(
    SlotlessLines, PipelineCases,
    testing::Values(
        Case{"KeyLaneOddCharacterStays", kMarker + U"\n#00111:0\n#00112:01\n#00113:0002",
             kMarker + U"\n#00111:\n#00116:0102\n"},
        Case{"ScratchOddCharacterIsDropped", kMarker + U"\n#00116:Z\n#00112:01\n#00113:02",
             kMarker + U"\n#00112:01\n#00116:02\n"},
        Case{"EmptyObjectText", kMarker + U"\n#00111:\n#00112:0102", kMarker + U"\n#00116:0102\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// 100000 zeros give 50000 slots, and 99996 zeros plus "01" give 49999. The grid needs 50000 ×
// 49999 = 2499950000 slots, past 2^31 − 1, so both paths fail and name bar 001.
TEST(Pipeline, ResolutionBeyond32BitsFailsNamingTheBar) {
  const Text input = kMarker + U"\n#00111:" + Text(100000, U'0') + U"\n#00112:" + Text(99996, U'0') + U"01";
  EXPECT_FAILURE_MSG(convMoxter(input), U"bar 001: resolution 2499950000 exceeds 2147483647 slots");
  EXPECT_FAILURE_MSG(stageByStage(input), U"bar 001: resolution 2499950000 exceeds 2147483647 slots");
}

// 1994 characters give 997 slots and 1982 give 991. Being coprime, they need 988027 slots. Lane
// 12's 02 at its slot 990 lands at 990 × 997 = 987030, after 987029 empty slots, and 996 empty
// slots follow it.
TEST(Pipeline, CoprimeRhythmsGiveTheFullGrid) {
  // 997 × 991 slots: the scratch line is written in full, as ASCII and, in a bar that is not ASCII,
  // as code points.
  for (const Text& bar : {Text(U"001"), Text(U"\u00E901")}) {
    const Text input = kMarker + U"\n#" + bar + U"11:01" + Text(2 * 996, U'0') + U"\n#" + bar + U"12:" +
                       Text(2 * 990, U'0') + U"02";
    const Text expectedLine =
        U"#" + bar + U"16:01" + Text(2 * (988027 - 998), U'0') + U"02" + Text(2 * 996, U'0') + U"\n";
    EXPECT_TRUE(convert(input) == kMarker + U"\n" + expectedLine) << toUtf8(bar);
  }
}

// The bar is the character outside the basic plane followed by "00", and the two such characters
// form one object in one slot.
TEST(Pipeline, CharactersOutsideTheBasicPlaneCountOnce) {
  const Text input = kMarker + U"\n#\U0001F6000011:\U0001F600\U0001F601";
  EXPECT_EQ(convert(input), kMarker + U"\n#\U0001F6000016:\U0001F600\U0001F601\n");
}

// Only main-data lines of key channels are key lines, and they are kept verbatim, trailing
// carriage return included. "#WAV16" has no ':' at index 6, so it stays untouched, as do channel
// 01 and the marker. Each side keeps the input order.
TEST(Pipeline, PartitionKeepsMisfitsAmongUntouchedLines) {
  const auto [keys, untouched] =
      partitionKeyLines({kMarker, U"#00111:01", U"#WAV16 x.wav", U"#00101:01", U"#00119:0101\r"});
  EXPECT_EQ(keys, (std::vector<Text>{U"#00111:01", U"#00119:0101\r"}));
  EXPECT_EQ(untouched, (std::vector<Text>{kMarker, U"#WAV16 x.wav", U"#00101:01"}));
}

// The converter's two compares and the list of key channels take the same lines, of code points and
// of bytes alike.
TEST(Pipeline, KeyLaneLinesAreThoseOfTheKeyChannels) {
  // This checks every pair of channel characters below 0x180. The byte form is checked only when
  // both are ASCII, since the line is copied into bytes one character per byte.
  for (char32_t c4 = 0; c4 < 0x180; ++c4)
    for (char32_t c5 = 0; c5 < 0x180; ++c5) {
      const Text line = Text(U"#001") + c4 + c5 + U":01";
      const bool listed = hasChannelIn(line, keyChannels);
      ASSERT_EQ(isKeyLaneLineOf(TextView(line)), listed) << toUtf8(line);
      if (c4 < 0x80 && c5 < 0x80) {
        const std::string bytes(line.begin(), line.end());
        ASSERT_EQ(isKeyLaneLineOf(std::string_view(bytes)), listed) << bytes;
      }
    }
  // A line too short to hold a channel is never a key-lane line.
  EXPECT_FALSE(isKeyLaneLineOf(TextView(U"#0011")));
}

TEST(Pipeline, DivHeaderAndMainSplitsAtTheFirstMarker) {
  // The split falls right before the first marker, and the main part keeps every later marker. A
  // newline is appended to the end of the main part.
  EXPECT_EQ(divHeaderAndMain(U"a\n" + kMarker + U"\nb\n" + kMarker),
            std::make_pair(Text(U"a\n"), kMarker + U"\nb\n" + kMarker + U"\n"));
  // With no marker the whole text, plus a newline, is the header, and the main part is empty.
  EXPECT_EQ(divHeaderAndMain(U"a\nb"), std::make_pair(Text(U"a\nb\n"), Text()));
}

// The streaming converter hands on header and untouched lines as soon as they are fed.
TEST(Pipeline, StreamsUntouchedLinesBeforeTheEnd) {
  // Records every line the converter hands on, in order.
  struct Recorder : LineSink {
    void putLine(TextView line) override { lines.emplace_back(line); }
    std::vector<Text> lines;
  } sink;
  ChartConverter converter(sink);
  converter.feedLine(U"#TITLE t");
  converter.feedLine(kMarker);
  converter.feedLine(U"#00111:01");
  converter.feedLine(U"#00101:01");
  // Before finish, the marked title, the marker and the untouched channel-01 line are already out.
  // The key-lane line is still held.
  EXPECT_EQ(sink.lines, (std::vector<Text>{U"#TITLE t_MOXTER ver", kMarker, U"#00101:01"}));
  converter.finish();
  // finish writes the merged key lanes, here bar 001's lane 11 as channel 16.
  EXPECT_EQ(sink.lines.back(), U"#00116:01");
}

}  // namespace
}  // namespace bms
