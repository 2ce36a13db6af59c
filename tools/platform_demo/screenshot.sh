#!/bin/sh
# Usage: screenshot.sh [BUILD_DIR [OUT.png]]: a screenshot of the platform demo under a virtual X display:
#   xvfb-run -a -s "-screen 0 900x650x24" tools/platform_demo/screenshot.sh BUILD_DIR OUT.png
case ${1:-} in
  -h|--help) sed -n '2,3s/^# \{0,1\}//p' "$0"; exit 0 ;;
  -*) echo "screenshot.sh: unknown option $1" >&2; echo "usage: screenshot.sh [BUILD_DIR [OUT.png]]" >&2; exit 2 ;;
esac
build=${1:-build}
out=${2:-platform_demo.png}
QT_QPA_PLATFORM=xcb "$build/platform_demo" --quit-after 4000 &
sleep 2.5
import -window root "$out"
wait
