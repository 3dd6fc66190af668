// The program name of the report line, from the first word of the command line.
#pragma once

#include <string_view>

namespace app {

// What follows the last slash or backslash of the word; a separator in the first position does not
// count, and an extension stays as typed.
std::u32string_view progNameFromWord(std::u32string_view word);

}  // namespace app
