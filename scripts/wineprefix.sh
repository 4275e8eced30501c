#!/usr/bin/env bash
# Makes the project-local Wine prefix and maps the font faces the program asks for to the CJK fonts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/wineenv.sh"
stamp="$WINEPREFIX/.ksvad-prefix-v2"
if [ -f "$stamp" ]; then exit 0; fi
wineserver -k >/dev/null 2>&1 || true
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 </dev/null || true
wineserver -w || true
reg="$WINEPREFIX/fonts.reg"
# UTF-16 file so that the face names need no particular code page
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for face in "宋体" "新宋体" "黑体" "楷体" "仿宋" "SimSun" "NSimSun" "SimHei"; do
    printf '"%s"="WenQuanYi Zen Hei"\r\n' "$face"
  done
  for face in "微软雅黑" "Microsoft YaHei" "Microsoft YaHei UI" "Segoe UI" "Tahoma" "Arial" "Verdana"; do
    printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"
  done
  printf '\r\n'
  # a crashing program ends at once instead of waiting for a debugger that nobody reads
  for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
             'HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug'; do
    printf '[%s]\r\n"Debugger"=""\r\n"Auto"="1"\r\n\r\n' "$key"
  done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 </dev/null
wineserver -w || true
touch "$stamp"
