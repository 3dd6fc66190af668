// Test helpers: a fresh temporary directory per test, and whole files as byte strings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace scratch {

namespace fs = std::filesystem;

// Made empty on construction, removed with everything in it on destruction.
class ScratchDir {
 public:
  ScratchDir() {
    // Test processes run side by side: a random name keeps their directories apart.
    std::random_device random;
    const std::string name = "scratchify-test-" + std::to_string(random()) + "-" + std::to_string(random());
    path_ = fs::temp_directory_path() / name;
    fs::create_directories(path_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }

  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / fs::path(std::string(name)); }

 private:
  fs::path path_;
};

inline void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << file;
}

inline std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace scratch
