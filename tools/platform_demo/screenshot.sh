#!/bin/sh
# Screenshot of the platform demo under a virtual X display:
#   xvfb-run -a -s "-screen 0 900x650x24" tools/platform_demo/screenshot.sh BUILD_DIR OUT.png
build=${1:-build}
out=${2:-platform_demo.png}
QT_QPA_PLATFORM=xcb "$build/platform_demo" --quit-after 4000 &
sleep 2.5
import -window root "$out"
wait
