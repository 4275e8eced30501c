#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks under Wine on an Xvfb display (not part of the tests).
# KS_SKIP_SETUP=1 skips the set-up step on a machine that is already set up. Names given as
# arguments (e.g. `edit_bench`) run only those benchmarks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
[ "${KS_SKIP_SETUP:-0}" = 1 ] || bash scripts/setup.sh
bash scripts/build.sh
build="${KS_BUILD_DIR:-$here/build}"
export KS_FORCE_XVFB=1
source scripts/session.sh
trap ks_session_end EXIT
ks_session_start
for exe in "$build"/bench/*.exe; do
  if [ $# -gt 0 ]; then
    wanted=0
    for name in "$@"; do [ "$(basename "$exe" .exe)" = "$name" ] && wanted=1; done
    [ "$wanted" = 1 ] || continue
  fi
  echo "== $(basename "$exe")"
  env LC_ALL=zh_CN.UTF-8 wine "$exe"
done
