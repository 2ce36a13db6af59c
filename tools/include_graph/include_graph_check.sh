#!/usr/bin/env bash
# Runs the include-graph checker over small trees: a clean one passes, and an upward
# include, a sideways include against the floor's order and a cycle are each reported.
set -euo pipefail
case ${1:-} in
  -h|--help) echo "usage: include_graph_check.sh CHECKER: runs the include-graph checker over small trees"; exit 0 ;;
  -*|'') echo "usage: include_graph_check.sh CHECKER" >&2; exit 2 ;;
esac
checker=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree() {  # tree NAME "folder/file:included/file" ...
  local root=$scratch/$1; shift
  mkdir -p "$root"
  for spec in "$@"; do
    local file=${spec%%:*} inc=${spec#*:}
    mkdir -p "$root/$(dirname "$file")"
    echo "#include \"$inc\"" >> "$root/$file"
  done
  echo "$root"
}

clean=$(tree clean graph/paint.cpp:chart/chart_data.h indicators/rsi.cpp:graph/graph_spec.h \
             sources/csi.cpp:chart/dates.h app/main.cpp:ui/options.h graph/pane.cpp:graph/pane.h)
out=$("$checker" "$clean") || fail "a clean tree is refused: $out"
grep -q '^graph/ .*floor 3 -> chart(1)$' <<<"$out" || fail "edge graph -> chart not printed: $out"

check_refused() {  # check_refused NAME EXPECTED-LINE spec...
  local name=$1 expected=$2; shift 2
  local root out
  root=$(tree "$name" "$@")
  if out=$("$checker" "$root"); then fail "$name passes: $out"; fi
  grep -qF "$expected" <<<"$out" || fail "$name: no '$expected' in: $out"
}
check_refused upward "UPWARD: graph/ includes indicators/ (1 lines)" graph/paint.cpp:indicators/catalog.h
check_refused sideways "UPWARD: chart/ includes sources/ (2 lines)" chart/load.cpp:sources/csi.h chart/load.h:sources/tc2000.h
check_refused cycle "CYCLE: chart -> app -> chart" chart/a.cpp:app/strings.h app/b.cpp:chart/chart_data.h
# A library that depends on a library above it (the call goes up even when no include does).
root=$(tree library sources/csi.cpp:chart/dates.h)
mkdir -p "$root/chart"
printf 'vx_library(vx_chart DEPS vx_platform_base\n  vx_vocabulary vx_sources)\n' > "$root/chart/CMakeLists.txt"
if out=$("$checker" "$root"); then fail "library edge passes: $out"; fi
grep -qF "UPWARD: library of chart/ depends on sources/" <<<"$out" || fail "library edge not named: $out"
# Spacing inside the directive does not hide an include.
check_refused spaced "UPWARD: platform/ includes app/" 'platform/x.cpp:app/frame.h'
sed -i 's/^#include/  #  include/' "$scratch/spaced/platform/x.cpp"
out=$("$checker" "$scratch/spaced") && fail "spaced include passes: $out"
echo "checker ok"
