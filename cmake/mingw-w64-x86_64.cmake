# Cross-builds the Windows executable (64-bit) with the mingw-w64 toolchain:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(scratchify_mingw_prefix x86_64-w64-mingw32)
# Debian installs both thread models; either builds this single-threaded program.
find_program(scratchify_mingw_cxx
  NAMES ${scratchify_mingw_prefix}-g++-posix ${scratchify_mingw_prefix}-g++-win32 ${scratchify_mingw_prefix}-g++
  REQUIRED)
set(CMAKE_CXX_COMPILER ${scratchify_mingw_cxx})

set(CMAKE_FIND_ROOT_PATH /usr/${scratchify_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries of the compiler go into the executable, so that it needs no DLL beyond
# those of Windows itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
