// The output path of an argument: directory part, drive prefixes, file name and extension.
#include "out_file_path.hpp"

#include <gtest/gtest.h>

#include "text.hpp"

namespace app {
namespace {

struct PathCase {
  std::u32string_view argument;
  std::u32string_view expected;
};

void expectPaths(std::initializer_list<PathCase> cases) {
  for (const PathCase& c : cases) {
    SCOPED_TRACE(bms::toUtf8(c.argument));
    EXPECT_EQ(bms::toUtf8(getOutFilePath_(c.argument)), bms::toUtf8(c.expected));
  }
}

TEST(OutFilePathTest, NamesTheFileAfterItsLastDot) {
  expectPaths({
      {U"x.bms", U"sara_x.bme"},
      {U"x", U"sara_x.bme"},
      {U"a.b.bms", U"sara_a.b.bme"},
      {U".bms", U"sara_.bme"},
      {U"x.", U"sara_x.bme"},
      {U"X.BMS", U"sara_X.bme"},
      {U"x.bms.", U"sara_x.bms.bme"},
      {U"", U"sara_.bme"},
      {U"*?.bms", U"sara_*?.bme"},
      {U"\u65E5\u672C.bms", U"sara_\u65E5\u672C.bme"},
      {U"\xDCFF.bms", U"sara_\xDCFF.bme"},  // a stray byte of a POSIX name
  });
}

TEST(OutFilePathTest, KeepsTheDirectoryUpToTheLastBackslashOrSlash) {
  expectPaths({
      {U"C:\\d\\x.bms", U"C:\\d\\sara_x.bme"},
      {U"d.v\\x", U"d.v\\sara_x.bme"},
      {U"d/x.bms", U"d/sara_x.bme"},
      {U"C:\\d/x.bms", U"C:\\d/sara_x.bme"},
      {U"d/e\\x.bms", U"d/e\\sara_x.bme"},
      {U"d\\e/x.bms", U"d\\e/sara_x.bme"},
      {U"/abs/dir/x.bms", U"/abs/dir/sara_x.bme"},
      {U"./x.bms", U"./sara_x.bme"},
      {U"../x.bms", U"../sara_x.bme"},
      {U"d.e/x", U"d.e/sara_x.bme"},
      {U"d/.x.y", U"d/sara_.x.bme"},
      {U"d/", U"d/sara_.bme"},
  });
}

TEST(OutFilePathTest, TakesTheFileNameBehindTheDrivePrefix) {
  expectPaths({
      // a letter, a colon and the separators after it
      {U"C:x.bms", U"sara_x.bme"},
      {U"c:x", U"sara_x.bme"},
      {U"C:", U"sara_.bme"},
      {U"C:\\x.bms", U"C:\\sara_x.bme"},
      {U"c:/x.bms", U"c:/sara_x.bme"},
      {U"C:\\\\/x.bms", U"C:\\\\/sara_x.bme"},
      {U"A:x", U"sara_x.bme"},  // the first and last letters of either case
      {U"Z:x", U"sara_x.bme"},
      {U"a:x", U"sara_x.bme"},
      {U"z:x", U"sara_x.bme"},
      {U"@:x", U"sara_@:x.bme"},  // and the characters beside them
      {U"[:x", U"sara_[:x.bme"},
      {U"`:x", U"sara_`:x.bme"},
      {U"{:x", U"sara_{:x.bme"},
      {U"1:x.bms", U"sara_1:x.bme"},            // only an ASCII letter makes a drive
      {U"\u00E9:x.bms", U"sara_\u00E9:x.bme"},  // so does no other letter
      {U"CC:x.bms", U"sara_CC:x.bme"},
      // two separators, "?", a separator, then "UNC" and a server, or a drive
      {U"\\\\?\\C:\\d\\x.bms", U"\\\\?\\C:\\d\\sara_x.bme"},
      {U"\\\\?\\C:x.bms", U"\\\\?\\sara_x.bme"},
      {U"\\\\?\\UNC\\srv\\share\\x.bms", U"\\\\?\\UNC\\srv\\share\\sara_x.bme"},
      {U"\\\\?\\UNCx.bms", U"\\\\?\\sara_UNCx.bme"},
      // ... where a separator follows the server; otherwise "\\?\" is a server of the next form
      {U"\\\\?\\UNC\\srv", U"\\\\?\\UNC\\sara_srv.bme"},
      {U"//?/unc/srv", U"//?/unc/sara_srv.bme"},
      // two separators, a server and the separators after it
      {U"\\\\srv\\share\\d\\x.bms", U"\\\\srv\\share\\d\\sara_x.bme"},
      {U"//srv/x.bms", U"//srv/sara_x.bme"},
      {U"\\\\srv\\", U"\\\\srv\\sara_.bme"},
      // none: no separator follows the name behind the two separators
      {U"\\\\srv", U"\\\\sara_srv.bme"},
      {U"//a.bms", U"//sara_a.bme"},
      {U"\\x.bms", U"\\sara_x.bme"},
  });
}

}  // namespace
}  // namespace app
