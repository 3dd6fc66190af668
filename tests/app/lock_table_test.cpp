// The run's lock table: many readers or one writer per file identity.
#include "lock_table.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// Both identities share the second field and differ only in the first. A lock on one must
// therefore not block the other.
constexpr platform::FileIdentity kFile{1, 7};
constexpr platform::FileIdentity kSameIndexOtherVolume{2, 7};

TEST(LockTableTest, AllowsReadersTogetherAndOneWriterAlone) {
  LockTable table;
  auto firstReader = table.acquire(kFile, AccessMode::reading);
  auto secondReader = table.acquire(kFile, AccessMode::reading);
  ASSERT_TRUE(firstReader && secondReader);
  EXPECT_FALSE(table.acquire(kFile, AccessMode::writing));
  // The returned lock is a temporary, so it is destroyed at the end of this statement. Its write
  // hold on the other identity is given back at once.
  EXPECT_TRUE(table.acquire(kSameIndexOtherVolume, AccessMode::writing));  // released at once

  firstReader->release();
  // Releasing one of two readers still leaves one. Writing stays refused until the second reader
  // is gone too; here reset drops it.
  EXPECT_FALSE(table.acquire(kFile, AccessMode::writing)) << "one reader is still there";
  secondReader.reset();
  auto writer = table.acquire(kFile, AccessMode::writing);
  ASSERT_TRUE(writer);
  EXPECT_FALSE(table.acquire(kFile, AccessMode::reading));
  EXPECT_FALSE(table.acquire(kFile, AccessMode::writing));

  writer->release();
  // The lock remembers that it has released its hold. A second release therefore does not take a
  // hold away from the table twice.
  writer->release();  // a second release gives nothing back twice
  EXPECT_TRUE(table.isEmpty());
}

TEST(LockTableTest, AMovedLockIsReleasedOnce) {
  LockTable table;
  LockTable::Lock kept;
  {
    auto reader = table.acquire(kFile, AccessMode::reading);
    ASSERT_TRUE(reader);
    // Moving transfers the hold to kept. The emptied source, destroyed at the end of the block,
    // must not release it. Assigning a fresh Lock to kept then gives it back.
    kept = std::move(*reader);
  }
  EXPECT_TRUE(kept.isHeld());
  EXPECT_FALSE(table.acquire(kFile, AccessMode::writing));
  kept = LockTable::Lock();
  EXPECT_TRUE(table.isEmpty());
}

}  // namespace
}  // namespace app
