// What the files of one run share: the text encoding, chosen once when first needed, and the lock
// table.
#pragma once

#include <cstdint>

#include "lock_table.hpp"
#include "text_encoding.hpp"

namespace app {

class RunContext {
 public:
  using CodePageSource = std::uint32_t (*)();

  explicit RunContext(CodePageSource codePage);
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // Chosen at the first call (the first open, or a report before any open) and kept for the run.
  const enc::TextEncoding& encoding();
  LockTable& locks() { return locks_; }

 private:
  CodePageSource codePage_;
  const enc::TextEncoding* encoding_ = nullptr;
  LockTable locks_;
};

}  // namespace app
