// Record display: the record syntax, precedence and text escapes.
#include <gtest/gtest.h>

#include "Bmsparser.hpp"

namespace bms {
namespace {

// At precedence 0 and 10 the record is shown bare. From 11 upward it is wrapped in parentheses.
TEST(ShowMainDataField, RecordAndPrecedence) {
  const MainDataField record(U"001", U"11", 4, {{0, U"0Z"}, {3, U"0W"}});
  const Text shown = U"MainDataField {getBar = \"001\", getKId = \"11\", getRhythm = 4, getObjs = [(0,\"0Z\"),(3,\"0W\")]}";
  EXPECT_EQ(showMainDataField(record, 0), shown);
  EXPECT_EQ(showMainDataField(record, 10), shown);
  EXPECT_EQ(showMainDataField(record, 11), U"(" + shown + U")");
}

// A negative rhythm or slot is written as a plain minus sign and digits, with no parentheses
// inside the braces. A one-character object is shown like any other.
TEST(ShowMainDataField, EmptyObjectsNegativeNumbersAndSingleCharacters) {
  EXPECT_EQ(showMainDataField(MainDataField(U"001", U"16", -3, {}), 11),
            U"(MainDataField {getBar = \"001\", getKId = \"16\", getRhythm = -3, getObjs = []})");
  EXPECT_EQ(showMainDataField(MainDataField(U"001", U"16", 4, {{-1, U"0A"}, {4, U"A"}}), 0),
            U"MainDataField {getBar = \"001\", getKId = \"16\", getRhythm = 4, getObjs = [(-1,\"0A\"),(4,\"A\")]}");
}

// Quotes and backslashes are backslash-escaped, and control characters use their names. DEL shows
// as \DEL and every character from 128 up as its decimal code. "\&" is inserted only where the
// next character would change the escape's meaning. For example, \SO then 'H' would read as \SOH,
// and \233 then '0' would read as a longer number, while \SO then 'I' needs nothing.
TEST(ShowMainDataField, QuotedTextEscapes) {
  struct Row {
    Text bar;
    Text shown;
  };
  const Row rows[] = {
      {U"a\"\\", U"\"a\\\"\\\\\""},
      {U"\a\b\t", U"\"\\a\\b\\t\""},
      {U"\n\v\f", U"\"\\n\\v\\f\""},
      {U"\r\x7f ", U"\"\\r\\DEL \""},
      {Text{0, 6, 15}, U"\"\\NUL\\ACK\\SI\""},
      {Text{16, 27, 31}, U"\"\\DLE\\ESC\\US\""},
      {U"\x0eH1", U"\"\\SO\\&H1\""},
      {U"\x0eI1", U"\"\\SOI1\""},
      {U"\u00e901", U"\"\\233\\&01\""},
      {U"\u00e9a1", U"\"\\233a1\""},
      {U"\U0001F600~~", U"\"\\128512~~\""},
      {U"\U0010FFFF", U"\"\\1114111\""},
      // The boundaries of the printable range.
      {Text{31, 32, 126, 127, 128}, U"\"\\US ~\\DEL\\128\""},
      // "\&" only where the next character would extend the escape, the last one of the text included.
      {Text{U'a', 14, U'H'}, U"\"a\\SO\\&H\""},
      {Text{14}, U"\"\\SO\""},
      {Text{14, U'h', 14, U'1'}, U"\"\\SOh\\SO1\""},
      {U"a\u00800", U"\"a\\128\\&0\""},
      {U"\u00E99", U"\"\\233\\&9\""},
      {U"\u00E9/\u00E9:", U"\"\\233/\\233:\""},
      {Text{0, U'1', 127, U'1'}, U"\"\\NUL1\\DEL1\""},
  };
  for (const Row& row : rows) {
    // Each row varies only the bar, with rhythm 0 and no objects, so only the bar's escaping
    // differs.
    const Text shown = showMainDataField(MainDataField(row.bar, U"11", 0, {}), 0);
    EXPECT_EQ(shown, U"MainDataField {getBar = " + row.shown + U", getKId = \"11\", getRhythm = 0, getObjs = []}")
        << toUtf8(row.shown);
  }
}

// Codes 7 to 13 use the one-letter forms \a \b \t \n \v \f \r. Every other code below 32 uses its
// name.
TEST(ShowMainDataField, EveryControlCharacterByName) {
  Text controls;
  for (char32_t c = 0; c < 32; ++c) controls += c;
  EXPECT_EQ(toUtf8(showMainDataField(MainDataField(controls, U"11", 0, {}), 0)),
            "MainDataField {getBar = \""
            "\\NUL\\SOH\\STX\\ETX\\EOT\\ENQ\\ACK\\a\\b\\t\\n\\v\\f\\r\\SO\\SI"
            "\\DLE\\DC1\\DC2\\DC3\\DC4\\NAK\\SYN\\ETB\\CAN\\EM\\SUB\\ESC\\FS\\GS\\RS\\US\""
            ", getKId = \"11\", getRhythm = 0, getObjs = []}");
}

// A list is shown in brackets with bare commas, and each element at precedence 0, so no element is
// parenthesized.
TEST(ShowMainDataFieldList, Lists) {
  EXPECT_EQ(showMainDataFieldList({}), U"[]");
  const MainDataField a(U"001", U"11", 1, {{0, U"01"}});
  const MainDataField b(U"002", U"12", 0, {});
  Text expected = U"[";
  expected += showMainDataField(a, 0);
  expected += U",";
  expected += showMainDataField(b, 0);
  expected += U"]";
  EXPECT_EQ(showMainDataFieldList({a, b}), expected);
}

// The constructor takes genre, title, artist, BPM, play level, rank, total, then the sound
// definitions, in that order.
TEST(HeaderModel, FieldsInConstructorOrder) {
  const HeaderField header(U"g", U"t", U"a", U"b", U"p", U"r", U"o", {WavDef(U"01", U"a.wav")});
  EXPECT_EQ(header.getGenre() + header.getTitle() + header.getArtist() + header.getBpm() + header.getPlayLevel() +
                header.getRank() + header.getTotal(),
            U"gtabpro");
  ASSERT_EQ(header.getWavDefSet().size(), 1u);
  EXPECT_EQ(header.getWavDefSet()[0].getWavId(), U"01");
  EXPECT_EQ(header.getWavDefSet()[0].getWavFileName(), U"a.wav");
}

}  // namespace
}  // namespace bms
