// Byte strings of a POSIX system (arguments, paths, C library texts) as code points and back.
// Any byte string survives the round trip, so a path returns to the system exactly as it came.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Well-formed UTF-8 becomes its code points; each byte of an ill-formed sequence becomes the lone
// surrogate U+DC00 + byte (U+DC80 to U+DCFF), which no well-formed UTF-8 can produce.
std::u32string decodeSystemBytes(std::string_view bytes);

// The inverse of decodeSystemBytes: the only way a path goes back to the system.
std::string encodeSystemBytes(std::u32string_view text);

}  // namespace platform
