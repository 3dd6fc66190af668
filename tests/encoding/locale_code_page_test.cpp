// Locale character set names to code page numbers.
#include "locale_code_page.hpp"

#include <gtest/gtest.h>

#include "code_page.hpp"

namespace enc {
namespace {

TEST(LocaleCodePage, MapsCharacterSetNames) {
  struct Row {
    std::string_view codeset;
    std::uint32_t codePage;
  };
  const Row rows[] = {
      {"UTF-8", kUtf8CodePage},  // C.UTF-8, en_US.UTF-8
      {"utf8", kUtf8CodePage},
      {"Utf_8", kUtf8CodePage},
      {"ANSI_X3.4-1968", kOneBytePerCharCodePage},  // the C locale
      {"CP1252", 1252},
      {"cp1251", 1251},
      {"WINDOWS-1250", 1250},
      {"CP1258", 1258},
      {"IBM437", 437},
      {"CP437", 437},
      {"CP737", 737},
      {"IBM866", 866},
      {"IBM874", 874},
      {"IBM037", 37},
      {"ISO-8859-1", kOneBytePerCharCodePage},  // differs from 1252 in 80-9F
      {"ISO-8859-15", kOneBytePerCharCodePage},
      {"TIS-620", kOneBytePerCharCodePage},  // lacks some characters of 874
      {"IBM875", kOneBytePerCharCodePage},   // the C library's map differs from the 875 table
      {"IBM1026", kOneBytePerCharCodePage},
      {"EUC-JP", kOneBytePerCharCodePage},
      {"SHIFT_JIS", kOneBytePerCharCodePage},
      {"GB18030", kOneBytePerCharCodePage},
      {"KOI8-R", kOneBytePerCharCodePage},
      {"UTF-16", kOneBytePerCharCodePage},
      {"CP125", kOneBytePerCharCodePage},
      {"CP12520", kOneBytePerCharCodePage},
      {"", kOneBytePerCharCodePage},
  };
  for (const Row& row : rows)
    EXPECT_EQ(codePageForCharset(row.codeset), row.codePage) << row.codeset;
}

}  // namespace
}  // namespace enc
