#!/usr/bin/env bash
# For each tool given: --help prints a usage text on stdout and exits 0 without touching
# the working folder; an unknown option is refused with a non-zero status and leaves no
# file behind (a tool must never take "--help" for a folder to write into).
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
for tool in "$@"; do
  name=$(basename "$tool")
  out=$("$tool" --help 2>/dev/null); rc=$?
  [ $rc -eq 0 ] || fail "$name --help exits $rc"
  grep -qi 'usage' <<<"$out" || fail "$name --help prints no usage: $out"
  err=$("$tool" --no-such-option 2>&1 >/dev/null); rc=$?
  [ $rc -ne 0 ] || fail "$name accepts --no-such-option"
  grep -qi 'unknown\|usage' <<<"$err" || fail "$name refuses --no-such-option without saying why: $err"
  left=$(ls -A)
  [ -z "$left" ] || { fail "$name left files behind: $left"; rm -rf ./* ./.[!.]* 2>/dev/null; }
done
[ $failed -eq 0 ] && echo "tools ok"
exit $failed
