// The failure of a file operation: file name, operation, kind and detail, as one message.
#pragma once

#include <string>
#include <string_view>

#include "failure.hpp"
#include "platform/platform.hpp"

namespace app {

// The operations a file failure names.
inline constexpr std::u32string_view kOpenFile = U"openFile";
inline constexpr std::u32string_view kGetContents = U"hGetContents";
inline constexpr std::u32string_view kCommitBuffer = U"commitBuffer";
inline constexpr std::u32string_view kClose = U"hClose";

class FileFailure : public bms::Failure {
 public:
  // The message: file name, ": ", operation, ": ", kind, " (", detail, ")".
  FileFailure(std::u32string_view fileName, std::u32string_view operation, std::u32string_view kind,
              std::u32string_view detail);

  const std::u32string& fileName() const { return fileName_; }
  const std::u32string& operation() const { return operation_; }
  const std::u32string& kind() const { return kind_; }
  const std::u32string& detail() const { return detail_; }

 private:
  std::u32string fileName_;
  std::u32string operation_;
  std::u32string kind_;
  std::u32string detail_;
};

// The kind of an error number; 0 and numbers without a kind of their own are "failed".
std::u32string_view errorKind(platform::ErrorNumber error);

// The failure of an operation that the system refused with an error number: its kind, and the C
// library's text as the detail.
FileFailure systemFailure(std::u32string_view fileName, std::u32string_view operation, platform::ErrorNumber error);

}  // namespace app
