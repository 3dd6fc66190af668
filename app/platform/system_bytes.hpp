// Byte strings of a POSIX system (arguments, paths, C library texts) as code points and back, in
// the run's text encoding. Any byte string survives the round trip, so a path returns to the system
// exactly as it came.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text_encoding.hpp"

namespace platform {

// The characters of the bytes in the encoding. A byte that does not begin a character which the
// encoding decodes and writes back as the same bytes becomes the lone surrogate U+DC00 + byte, an
// escape, which no decoder produces.
std::u32string decodeSystemBytes(std::string_view bytes, const enc::TextEncoding& encoding);

// The inverse of decodeSystemBytes in the same encoding: the only way a path goes back to the system.
std::string encodeSystemBytes(std::u32string_view text, const enc::TextEncoding& encoding);

// Whether the encoding can be the system's text for file names: the kernel reads "/" as the byte 2F,
// so "/" and the portable file name characters (letters, digits, ".", "_", "-") must be their ASCII
// bytes. The EBCDIC code pages are not.
bool canNameFiles(const enc::TextEncoding& encoding);

// The byte that an escape stands for; none for every other character.
std::optional<std::uint8_t> escapedByte(char32_t c);

}  // namespace platform
