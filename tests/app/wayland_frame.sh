#!/usr/bin/env bash
# Runs the Wayland frame test under a headless Weston of its own: a private runtime
# folder and socket, the compositor ended by its process id. Skips (77) where weston,
# its headless backend or Qt's Wayland platform is missing.
set -uo pipefail
test_binary=$1
command -v weston >/dev/null 2>&1 || { echo "weston is not installed"; exit 77; }
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || qtpaths --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || { echo "Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=vexlar-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=800 \
  --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 1 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log"; echo "weston did not start"; exit 77; }
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston's socket did not appear"; exit 1; }
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$test_binary"
