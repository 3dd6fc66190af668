// The run's lock table: a file is open for reading any number of times or for writing once, never
// both, within this process. Other processes are not excluded.
#pragma once

#include <map>
#include <optional>

#include "platform/platform.hpp"

namespace app {

enum class AccessMode { reading, writing };

class LockTable {
 public:
  // A held entry of the table; dropping it (or release()) gives the entry back.
  class Lock {
   public:
    Lock() = default;
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&& other) noexcept;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { release(); }

    bool isHeld() const { return table_ != nullptr; }
    void release();

   private:
    friend class LockTable;
    Lock(LockTable& table, const platform::FileIdentity& identity, AccessMode mode)
        : table_(&table), identity_(identity), mode_(mode) {}

    LockTable* table_ = nullptr;
    platform::FileIdentity identity_;
    AccessMode mode_ = AccessMode::reading;
  };

  LockTable() = default;
  LockTable(const LockTable&) = delete;
  LockTable& operator=(const LockTable&) = delete;

  // A reader is refused while the file has a writer; a writer while it has any entry.
  std::optional<Lock> acquire(const platform::FileIdentity& identity, AccessMode mode);

  bool isEmpty() const { return entries_.empty(); }

 private:
  static constexpr int kWriter = -1;
  void drop(const platform::FileIdentity& identity, AccessMode mode);

  std::map<platform::FileIdentity, int> entries_;  // a count of readers, or kWriter
};

}  // namespace app
