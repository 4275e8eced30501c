# Sourced: starts an X display (unless one is given) and a persistent wineserver for the
# project's prefix; ks_session_end stops what this session started and nothing else.
# Sessions that share a prefix (two runs in one work tree) share its wineserver: each session
# registers itself, and the last one to end stops the server if a session started it.
_ks_here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$_ks_here/scripts/wineenv.sh"
KS_XVFB_PID=""
KS_SESSION_ID=""

# Runs the command with the prefix's session lock held.
_ks_with_session_lock() {
  mkdir -p "$WINEPREFIX/.ks-sessions"
  (
    flock 8
    "$@"
  ) 8>"$WINEPREFIX/.ks-sessions.lock"
}

# Wine starts its desktop process (explorer.exe /desktop) when the first program needs the desktop
# window, and that process inherits the program's standard error, and with it the pipe a test
# runner reads. It ends only a second after the last program using the desktop has gone, so in a
# run of several test programs the one that happened to start it seemed to hang after its last
# test until all the others had ended: ctest waits for its output to close. A session therefore
# keeps a program of its own on the desktop (cmd.exe reading commands from a pipe that nothing
# writes to) before anything starts the desktop process, so that it is started with no pipe of
# ours and lives as long as the session. Ending the writer lets the keeper read end-of-file and
# exit; the last session of the prefix does that.
_ks_desktop_keeper_start() {
  local dir="$WINEPREFIX/.ks-sessions" keeper="$WINEPREFIX/.ks-sessions/desktop-keeper" pid fifo
  if [ -r "$keeper" ]; then
    read -r pid <"$keeper" || pid=""
    if [ -n "$pid" ] && grep -qa '^sleep' "/proc/$pid/cmdline" 2>/dev/null; then return 0; fi
  fi
  fifo="$(mktemp -u "${TMPDIR:-/tmp}/ks-keeper.XXXXXX")"
  mkfifo "$fifo" || return 1
  LC_ALL=zh_CN.UTF-8 wine cmd /k <"$fifo" >"$keeper.out" 2>&1 8>&- &
  # The writer: one command that says the keeper runs, then nothing until it is ended.
  ( echo "echo ks-keeper-ready"; exec sleep 2147483647 ) >"$fifo" </dev/null 2>/dev/null 8>&- &
  local writer="$!" i
  echo "$writer" >"$keeper"
  # The pipe's name goes only once the keeper has read from it: removed earlier, the reader's
  # open could fail while the writer waits in its own open for a reader that never comes.
  for i in $(seq 1 600); do
    if grep -Eq '(^|>)ks-keeper-ready' "$keeper.out" 2>/dev/null; then
      rm -f "$fifo"
      return 0
    fi
    sleep 0.1
  done
  rm -f "$fifo"
  kill "$writer" 2>/dev/null || true
  echo "session: the desktop keeper did not start; a test program may start Wine's desktop process" >&2
}

_ks_desktop_keeper_stop() {
  local keeper="$WINEPREFIX/.ks-sessions/desktop-keeper" pid
  [ -r "$keeper" ] || return 0
  read -r pid <"$keeper" || pid=""
  rm -f "$keeper" "$keeper.out"
  if [ -n "$pid" ] && grep -qa '^sleep' "/proc/$pid/cmdline" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
}

_ks_session_join() {
  local dir="$WINEPREFIX/.ks-sessions"
  touch "$dir/$KS_SESSION_ID"
  # 0: started here, 2: one runs already for this prefix
  local rc=0
  # (the lock's descriptor is closed for everything started here, or the server would hold it)
  wineserver -p >/dev/null 2>&1 </dev/null 8>&- || rc=$?
  if [ "$rc" = 0 ]; then
    touch "$dir/server-started"
  elif [ "$rc" != 2 ]; then
    echo "session: wineserver did not start (status $rc)" >&2
    return 1
  fi
  _ks_desktop_keeper_start
  # Wine's background processes start here, with their output away from the caller's pipes.
  # The same start tells Wine's X11 driver whether a window manager runs: our own Xvfb has none,
  # and with windows "managed" Wine waits for one on every hide of a window that was active or
  # looks like a framed one (2 s each, its time-out). A desktop display keeps the default.
  local key='HKCU\Software\Wine\X11 Driver'
  if [ -n "$KS_XVFB_PID" ]; then
    LC_ALL=zh_CN.UTF-8 wine reg add "$key" /v Managed /d N /f >/dev/null 2>&1 </dev/null 8>&- || true
  else
    LC_ALL=zh_CN.UTF-8 wine reg delete "$key" /v Managed /f >/dev/null 2>&1 </dev/null 8>&- || true
  fi
}

_ks_session_leave() {
  local dir="$WINEPREFIX/.ks-sessions" f pid others=0
  rm -f "$dir/$KS_SESSION_ID"
  for f in "$dir"/session-*; do
    [ -e "$f" ] || continue
    pid="${f##*/session-}"; pid="${pid%%-*}"
    if kill -0 "$pid" 2>/dev/null; then others=1; else rm -f "$f"; fi # a session that died
  done
  if [ "$others" = 0 ]; then
    _ks_desktop_keeper_stop
  fi
  if [ "$others" = 0 ] && [ -e "$dir/server-started" ]; then
    rm -f "$dir/server-started"
    wineserver -k >/dev/null 2>&1 8>&- || true
  fi
}

# Starts Xvfb on a display it picks itself (-displayfd) and waits until it accepts clients.
_ks_start_xvfb() {
  local fifo n=""
  fifo="$(mktemp -u "${TMPDIR:-/tmp}/ks-xvfb.XXXXXX")"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 </dev/null &
  KS_XVFB_PID=$!
  read -r -t 60 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ] || ! kill -0 "$KS_XVFB_PID" 2>/dev/null; then
    echo "session: Xvfb did not start" >&2
    kill "$KS_XVFB_PID" 2>/dev/null || true
    KS_XVFB_PID=""
    return 1
  fi
  export DISPLAY=":$n"
}

ks_session_start() {
  if [ -z "${DISPLAY:-}" ] || [ "${KS_FORCE_XVFB:-0}" = 1 ]; then
    _ks_start_xvfb || return 1
  fi
  KS_SESSION_ID="session-$$-${RANDOM}${RANDOM}"
  _ks_with_session_lock _ks_session_join
}

ks_session_end() {
  if [ -n "$KS_SESSION_ID" ]; then
    _ks_with_session_lock _ks_session_leave
    KS_SESSION_ID=""
  fi
  if [ -n "$KS_XVFB_PID" ]; then
    kill "$KS_XVFB_PID" 2>/dev/null || true
    wait "$KS_XVFB_PID" 2>/dev/null || true
    KS_XVFB_PID=""
  fi
}
