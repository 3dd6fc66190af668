// The output path of any argument: it always ends in ".bme", its file part always begins with
// "sara_", and it keeps the argument's directory part.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "out_file_path.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u32string argument = fuzz::looseText({data, size});
  const std::u32string path = app::getOutFilePath_(argument);

  constexpr std::u32string_view kSeparators = U"\\/";
  const std::size_t fileStart = path.find_last_of(kSeparators) + 1;  // 0 without a separator
  FUZZ_CHECK(path.ends_with(U".bme"));
  FUZZ_CHECK(std::u32string_view(path).substr(fileStart).starts_with(U"sara_"));

  const std::size_t argumentFileStart = argument.find_last_of(kSeparators) + 1;
  FUZZ_CHECK(fileStart == argumentFileStart && path.compare(0, fileStart, argument, 0, fileStart) == 0);
  return 0;
}
