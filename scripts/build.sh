#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks into build/ (cross compiled, 32-bit).
# KS_TARGETS names the targets to build instead of all of them (for example "Dravonet").
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KS_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-i686-mingw.cmake" -DCMAKE_BUILD_TYPE=Release "$@"
fi
targets=()
for t in ${KS_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"${KS_JOBS:-$(nproc)}" "${targets[@]}"
