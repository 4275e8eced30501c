#!/usr/bin/env bash
# Switches how 32-bit programs (Wine's 32-bit side) run on this machine, so that the tests can be
# checked on both kinds of machine the project is built on: natively, or through qemu's i386 user
# emulation as on machines whose kernel runs no 32-bit program.
#
#   emulation.sh on        every 32-bit program of the machine goes through the emulator: the
#                          binfmt_misc entry of scripts/i386-support.sh is registered (entries of
#                          binfmt_misc come before the kernel's own loader); where the emulator
#                          runs no 32-bit program, binfmt_misc is left as it was (exit 1)
#   emulation.sh off       the way back: the entry is removed, where the kernel runs 32-bit
#                          programs itself (on a machine that needs the emulator it is kept as
#                          it was, exit 1)
#   emulation.sh status    prints "emulated" or "native"
#   emulation.sh run CMD…  runs CMD with every 32-bit program it starts going through the emulator,
#                          leaving the rest of the machine as it is: CMD runs in a user and mount
#                          namespace of its own with a binfmt_misc of its own (Linux 6.7 or later),
#                          e.g. `bash scripts/emulation.sh run bash scripts/test.sh`
#
# Run as root. `on` and `run` install qemu-user-static when it is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binfmt=/proc/sys/fs/binfmt_misc
ld32=/lib/i386-linux-gnu/ld-linux.so.2

status() {
  if bash "$here/scripts/i386-support.sh" --emulated; then echo emulated; else echo native; fi
}

case "${1:-}" in
  on)
    bash "$here/scripts/i386-support.sh" --register-emulator
    status
    ;;
  off)
    # The entry is switched off and tried without before it goes: once removed, an F entry whose
    # file has gone or broken since cannot be registered again.
    if [ -e "$binfmt/qemu-i386" ]; then
      was="$(head -n1 "$binfmt/qemu-i386")"
      echo 0 > "$binfmt/qemu-i386"
      if ! "$ld32" --version >/dev/null 2>&1; then
        if [ "$was" = enabled ]; then echo 1 > "$binfmt/qemu-i386"; fi
        echo "emulation.sh: this kernel runs no 32-bit program; the qemu-i386 entry is kept as it was, $([ "$was" = enabled ] && echo on || echo off)" >&2
        status
        exit 1
      fi
      echo -1 > "$binfmt/qemu-i386"
    fi
    status
    ;;
  status)
    status
    ;;
  run)
    shift
    [ "$#" -gt 0 ] || { echo "usage: emulation.sh run COMMAND [ARG…]" >&2; exit 2; }
    bash "$here/scripts/i386-support.sh" --install-emulator
    exec unshare --user --map-root-user --mount --propagation private \
      bash -c '
        set -e
        mount -t binfmt_misc binfmt_misc '"$binfmt"' 2>/dev/null || {
          echo "emulation.sh: no binfmt_misc of its own in a user namespace here (Linux 6.7 or later needs it); use \"emulation.sh on\" instead" >&2
          exit 1
        }
        bash "$0" --register-emulator
        exec "$@"' "$here/scripts/i386-support.sh" "$@"
    ;;
  *)
    sed -n '2,19p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
