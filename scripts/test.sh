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
ctest --test-dir "${KS_BUILD_DIR:-$here/build}" --output-on-failure -j"$(nproc)" "$@"
