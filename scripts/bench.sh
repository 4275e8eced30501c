#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks under Wine on an Xvfb display (not part of the tests),
# with the project's prefix and the Chinese locale every benchmark of text needs.
# KS_SKIP_SETUP=1 skips the set-up step on a machine that is already set up. Names given as
# arguments (e.g. `edit_bench`) run only those benchmarks; arguments after `--` are handed to
# each benchmark run (e.g. `bash scripts/bench.sh edit_bench -- 128` for a 128 KB text).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
names=()
while [ $# -gt 0 ]; do
  if [ "$1" = -- ]; then
    shift
    break
  fi
  names+=("$1")
  shift
done
[ "${KS_SKIP_SETUP:-0}" = 1 ] || bash scripts/setup.sh
# named benchmarks: only they are built (unless KS_TARGETS says otherwise)
if [ ${#names[@]} -gt 0 ] && [ -z "${KS_TARGETS:-}" ]; then export KS_TARGETS="${names[*]}"; fi
bash scripts/build.sh
build="${KS_BUILD_DIR:-$here/build}"
export KS_FORCE_XVFB=1
source scripts/session.sh
trap ks_session_end EXIT
ks_session_start
for exe in "$build"/bench/*.exe; do
  if [ ${#names[@]} -gt 0 ]; then
    wanted=0
    for name in "${names[@]}"; do [ "$(basename "$exe" .exe)" = "$name" ] && wanted=1; done
    [ "$wanted" = 1 ] || continue
  fi
  echo "== $(basename "$exe")"
  env LC_ALL=zh_CN.UTF-8 wine "$exe" "$@"
done
