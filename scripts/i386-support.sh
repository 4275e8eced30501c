#!/usr/bin/env bash
# Makes 32-bit Linux programs (Wine's 32-bit loader) runnable. Natively where the kernel can;
# otherwise through qemu-i386 registered as binfmt_misc interpreter. Idempotent.
set -euo pipefail
ld32=/lib/i386-linux-gnu/ld-linux.so.2
if "$ld32" --version >/dev/null 2>&1; then exit 0; fi
if [ ! -x /usr/bin/qemu-i386-static ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null
fi
if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
  echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
    > /proc/sys/fs/binfmt_misc/register
fi
"$ld32" --version >/dev/null 2>&1 || { echo "i386-support: 32-bit programs still do not run" >&2; exit 1; }
