// Display of records: the record syntax with quoted, escaped texts.
#include "main_data_field.hpp"

#include <array>
#include <cassert>

namespace bms {

// A one-character text stores the missing-second marker, so size() reports 1 and text() gives back
// just that character.
ObjId::ObjId(TextView text) {
  assert(text.size() == 1 || text.size() == 2);
  first_ = text[0];
  second_ = text.size() == 2 ? text[1] : kNone;
}

namespace {

// Escape names indexed by code point 0 to 31; appendQuoted writes a backslash and the name for
// each character below 32.
constexpr std::array<const char*, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",  "n",   "v",   "f",  "r",  "SO",  "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

void appendAscii(Text& out, const char* ascii) {
  while (*ascii) out += static_cast<char32_t>(*ascii++);
}

void appendInt(Text& out, std::int64_t value) {
  appendAscii(out, std::to_string(value).c_str());
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A text between double quotes; an escape that a following character could extend is closed with "\&".
void appendQuoted(Text& out, TextView text) {
  out += U'"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const bool nextIsDigit = i + 1 < text.size() && isDigit(text[i + 1]);
    if (c == U'"') {
      out += U"\\\"";
    } else if (c == U'\\') {
      out += U"\\\\";
    } else if (c >= 32 && c <= 126) {
      out += c;
    } else if (c < 32) {
      out += U'\\';
      appendAscii(out, kControlNames[c]);
      // "\SO" followed by "H" would read back as "\SOH", so "\&" separates them: code points 14
      // and 'H' come out as \SO\&H.
      if (c == 14 && i + 1 < text.size() && text[i + 1] == U'H') out += U"\\&";
    } else if (c == 127) {
      out += U"\\DEL";
    } else {
      out += U'\\';
      // Code points above 126 other than 127 are written as a decimal number after a backslash; a
      // following digit would join that number, so "\&" closes it: U+00E9 then "1" gives \233\&1.
      appendInt(out, c);
      if (nextIsDigit) out += U"\\&";
    }
  }
  out += U'"';
}

void appendRecord(Text& out, const MainDataField& record, int precedence) {
  // Only the whole record is wrapped; showMainDataFieldList passes 0, so list elements are never
  // parenthesized.
  const bool parens = precedence >= 11;
  if (parens) out += U'(';
  out += U"MainDataField {getBar = ";
  appendQuoted(out, record.getBar());
  out += U", getKId = ";
  appendQuoted(out, record.getKId());
  out += U", getRhythm = ";
  appendInt(out, record.getRhythm());
  out += U", getObjs = [";
  bool first = true;
  // Each object prints as (slot,"text") in list order, separated by commas without spaces.
  for (const SlotObj& o : record.getObjs()) {
    if (!first) out += U',';
    first = false;
    out += U'(';
    appendInt(out, o.slot);
    out += U',';
    appendQuoted(out, o.obj.text());
    out += U')';
  }
  out += U"]}";
  if (parens) out += U')';
}

}  // namespace

Text showMainDataField(const MainDataField& record, int precedence) {
  Text out;
  appendRecord(out, record, precedence);
  return out;
}

Text showMainDataFieldList(const std::vector<MainDataField>& records) {
  Text out = U"[";
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) out += U',';
    appendRecord(out, records[i], 0);
  }
  out += U']';
  return out;
}

}  // namespace bms
