#!/usr/bin/env bash
# Makes the project-local Wine prefix (64-bit, so that 32-bit programs run under WOW64 with both
# registry views, as on the 64-bit systems the program is made for) and maps the font faces the
# program asks for to the CJK fonts. The prefix counts as done only once its checks pass.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/wineenv.sh"
stamp="$WINEPREFIX/.ksvad-prefix-v3"
if [ -f "$stamp" ]; then exit 0; fi

faces_zen=("宋体" "新宋体" "黑体" "楷体" "仿宋" "SimSun" "NSimSun" "SimHei")
faces_micro=("微软雅黑" "Microsoft YaHei" "Microsoft YaHei UI" "Segoe UI" "Tahoma" "Arial" "Verdana")

# Checks the saved registry of the prefix: its kind and every font mapping.
check_prefix() {
  python3 - "$WINEPREFIX" "${#faces_zen[@]}" "${faces_zen[@]}" "${faces_micro[@]}" <<'PY'
import sys, pathlib
prefix, nzen, faces = pathlib.Path(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
def esc(t):
    return "".join(c if ord(c) < 128 else "\\x%04x" % ord(c) for c in t)
try:
    system = (prefix / "system.reg").read_text("utf-8", "replace")
    user = (prefix / "user.reg").read_text("utf-8", "replace")
except OSError as e:
    sys.exit(f"wineprefix: the prefix has no registry ({e.filename}): wineboot failed")
if "#arch=win64" not in system:
    sys.exit("wineprefix: the prefix is not a 64-bit (WOW64) one; remove it to have it made again")
section = user.partition("[Software\\\\Wine\\\\Fonts\\\\Replacements]")[2].partition("\n[")[0]
missing = [f for i, f in enumerate(faces)
           if '"%s"="%s"' % (esc(f), "WenQuanYi Zen Hei" if i < nzen else "WenQuanYi Micro Hei") not in section]
if missing:
    sys.exit("wineprefix: font mappings missing after the import: " + ", ".join(missing))
PY
}

wineserver -k >/dev/null 2>&1 || true
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  WINEARCH=win64 wineboot -i >/dev/null 2>&1 </dev/null || { echo "wineprefix: wineboot failed" >&2; exit 1; }
  wineserver -w || true
fi
reg="$WINEPREFIX/fonts.reg"
# UTF-16 file so that the face names need no particular code page
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for face in "${faces_zen[@]}"; do printf '"%s"="WenQuanYi Zen Hei"\r\n' "$face"; done
  for face in "${faces_micro[@]}"; do printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"; done
  printf '\r\n'
  # a crashing program ends at once instead of waiting for a debugger that nobody reads
  for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
             'HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug'; do
    printf '[%s]\r\n"Debugger"=""\r\n"Auto"="1"\r\n\r\n' "$key"
  done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 </dev/null || true
# the server writes the registry files when it ends
wineserver -w || true
check_prefix
touch "$stamp"
