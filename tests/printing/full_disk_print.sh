#!/bin/bash
# --print onto a file system with only a few kilobytes left: the program exits 1 with
# the reason, the old PDF stays byte for byte, and no temporary is left beside it. The
# file system is a small tmpfs mounted in a mount namespace of the test's own; where
# that cannot be made (no privilege, no unshare) the test is skipped.
#   tests/printing/full_disk_print.sh PROGRAM SAMPLES_DIR
set -u
prog=$1
samples=$2
if [ -z "${FULL_DISK_NAMESPACE:-}" ]; then
    if ! unshare --mount true 2>/dev/null; then
        echo "SKIP: no mount namespace here"
        exit 77
    fi
    FULL_DISK_NAMESPACE=1 exec unshare --mount "$0" "$@"
fi
work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/disk"
if ! mount -t tmpfs -o size=256k tmpfs "$work/disk" 2>/dev/null; then
    echo "SKIP: cannot mount a tmpfs"
    exit 77
fi
export VEXLAR_HOME="$work/home" QT_QPA_PLATFORM=offscreen
printf '[Main]\n' >"$work/home/VEXLAR.INI"
head -c 3000 /dev/urandom >"$work/disk/charts.pdf"
cp "$work/disk/charts.pdf" "$work/old.pdf"
free=$(df -k --output=avail "$work/disk" | tail -1)
dd if=/dev/zero of="$work/disk/filler" bs=1k count=$((free - 8)) 2>/dev/null
echo "free before printing: $(df -k --output=avail "$work/disk" | tail -1) KB"

fail=0
"$prog" --print "$work/disk/charts.pdf" "$samples/ACME.CSV" >"$work/out" 2>&1
status=$?
if [ $status -ne 1 ]; then
    echo "FAIL: exit $status, not 1: $(cat "$work/out")"
    fail=1
fi
if ! grep -q "No space left on device" "$work/out"; then
    echo "FAIL: the reason is not given: $(cat "$work/out")"
    fail=1
fi
if grep -q "^wrote" "$work/out"; then
    echo "FAIL: reported as written"
    fail=1
fi
if ! cmp -s "$work/disk/charts.pdf" "$work/old.pdf"; then
    echo "FAIL: the old PDF was changed"
    fail=1
fi
left=$(ls -A "$work/disk" | grep -v -x -e charts.pdf -e filler)
if [ -n "$left" ]; then
    echo "FAIL: left behind: $left"
    fail=1
fi
# With room again the same command replaces the PDF.
rm "$work/disk/filler"
if ! "$prog" --print "$work/disk/charts.pdf" "$samples/ACME.CSV" >"$work/out" 2>&1 ||
    [ "$(head -c 5 "$work/disk/charts.pdf")" != "%PDF-" ]; then
    echo "FAIL: no PDF with room on the disk: $(cat "$work/out")"
    fail=1
fi
[ $fail -eq 0 ] && echo "PASS"
exit $fail
