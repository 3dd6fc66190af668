// Opening a chart file for reading or writing: the system's open, the refusal of directories, the
// lock table, and the emptying of an output once its lock is held.
#pragma once

#include <string_view>

#include "lock_table.hpp"
#include "platform/platform.hpp"

namespace app {

struct OpenedFile {
  platform::File file;
  LockTable::Lock lock;  // held for regular files only
};

// Raises a FileFailure "openFile"; a refused or failed open leaves the file as it was.
OpenedFile openTextFile(std::u32string_view path, AccessMode mode, LockTable& locks);

}  // namespace app
