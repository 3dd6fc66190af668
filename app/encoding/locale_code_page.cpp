// Locale character set name → code page number.
#include "locale_code_page.hpp"

#include "code_page.hpp"

namespace enc {
namespace {

struct CharsetName {
  std::string_view name;
  std::uint32_t codePage;
};

// The names are the C library's character map names (and their CP/WINDOWS aliases) whose byte
// mapping was compared with our tables byte by byte and found identical. Near misses stay out,
// because a wrong table would turn a byte into the wrong character or refuse a valid file:
// - ISO-8859-1 is not 1252 (80-9F are control characters there), and one byte per character
//   already reads and writes it exactly; the other ISO-8859-n differ from the Windows pages too.
// - TIS-620 leaves 80, 85, 91-97 and A0 without a character, where 874 has characters;
//   ISO-8859-11 has control characters in 80-9F.
// - The C library's IBM875 differs from the 875 table in 6A, 74, DC, DD, E1, EC, ED, FC and FD,
//   and its IBM1026 from the 1026 table in 9D and BC.
constexpr CharsetName kCharsets[] = {
    {"UTF-8", kUtf8CodePage}, {"IBM037", 37},         {"CP037", 37},    {"IBM437", 437},
    {"CP437", 437},           {"IBM500", 500},        {"CP500", 500},   {"CP737", 737},
    {"CP775", 775},           {"IBM850", 850},        {"CP850", 850},   {"IBM852", 852},
    {"CP852", 852},           {"IBM855", 855},        {"CP855", 855},   {"IBM857", 857},
    {"CP857", 857},           {"IBM860", 860},        {"CP860", 860},   {"IBM861", 861},
    {"CP861", 861},           {"IBM862", 862},        {"CP862", 862},   {"IBM863", 863},
    {"CP863", 863},           {"IBM864", 864},        {"CP864", 864},   {"IBM865", 865},
    {"CP865", 865},           {"IBM866", 866},        {"CP866", 866},   {"IBM869", 869},
    {"CP869", 869},           {"IBM874", 874},        {"CP874", 874},   {"WINDOWS-874", 874},
    {"CP1250", 1250},         {"WINDOWS-1250", 1250}, {"CP1251", 1251}, {"WINDOWS-1251", 1251},
    {"CP1252", 1252},         {"WINDOWS-1252", 1252}, {"CP1253", 1253}, {"WINDOWS-1253", 1253},
    {"CP1254", 1254},         {"WINDOWS-1254", 1254}, {"CP1255", 1255}, {"WINDOWS-1255", 1255},
    {"CP1256", 1256},         {"WINDOWS-1256", 1256}, {"CP1257", 1257}, {"WINDOWS-1257", 1257},
    {"CP1258", 1258},         {"WINDOWS-1258", 1258},
};

constexpr bool isSeparator(char c) { return c == '-' || c == '_'; }
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal but for letter case and separators: "utf8", "UTF-8" and "Utf_8" name one character set.
constexpr bool sameCharset(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (true) {
    while (i < a.size() && isSeparator(a[i])) ++i;
    while (j < b.size() && isSeparator(b[j])) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (lower(a[i++]) != lower(b[j++])) return false;
  }
}

}  // namespace

std::uint32_t codePageForCharset(std::string_view codeset) {
  for (const CharsetName& charset : kCharsets) {
    if (sameCharset(codeset, charset.name)) return charset.codePage;
  }
  return kOneBytePerCharCodePage;
}

}  // namespace enc
