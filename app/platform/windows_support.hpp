// The Windows headers, included once and trimmed, and owners for what the system hands out. Only
// windows.cpp includes this file.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The lean <windows.h> leaves out the shell's header, which holds the command-line splitter.
#include <shellapi.h>

#include <memory>

namespace platform::windows {

// A block that the system allocated for the caller, given back with LocalFree.
struct LocalFreeDeleter {
  void operator()(void* block) const { ::LocalFree(block); }
};
template <typename T>
using LocalBlock = std::unique_ptr<T, LocalFreeDeleter>;

}  // namespace platform::windows
