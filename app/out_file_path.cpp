// The output path rule, with the drive prefixes of Windows paths (which also count on other
// systems, so that one argument names one output everywhere).
#include "out_file_path.hpp"

namespace app {
namespace {

using View = std::u32string_view;

constexpr View kSeparators = U"\\/";
constexpr View kPrefix = U"sara_";
constexpr View kExtension = U"bme";

bool isSeparator(char32_t c) { return c == U'\\' || c == U'/'; }
bool isAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
char32_t asciiUpper(char32_t c) { return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; }

std::size_t skipSeparators(View text, std::size_t pos) {
  while (pos < text.size() && isSeparator(text[pos])) ++pos;
  return pos;
}

// A server name up to the next separator, and the run of separators after it; 0 when no separator
// follows the name, which is then the file name.
std::size_t serverPrefixLength(View text, std::size_t pos) {
  const std::size_t end = text.find_first_of(kSeparators, pos);
  return end == View::npos ? 0 : skipSeparators(text, end);
}

// "C:", and the separators after it.
std::size_t driveLetterLength(View text) {
  if (text.size() < 2 || !isAsciiLetter(text[0]) || text[1] != U':') return 0;
  return skipSeparators(text, 2);
}

bool startsWithTwoSeparators(View text) { return text.size() >= 2 && isSeparator(text[0]) && isSeparator(text[1]); }

// "\\?\UNC\server\" or "\\?\C:\".
std::size_t devicePathLength(View text) {
  if (text.size() < 4 || !startsWithTwoSeparators(text) || text[2] != U'?' || !isSeparator(text[3])) return 0;
  const View rest = text.substr(4);
  if (rest.size() >= 4 && asciiUpper(rest[0]) == U'U' && asciiUpper(rest[1]) == U'N' && asciiUpper(rest[2]) == U'C' &&
      isSeparator(rest[3]))
    return serverPrefixLength(text, 8);
  const std::size_t drive = driveLetterLength(rest);
  return drive == 0 ? 0 : 4 + drive;
}

std::size_t drivePrefixLength(View argument) {
  if (const std::size_t length = driveLetterLength(argument)) return length;
  if (const std::size_t length = devicePathLength(argument)) return length;
  // "\\server\"
  if (startsWithTwoSeparators(argument)) return serverPrefixLength(argument, 2);
  return 0;
}

}  // namespace

std::u32string getOutFilePath_(std::u32string_view argument) {
  const std::size_t lastSeparator = argument.find_last_of(kSeparators);
  const View directory = lastSeparator == View::npos ? View() : argument.substr(0, lastSeparator + 1);

  const View rest = argument.substr(drivePrefixLength(argument));
  const std::size_t nameStart = rest.find_last_of(kSeparators);
  const View name = nameStart == View::npos ? rest : rest.substr(nameStart + 1);

  // "sara_" holds no dot, so the dot that counts is the name's last one.
  const View base = name.substr(0, name.find_last_of(U'.'));

  std::u32string path;
  path.reserve(directory.size() + kPrefix.size() + base.size() + 1 + kExtension.size());
  path.append(directory).append(kPrefix).append(base).append(U".").append(kExtension);
  return path;
}

}  // namespace app
