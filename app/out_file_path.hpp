// The output path of a chart file: "sara_" and the file name with the extension "bme", in the
// argument's directory.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The directory part ends at the argument's last backslash or slash; the file name is what follows
// the drive prefix and the last separator. Depends on nothing but the argument; never fails.
std::u32string getOutFilePath_(std::u32string_view argument);

}  // namespace app
