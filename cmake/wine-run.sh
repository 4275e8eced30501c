#!/usr/bin/env bash
# Runs a Windows program of the build under the project's Wine prefix, code page 936.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/wineenv.sh"
exec env LC_ALL=zh_CN.UTF-8 wine "$@"
