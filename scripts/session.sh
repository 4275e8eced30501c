# Sourced: starts an X display (unless one is given) and a persistent wineserver for the
# project's prefix; ks_session_end stops what was started here.
_ks_here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$_ks_here/scripts/wineenv.sh"
KS_XVFB_PID=""
ks_session_start() {
  if [ -z "${DISPLAY:-}" ] || [ "${KS_FORCE_XVFB:-0}" = 1 ]; then
    local n=99
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
    KS_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  wineserver -k >/dev/null 2>&1 || true
  wineserver -p >/dev/null 2>&1 </dev/null
  # Wine's background processes start here, with their output away from the caller's pipes
  LC_ALL=zh_CN.UTF-8 wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}
ks_session_end() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$KS_XVFB_PID" ]; then kill "$KS_XVFB_PID" 2>/dev/null || true; wait "$KS_XVFB_PID" 2>/dev/null || true; fi
}
