#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (idempotent, run as root),
# fetches minizip's sources into a cache outside git and prepares the project's Wine prefix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# HOME may be unset (service shells, some CI runners): take the user's home from the passwd entry
HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
export HOME="${HOME:-/root}"
cache="${KS_CACHE:-$HOME/.cache/ksvad}"
mkdir -p "$cache"

# Several work trees may set up at once: the machine-wide steps run one at a time.
exec 9>/tmp/ksvad-setup.lock
flock 9

need_pkgs=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev mingw-w64-tools
           libz-mingw-w64-dev cmake ninja-build googletest wine wine32:i386 wine64
           xvfb xauth x11-utils imagemagick fonts-wqy-microhei fonts-wqy-zenhei dpkg-dev python3 locales)

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt_updated=0
fi
for p in "${need_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# deb-src entry for the same archive, so that zlib's source package (minizip) can be fetched
src_list=/etc/apt/sources.list.d/ksvad-src.sources
if [ ! -f "$src_list" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    awk 'BEGIN{RS="";ORS="\n\n"} /Suites:[^\n]*bookworm( |\n|$)/ && !/security/ {sub(/Types: deb/,"Types: deb-src"); print; exit}' \
      /etc/apt/sources.list.d/debian.sources > "$src_list"
  fi
  if [ ! -s "$src_list" ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' > "$src_list"
  fi
  apt_updated=0
fi

export DEBIAN_FRONTEND=noninteractive
if [ "${#missing[@]}" -gt 0 ] || [ "${apt_updated:-1}" = 0 ] || [ ! -d "$cache/minizip" ]; then
  apt-get update -qq
fi
if [ "${#missing[@]}" -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# minizip sources (contrib/minizip of Debian's zlib source package)
if [ ! -f "$cache/minizip/unzip.c" ]; then
  tmp="$(mktemp -d)"
  ( cd "$tmp" && apt-get source -qq --download-only zlib >/dev/null )
  orig="$(ls "$tmp"/zlib_*.orig.tar.* | head -n1)"
  mkdir -p "$tmp/x" && tar -xf "$orig" -C "$tmp/x"
  mkdir -p "$cache/minizip"
  cp "$tmp"/x/*/contrib/minizip/{unzip.c,unzip.h,ioapi.c,ioapi.h,iowin32.c,iowin32.h,crypt.h} "$cache/minizip/"
  rm -rf "$tmp"
fi

# The zh_CN.UTF-8 locale: Wine takes code page 936 from LC_ALL alone, but programs of the host
# (bash, the scripts) warn without the generated locale.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  if [ -f /etc/locale.gen ] && grep -q '^# *zh_CN.UTF-8 UTF-8' /etc/locale.gen; then
    sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    locale-gen >/dev/null
  else
    localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
  fi
fi

# 32-bit programs: where the kernel runs no 32-bit ELF programs (seen on some virtual machines),
# Wine's 32-bit side runs under qemu's i386 user-mode emulation, registered with binfmt_misc.
bash "$here/scripts/i386-support.sh"

exec 9>&-

# the Wine prefix (one per work tree)
bash "$here/scripts/wineprefix.sh"
echo "setup: done"
