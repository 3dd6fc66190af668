// File failure messages and the kinds of error numbers.
#include "file_failure.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "expect_failure.hpp"

namespace app {
namespace {

// The message joins the file name, the operation's text, the kind and, in parentheses, the detail,
// with ": " between the first three. With an empty name and an empty detail every separator stays,
// giving ": openFile: k ()". The operation constant kGetContents is written as "hGetContents".
TEST(FileFailureTest, JoinsNameOperationKindAndDetail) {
  EXPECT_FAILURE_MSG(throw FileFailure(U"x.bms", kGetContents, U"invalid argument", U"invalid byte sequence"),
                     U"x.bms: hGetContents: invalid argument (invalid byte sequence)");
  EXPECT_FAILURE_MSG(throw FileFailure(U"", kOpenFile, U"k", U""), U": openFile: k ()");
  const FileFailure failure(U"d\\sara_x.bme", kCommitBuffer, U"invalid argument", U"invalid character");
  EXPECT_EQ(failure.fileName(), U"d\\sara_x.bme");
  // The accessors return the separate parts, not the joined message. kCommitBuffer is stored as
  // its text, "commitBuffer".
  EXPECT_EQ(failure.operation(), U"commitBuffer");
  EXPECT_EQ(failure.kind(), U"invalid argument");
  EXPECT_EQ(failure.detail(), U"invalid character");
}

// systemFailure finds the kind for the error number through errorKind and takes the platform's own
// text for that number as the detail. The expected strings therefore ask platform::getErrorText
// instead of fixing that wording. For example, ENOSPC with kClose becomes "o: hClose: resource
// exhausted (…)".
TEST(FileFailureTest, SystemFailureTakesTheKindAndTheLibraryText) {
  EXPECT_FAILURE_MSG(throw systemFailure(U"x.bms", kOpenFile, ENOENT),
                     U"x.bms: openFile: does not exist (" + platform::getErrorText(ENOENT) + U")");
  EXPECT_FAILURE_MSG(throw systemFailure(U"o", kClose, ENOSPC),
                     U"o: hClose: resource exhausted (" + platform::getErrorText(ENOSPC) + U")");
}

// Many numbers share one kind. EFBIG and EROFS count as "permission denied", and ERANGE counts as
// "unsupported operation". A number in no group, including 0, -1, 100000, EFAULT and ETXTBSY,
// falls back to "failed".
TEST(ErrorKindTest, GroupsTheErrorNumbers) {
  struct Case {
    int error;
    std::u32string_view kind;
  };
  const Case cases[] = {
      {EPERM, U"permission denied"},      {EACCES, U"permission denied"},
      {EFBIG, U"permission denied"},      {EROFS, U"permission denied"},
      {ENOENT, U"does not exist"},        {ESRCH, U"does not exist"},
      {ENXIO, U"does not exist"},         {ECHILD, U"does not exist"},
      {EEXIST, U"already exists"},        {EBUSY, U"resource busy"},
      {EDEADLK, U"resource busy"},        {E2BIG, U"resource exhausted"},
      {EAGAIN, U"resource exhausted"},    {ENOMEM, U"resource exhausted"},
      {ENFILE, U"resource exhausted"},    {EMFILE, U"resource exhausted"},
      {ENOSPC, U"resource exhausted"},    {EMLINK, U"resource exhausted"},
      {ENOLCK, U"resource exhausted"},    {ENOEXEC, U"invalid argument"},
      {EBADF, U"invalid argument"},       {EINVAL, U"invalid argument"},
      {EDOM, U"invalid argument"},        {ENAMETOOLONG, U"invalid argument"},
      {EILSEQ, U"invalid argument"},      {ENOTDIR, U"inappropriate type"},
      {EISDIR, U"inappropriate type"},    {EIO, U"hardware fault"},
      {EINTR, U"interrupted"},            {ENOTTY, U"illegal operation"},
      {EPIPE, U"resource vanished"},      {EXDEV, U"unsupported operation"},
      {ENODEV, U"unsupported operation"}, {ESPIPE, U"unsupported operation"},
      {ERANGE, U"unsupported operation"}, {ENOSYS, U"unsupported operation"},
      {ENOTEMPTY, U"unsatisified constraints"},
      {0, U"failed"},                     {EFAULT, U"failed"},
      {ETXTBSY, U"failed"},               {-1, U"failed"},
      {100000, U"failed"},
  };
  for (const Case& c : cases) {
    // The error number is put into the trace so that a failing case in the loop can be told apart
    // from the others.
    SCOPED_TRACE(c.error);
    EXPECT_EQ(bms::toUtf8(errorKind(c.error)), bms::toUtf8(c.kind));
  }
}

}  // namespace
}  // namespace app
