// The output path of any argument: it always ends in ".bme", its file part always begins with
// "sara_", and it keeps the argument's directory part. Without a drive letter, the file part is
// made from the argument's last component whenever that is not empty: no prefix swallows it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "out_file_path.hpp"

namespace {

bool isSeparator(char32_t c) { return c == U'\\' || c == U'/'; }

// "C:" at the start, or behind "\\?\".
bool hasDriveLetter(std::u32string_view argument) {
  const auto driveAt = [argument](std::size_t at) {
    if (argument.size() < at + 2 || argument[at + 1] != U':') return false;
    const char32_t letter = argument[at];
    return (letter >= U'A' && letter <= U'Z') || (letter >= U'a' && letter <= U'z');
  };
  return driveAt(0) || (argument.size() >= 4 && isSeparator(argument[0]) && isSeparator(argument[1]) &&
                        argument[2] == U'?' && isSeparator(argument[3]) && driveAt(4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u32string argument = fuzz::looseText({data, size});
  const std::u32string path = app::getOutFilePath_(argument);

  constexpr std::u32string_view kSeparators = U"\\/";
  const std::size_t fileStart = path.find_last_of(kSeparators) + 1;  // 0 without a separator
  FUZZ_CHECK(path.ends_with(U".bme"));
  FUZZ_CHECK(std::u32string_view(path).substr(fileStart).starts_with(U"sara_"));

  const std::size_t argumentFileStart = argument.find_last_of(kSeparators) + 1;
  FUZZ_CHECK(fileStart == argumentFileStart && path.compare(0, fileStart, argument, 0, fileStart) == 0);

  // "sara_", the last component up to its last dot, ".bme".
  const std::u32string_view component = std::u32string_view(argument).substr(argumentFileStart);
  if (!component.empty() && !hasDriveLetter(argument)) {
    const std::u32string_view base = component.substr(0, component.find_last_of(U'.'));
    FUZZ_CHECK(std::u32string_view(path).substr(fileStart) == U"sara_" + std::u32string(base) + U".bme");
  }
  return 0;
}
