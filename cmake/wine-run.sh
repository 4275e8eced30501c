#!/usr/bin/env bash
# Runs a Windows program of the build under the project's Wine prefix, code page 936.
#
# The run goes through cmake/wine-watch.py: a test program that printed GoogleTest's closing
# summary but did not end within KS_EXIT_GRACE seconds (default 15) hangs at exit; it is stopped
# and the run fails with a "[  FAILED  ]" line, never a time-out that ctest would run again.
#
# KS_EMULATOR_CRASH_RUNS=N (set by scripts/test.sh where 32-bit programs run under qemu's i386
# emulation): when the emulator itself dies with an uncaught signal, one that never reached
# Wine's own handlers, before the program's first test started, the program is run again, N runs
# at most. A crash once a test has started is that test's failure and ends the run for good, as
# does any Windows exception Wine reports. Every rerun is named on the output and appended to the
# file KS_RERUN_LOG names.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/wineenv.sh"
watch=(python3 "$here/cmake/wine-watch.py")
runs="${KS_EMULATOR_CRASH_RUNS:-1}"
if [ "$runs" -le 1 ]; then
  exec "${watch[@]}" env LC_ALL=zh_CN.UTF-8 wine "$@"
fi
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for run in $(seq 1 "$runs"); do
  "${watch[@]}" env LC_ALL=zh_CN.UTF-8 wine "$@" 2>&1 | tee "$out"
  rc="${PIPESTATUS[0]}"
  if [ "$run" -lt "$runs" ] && grep -q '^qemu: uncaught target signal' "$out" \
     && ! grep -q '^\[ RUN      \]' "$out"; then
    msg="wine-run: the emulator crashed in $(basename "$1") (run $run of $runs); running it again"
    echo "$msg"
    [ -n "${KS_RERUN_LOG:-}" ] && echo "$msg" >> "$KS_RERUN_LOG"
    continue
  fi
  break
done
exit "$rc"
