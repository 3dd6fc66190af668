// File failure messages and the kinds of the C library's error numbers.
#include "file_failure.hpp"

#include <array>
#include <cerrno>

namespace app {
namespace {

// The 7 reserved units are ": " twice (4), " (" (2) and ")" (1). For example, "a: openFile: does
// not exist (d)".
std::u32string composeMessage(std::u32string_view fileName, std::u32string_view operation,
                              std::u32string_view kind, std::u32string_view detail) {
  std::u32string message;
  message.reserve(fileName.size() + operation.size() + kind.size() + detail.size() + 7);
  message.append(fileName).append(U": ").append(operation).append(U": ").append(kind);
  message.append(U" (").append(detail).append(U")");
  return message;
}

// One row of the error-number table: an error number and its kind text.
struct KindOfError {
  int error;
  std::u32string_view kind;
};

// The shared kinds let several error numbers produce one identical text.
constexpr std::u32string_view kPermissionDenied = U"permission denied";
constexpr std::u32string_view kDoesNotExist = U"does not exist";
constexpr std::u32string_view kResourceBusy = U"resource busy";
constexpr std::u32string_view kResourceExhausted = U"resource exhausted";
constexpr std::u32string_view kInvalidArgument = U"invalid argument";
constexpr std::u32string_view kInappropriateType = U"inappropriate type";
constexpr std::u32string_view kUnsupportedOperation = U"unsupported operation";

// Scanned in order and the first match wins. Numbers absent from the table fall to "failed".
constexpr std::array kKinds = {
    KindOfError{EPERM, kPermissionDenied},
    KindOfError{EACCES, kPermissionDenied},
    KindOfError{EFBIG, kPermissionDenied},
    KindOfError{EROFS, kPermissionDenied},
    KindOfError{ENOENT, kDoesNotExist},
    KindOfError{ESRCH, kDoesNotExist},
    KindOfError{ENXIO, kDoesNotExist},
    KindOfError{ECHILD, kDoesNotExist},
    KindOfError{EEXIST, U"already exists"},
    KindOfError{EBUSY, kResourceBusy},
    KindOfError{EDEADLK, kResourceBusy},
    KindOfError{E2BIG, kResourceExhausted},
    KindOfError{EAGAIN, kResourceExhausted},
    KindOfError{ENOMEM, kResourceExhausted},
    KindOfError{ENFILE, kResourceExhausted},
    KindOfError{EMFILE, kResourceExhausted},
    KindOfError{ENOSPC, kResourceExhausted},
    KindOfError{EMLINK, kResourceExhausted},
    KindOfError{ENOLCK, kResourceExhausted},
    KindOfError{ENOEXEC, kInvalidArgument},
    KindOfError{EBADF, kInvalidArgument},
    KindOfError{EINVAL, kInvalidArgument},
    KindOfError{EDOM, kInvalidArgument},
    KindOfError{ENAMETOOLONG, kInvalidArgument},
    KindOfError{EILSEQ, kInvalidArgument},
    KindOfError{ENOTDIR, kInappropriateType},
    KindOfError{EISDIR, kInappropriateType},
    KindOfError{EIO, U"hardware fault"},
    KindOfError{EINTR, U"interrupted"},
    KindOfError{ENOTTY, U"illegal operation"},
    KindOfError{EPIPE, U"resource vanished"},
    KindOfError{EXDEV, kUnsupportedOperation},
    KindOfError{ENODEV, kUnsupportedOperation},
    KindOfError{ESPIPE, kUnsupportedOperation},
    KindOfError{ERANGE, kUnsupportedOperation},
    KindOfError{ENOSYS, kUnsupportedOperation},
    KindOfError{ENOTEMPTY, U"unsatisified constraints"},
};

}  // namespace

// The base gets the composed message. Each part is also kept as its own string, so a handler can
// read the parts separately from the message.
FileFailure::FileFailure(std::u32string_view fileName, std::u32string_view operation, std::u32string_view kind,
                         std::u32string_view detail)
    : bms::Failure(composeMessage(fileName, operation, kind, detail)),
      fileName_(fileName),
      operation_(operation),
      kind_(kind),
      detail_(detail) {}

// Zero never matches an entry, so it always yields "failed".
std::u32string_view errorKind(platform::ErrorNumber error) {
  // A linear scan: this runs once, for the failure that ends the run.
  for (const KindOfError& entry : kKinds)
    if (entry.error == error && error != 0) return entry.kind;
  return U"failed";
}

// The failure is returned by value for the caller to throw. Its kind comes from the table, and its
// detail comes from platform::getErrorText for the same number.
FileFailure systemFailure(std::u32string_view fileName, std::u32string_view operation, platform::ErrorNumber error) {
  return FileFailure(fileName, operation, errorKind(error), platform::getErrorText(error));
}

}  // namespace app
