// The program name rule, shared by every platform's command line.
#include "program_name.hpp"

namespace app {

std::u32string_view progNameFromWord(std::u32string_view word) {
  if (word.size() < 2) return word;
  const std::size_t last = word.find_last_of(U"\\/");
  return last == 0 || last == std::u32string_view::npos ? word : word.substr(last + 1);
}

}  // namespace app
