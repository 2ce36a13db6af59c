#!/bin/sh
# Screenshot of the frame with two tiled charts under a virtual X display:
#   xvfb-run -a -s "-screen 0 1280x860x24" tests/app/frame_screenshot.sh BUILD_DIR OUT.png
build=${1:-build}
out=${2:-frame_two_charts.png}
home=$(mktemp -d)
printf '[Main]\nWindowPos=0,0,1240,820\n' > "$home/VEXLAR.INI"
VEXLAR_HOME="$home" QT_QPA_PLATFORM=xcb "$build/tests/frame_screenshot" 5000 &
sleep 3
import -window root "$out"
wait
rm -rf "$home"
