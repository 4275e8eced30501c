#!/usr/bin/env bash
# Makes 32-bit Linux programs (Wine's 32-bit loader) runnable. Natively where the kernel can;
# otherwise through qemu-i386 registered as binfmt_misc interpreter. Idempotent. A qemu-i386 entry
# left by something else is replaced; where the emulator runs no 32-bit program either, binfmt_misc
# is left as it was and the exit is 1, so a machine that ran 32-bit programs still runs them.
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
# The entry is the project's when it names its interpreter and was registered with F (the kernel
# opened that file then; without F the path is looked up at every start). Another entry of the same
# name, or the project's that still runs no 32-bit program once on, is replaced. The project's own
# is tried first beside it under a name of its own, the earlier entry switched off meanwhile (which
# can be undone, unlike removing an F entry whose file may have gone since), so that where the
# emulator does not run binfmt_misc is left exactly as it was.
qemu=/usr/bin/qemu-i386-static
entry="$binfmt/qemu-i386"
trial="$binfmt/qemu-i386-trial"
register() {
  echo ":$1:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$qemu:F" \
    > "$binfmt/register"
}
runs() { "$ld32" --version >/dev/null 2>&1; }
was=
if [ -e "$entry" ]; then
  was="$(head -n1 "$entry")"
  if grep -qx "interpreter $qemu" "$entry" && grep -q '^flags: .*F' "$entry"; then
    [ "$was" = enabled ] || echo 1 > "$entry"
    if runs; then exit 0; fi
  fi
  echo 0 > "$entry"
fi
if [ -e "$trial" ]; then echo -1 > "$trial"; fi
if ! { register qemu-i386-trial 2>/dev/null && runs; }; then
  if [ -e "$trial" ]; then echo -1 > "$trial"; fi
  if [ "$was" = enabled ]; then echo 1 > "$entry"; fi
  echo "i386-support: 32-bit programs do not run through $qemu; binfmt_misc is left as it was${was:+ (its entry qemu-i386 $was, naming $(sed -n 's/^interpreter //p' "$entry"))}" >&2
  exit 1
fi
if [ -n "$was" ]; then echo -1 > "$entry"; fi
register qemu-i386
echo -1 > "$trial"
runs || { echo "i386-support: 32-bit programs still do not run" >&2; exit 1; }
