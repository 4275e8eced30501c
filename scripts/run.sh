#!/usr/bin/env bash
# Sets up, builds the program (alone) and starts it under Wine. With no display it starts Xvfb, runs the
# program there, saves a screenshot of the screen to the file named by KS_SCREENSHOT
# (default: build/screenshot.png) and stops the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
# only the program and what it needs (its carried package), not the tests and benchmarks
KS_TARGETS=Dravonet bash scripts/build.sh
build="${KS_BUILD_DIR:-$here/build}"
exe="$build/app/Dravonet.exe"
had_display="${DISPLAY:-}"
source scripts/session.sh
trap ks_session_end EXIT
ks_session_start
if [ -n "$had_display" ]; then
  LC_ALL=zh_CN.UTF-8 wine "$exe"
else
  shot="${KS_SCREENSHOT:-$build/screenshot.png}"
  LC_ALL=zh_CN.UTF-8 wine "$exe" >/dev/null 2>&1 </dev/null &
  pid=$!
  sleep "${KS_SHOT_DELAY:-15}"
  import -window root "$shot"
  echo "screenshot: $shot"
  kill "$pid" 2>/dev/null || true
fi
