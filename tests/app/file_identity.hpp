// Test helper: the identity of a file, as the lock table knows it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.hpp"

namespace scratch {

inline platform::FileIdentity identityOf(const std::filesystem::path& file) {
  const platform::OpenResult opened = platform::openForReading(file.u32string());
  platform::FileStatus status;
  EXPECT_EQ(opened.error, 0) << file;
  EXPECT_EQ(platform::getFileStatus(opened.file, status), 0) << file;
  return status.identity;
}

}  // namespace scratch
