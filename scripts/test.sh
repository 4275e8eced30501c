#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine on an Xvfb display; non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh
export KS_FORCE_XVFB=1
source scripts/session.sh
trap ks_session_end EXIT
ks_session_start
build="${KS_BUILD_DIR:-$here/build}"
# A test program that fails or times out is never run again. Only where 32-bit programs run
# under qemu's i386 emulation, an executable whose emulator itself crashed before its first test
# started is run again by cmake/wine-run.sh (three runs at most) and named at the end.
log="$(mktemp)"
export KS_RERUN_LOG="$(mktemp)"
if bash scripts/i386-support.sh --emulated; then
  export KS_EMULATOR_CRASH_RUNS=3
  export KS_EMULATED=1
fi
set +e
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" 2>&1 | tee "$log"
rc="${PIPESTATUS[0]}"
set -e
# every time-out named once more at the end, so that none goes unnoticed
if grep -qE '\*\*\*Timeout' "$log"; then
  echo "test.sh: time-outs:"
  grep -E '\*\*\*Timeout' "$log" | sed -E 's/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: ([^ ]+).*/  \2/'
fi
if [ -s "$KS_RERUN_LOG" ]; then
  echo "test.sh: emulator crashes (each executable was run again, three runs at most):"
  sed 's/^/  /' "$KS_RERUN_LOG"
fi
rm -f "$log" "$KS_RERUN_LOG"
exit "$rc"
