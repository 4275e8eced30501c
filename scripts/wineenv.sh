# Sourced: the environment of every Wine run of the project.
_ks_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${KS_WINEPREFIX:-$_ks_root/.wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Under qemu's i386 emulation a guest address space just above 2 GiB keeps Wine's start-up
# short (it reserves the upper half piece by piece); 32-bit programs use the lower 2 GiB only.
export QEMU_RESERVED_VA="${QEMU_RESERVED_VA:-0x81000000}"
# KS_EMULATED=1 where 32-bit programs run through that emulation: tests leave out there what it
# cannot run (threads waiting beside socket calls, for one).
if [ -z "${KS_EMULATED:-}" ] && bash "$_ks_root/scripts/i386-support.sh" --emulated; then
  export KS_EMULATED=1
fi
unset _ks_root
