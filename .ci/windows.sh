#!/usr/bin/env bash
# CI for Windows: cross-build scratchify.exe with mingw-w64 (warnings as errors), then run the
# end-to-end tests against it under Wine. The tests are a native program: the native build's
# (build/, as .ci/run leaves it), configured and built here if it is missing. The build
# directories can be moved with SCRATCHIFY_WIN_BUILD and SCRATCHIFY_NATIVE_BUILD.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-mingw-w64-x86-64 wine64 wine)
if command -v apt-get >/dev/null && ! dpkg -s "${packages[@]}" >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${packages[@]}" >/dev/null
fi

win_build=$(realpath -m "${SCRATCHIFY_WIN_BUILD:-build-win}")
native_build=$(realpath -m "${SCRATCHIFY_NATIVE_BUILD:-build}")
cmake -S . -B "$win_build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DSCRATCHIFY_WERROR=ON
cmake --build "$win_build" -j "$(nproc)"
cmake -S . -B "$native_build"
cmake --build "$native_build" -j "$(nproc)" --target e2e_tests

# A fresh Wine prefix, started once: Wine's first start takes seconds and writes to stderr. Its
# server directory and the tests' working directories go into a temporary directory of their own.
wine_home=$(mktemp -d)
mkdir -m 1777 "$wine_home/tmp"
export WINEPREFIX="$wine_home/prefix" WINEDEBUG=-all TMPDIR="$wine_home/tmp"
as_nobody=()
runner_for_nobody=wine
if [ "$(id -u)" -eq 0 ]; then
  # The tests run one case as an unprivileged user (as root, Wine ignores read-only files), and
  # Wine takes only a prefix that the user owns.
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$wine_home/nobody"
             WINEPREFIX="$wine_home/nobody/prefix" WINEDEBUG=-all)
  mkdir "$wine_home/nobody"
  chown 65534:65534 "$wine_home/nobody"
  chmod 755 "$wine_home"
  runner_for_nobody="env HOME=$wine_home/nobody WINEPREFIX=$wine_home/nobody/prefix wine"
fi
stop_wine() {
  wineserver -k || true
  if [ ${#as_nobody[@]} -gt 0 ]; then "${as_nobody[@]}" wineserver -k || true; fi
  rm -rf "$wine_home"
}
trap stop_wine EXIT

mkdir "$WINEPREFIX"
wineserver -p  # kept running between the cases, which then start in a fraction of a second
wineboot -i >/dev/null 2>&1 &
boots=($!)
if [ ${#as_nobody[@]} -gt 0 ]; then
  "${as_nobody[@]}" wineboot -i >/dev/null 2>&1 &
  boots+=($!)
fi
for boot in "${boots[@]}"; do wait "$boot"; done

SCRATCHIFY_E2E_EXE="$win_build/app/scratchify.exe" SCRATCHIFY_E2E_RUNNER=wine \
  SCRATCHIFY_E2E_UNPRIVILEGED_RUNNER="$runner_for_nobody" "$native_build/tests/e2e/e2e_tests"
