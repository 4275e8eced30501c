# Sourced: the environment of every Wine run of the project.
_ks_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${KS_WINEPREFIX:-$_ks_root/.wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Under qemu's i386 emulation a guest address space just above 2 GiB keeps Wine's start-up
# short (it reserves the upper half piece by piece); 32-bit programs use the lower 2 GiB only.
export QEMU_RESERVED_VA="${QEMU_RESERVED_VA:-0x81000000}"
unset _ks_root
