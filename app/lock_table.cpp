// The run's lock table, keyed by file identity.
#include "lock_table.hpp"

namespace app {

LockTable::Lock::Lock(Lock&& other) noexcept
    : table_(other.table_), identity_(other.identity_), mode_(other.mode_) {
  // Nulling the source keeps its destructor from dropping the same entry a second time.
  other.table_ = nullptr;
}

LockTable::Lock& LockTable::Lock::operator=(Lock&& other) noexcept {
  if (this != &other) {
    // This lock's own entry is given back before it takes over the other's.
    release();
    table_ = other.table_;
    identity_ = other.identity_;
    mode_ = other.mode_;
    other.table_ = nullptr;
  }
  return *this;
}

void LockTable::Lock::release() {
  if (table_ == nullptr) return;
  table_->drop(identity_, mode_);
  table_ = nullptr;
}

std::optional<LockTable::Lock> LockTable::acquire(const platform::FileIdentity& identity, AccessMode mode) {
  // A new identity gets kWriter for a writer or a count of 1 for a reader; an existing entry stays
  // as it was, and added is false.
  const auto [entry, added] = entries_.try_emplace(identity, mode == AccessMode::writing ? kWriter : 1);
  if (!added) {
    // Say the file has two readers (count 2): a writer is refused, and a third reader makes the
    // count 3.
    if (mode == AccessMode::writing || entry->second == kWriter) return std::nullopt;
    ++entry->second;
  }
  return Lock(*this, identity, mode);
}

void LockTable::drop(const platform::FileIdentity& identity, AccessMode mode) {
  const auto entry = entries_.find(identity);
  if (entry == entries_.end()) return;
  // The last reader or the writer (kWriter is not above 1) erases the entry.
  if (mode == AccessMode::reading && entry->second > 1)
    --entry->second;
  else
    entries_.erase(entry);
}

}  // namespace app
