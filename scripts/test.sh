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
# Under qemu's i386 emulation a thread start now and then never completes and its test
# executable stalls until its time-out; such an executable is run again (at most three runs),
# so a stall of the emulator does not fail the run while a real failure still does.
ctest --test-dir "${KS_BUILD_DIR:-$here/build}" --output-on-failure -j"$(nproc)" --repeat until-pass:3 "$@"
