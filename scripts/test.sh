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
# Under qemu's i386 emulation a thread start now and then never completes and its test
# executable stalls until its time-out. There, and only there, an executable that timed out
# is run again (three runs at most); a failure is never run again.
# An executable whose emulator itself crashed (an uncaught signal of qemu, before any test
# failed) is run again by cmake/wine-run.sh, likewise three runs at most, and named at the end.
repeat=()
log="$(mktemp)"
export KS_RERUN_LOG="$(mktemp)"
if bash scripts/i386-support.sh --emulated; then
  repeat=(--repeat after-timeout:3)
  export KS_EMULATOR_CRASH_RUNS=3
  export KS_EMULATED=1
fi
set +e
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "${repeat[@]}" "$@" 2>&1 | tee "$log"
rc="${PIPESTATUS[0]}"
set -e
# every time-out (and so every rerun) named once more at the end, so that none goes unnoticed
if grep -qE '\*\*\*Timeout' "$log"; then
  if [ "${#repeat[@]}" -gt 0 ]; then
    echo "test.sh: time-outs under the emulator (each one was run again, three runs at most):"
  else
    echo "test.sh: time-outs:"
  fi
  grep -E '\*\*\*Timeout' "$log" | sed -E 's/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: ([^ ]+).*/  \2/'
fi
if [ -s "$KS_RERUN_LOG" ]; then
  echo "test.sh: emulator crashes (each executable was run again, three runs at most):"
  sed 's/^/  /' "$KS_RERUN_LOG"
fi
rm -f "$log" "$KS_RERUN_LOG"
exit "$rc"
