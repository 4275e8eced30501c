#!/usr/bin/env bash
# Makes 32-bit Linux programs (Wine's 32-bit loader) runnable. Natively where the kernel can;
# otherwise through qemu-i386 registered as binfmt_misc interpreter. Idempotent.
# `i386-support.sh --emulated` changes nothing and tells: exit 0 when 32-bit programs run
# through the emulator here, 1 when they run natively.
# `i386-support.sh --register-emulator` sends every 32-bit program through the emulator even where
# the kernel could run it (scripts/emulation.sh uses it to try the tests on the other kind of
# machine); `--install-emulator` only installs qemu-user-static.
set -euo pipefail
ld32=/lib/i386-linux-gnu/ld-linux.so.2
binfmt=/proc/sys/fs/binfmt_misc

emulated() {
  case "$(uname -m)" in x86_64|i?86) ;; *) return 0 ;; esac
  # binfmt_misc handlers come before the kernel's own ELF loader, so an enabled entry for
  # i386 programs means they go through it even where the kernel could run them
  [ -r "$binfmt/qemu-i386" ] && head -n1 "$binfmt/qemu-i386" | grep -qx enabled
}

if [ "${1:-}" = --emulated ]; then
  emulated
  exit
fi

install_emulator() {
  if [ ! -x /usr/bin/qemu-i386-static ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null
  fi
}

if [ "${1:-}" = --install-emulator ]; then
  install_emulator
  exit
fi
if [ "${1:-}" != --register-emulator ] && "$ld32" --version >/dev/null 2>&1; then exit 0; fi
install_emulator
if [ ! -e "$binfmt/register" ] && ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
  echo "i386-support: 32-bit programs cannot run: the kernel runs none and binfmt_misc cannot be mounted at $binfmt (a container needs it mounted by its host)" >&2
  exit 1
fi
if [ ! -e "$binfmt/qemu-i386" ]; then
  echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
    > "$binfmt/register"
elif ! head -n1 "$binfmt/qemu-i386" | grep -qx enabled; then
  echo 1 > "$binfmt/qemu-i386"
fi
"$ld32" --version >/dev/null 2>&1 || { echo "i386-support: 32-bit programs still do not run" >&2; exit 1; }
