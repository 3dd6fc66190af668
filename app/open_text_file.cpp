// Opening a chart file, in the order that keeps a refused output untouched.
#include "open_text_file.hpp"

#include <optional>
#include <utility>

#include "file_failure.hpp"

namespace app {

OpenedFile openTextFile(std::u32string_view path, AccessMode mode, LockTable& locks) {
  platform::OpenResult opened =
      mode == AccessMode::reading ? platform::openForReading(path) : platform::openForWriting(path);
  if (opened.error != 0) throw systemFailure(path, kOpenFile, opened.error);

  platform::FileStatus status;
  if (const platform::ErrorNumber error = platform::getFileStatus(opened.file, status))
    throw systemFailure(path, kOpenFile, error);
  // Where the system opens a directory for reading, it is refused here; the throw closes it.
  if (status.kind == platform::FileKind::directory)
    throw FileFailure(path, kOpenFile, U"inappropriate type", U"is a directory");

  OpenedFile result{std::move(opened.file), {}};
  // Devices and pipes take no entry and are never cut.
  if (status.kind != platform::FileKind::regular) return result;
  std::optional<LockTable::Lock> lock = locks.acquire(status.identity, mode);
  if (!lock) throw FileFailure(path, kOpenFile, U"resource busy", U"file is locked");
  result.lock = std::move(*lock);
  // Only now, with the lock held, may an existing output lose its content. A file that is empty
  // already is left alone: on ext4, cutting a file to length 0 makes its close start writing it back
  // at once (so that a file replaced this way is not found empty after a crash), which slows the
  // close of every new output.
  if (mode == AccessMode::writing && status.size > 0)
    if (const platform::ErrorNumber error = platform::truncateToZero(result.file))
      throw systemFailure(path, kOpenFile, error);
  return result;
}

}  // namespace app
