// The code page of a POSIX locale: its character set name (as nl_langinfo(CODESET) gives it)
// mapped to the code page number that reads and writes the same bytes as the same characters.
#pragma once

#include <cstdint>
#include <string_view>

namespace enc {

// UTF-8 gives 65001; a character set whose byte mapping is one of the single-byte tables gives
// that code page; every other character set (ASCII, ISO 8859-n, EUC-JP, Shift_JIS, ...) gives
// kOneBytePerCharCodePage, so that its bytes pass through unchanged. Letter case, "-" and "_"
// are ignored in the name.
std::uint32_t codePageForCharset(std::string_view codeset);

}  // namespace enc
