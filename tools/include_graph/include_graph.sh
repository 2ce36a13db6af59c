#!/usr/bin/env bash
# Prints the folder-to-folder include graph of the program, read from the
# `#include "folder/..."` lines, and checks it against the floors: a folder includes
# only folders on lower floors (and, on the floor of chart/ and sources/, sources/
# builds on chart/). The library dependencies (DEPS of vx_library in each folder's
# CMakeLists.txt) are checked the same way. Every edge that goes up, or sideways the
# other way, and every cycle between folders is reported; the exit status is 1 when
# there is one.
#
# usage: include_graph.sh [SOURCE_DIR]
set -euo pipefail
case ${1:-} in
  -h|--help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
  -*) echo "include_graph.sh: unknown option $1" >&2; echo "usage: include_graph.sh [SOURCE_DIR]" >&2; exit 2 ;;
esac
src=${1:-$(dirname "$0")/../..}
cd "$src"

# Floors, lowest first. Folders on one floor are ordered by their position in the
# line: a later one may include an earlier one, not the reverse.
floors=(
  "platform"
  "vocabulary"
  "chart sources"
  "graph"
  "indicators"
  "chartwin"
  "output"
  "ui"
  "app"
)

rank=""
for i in "${!floors[@]}"; do
  j=0
  for f in ${floors[$i]}; do
    rank+="$f $i $j"$'\n'
    j=$((j + 1))
  done
done

folders=$(printf '%s' "$rank" | awk '{print $1}')
# "I from to" per include line and "L from to" per library dependency.
edges=$(for f in $folders; do
  [ -d "$f" ] || continue
  grep -rhoE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[A-Za-z0-9_]+/' "$f" |
    sed -E 's/.*"([A-Za-z0-9_]+)\/$/\1/' | sed "s/^/I $f /"
  if [ -f "$f/CMakeLists.txt" ]; then
    tr '\n' ' ' < "$f/CMakeLists.txt" | grep -oE 'vx_library\([^)]*\)' | grep -oE 'DEPS[^)]*' |
      grep -oE 'vx_[a-z_]+' | sed -E 's/^vx_//; s/^platform_base$/platform/' | sed "s/^/L $f /"
  fi
done)

printf '%s\n' "$edges" | awk -v rank="$rank" '
BEGIN {
  n = split(rank, lines, "\n")
  for (i = 1; i <= n; ++i) {
    if (split(lines[i], p, " ") < 3) continue
    floor[p[1]] = p[2]; seat[p[1]] = p[3]; order[++count] = p[1]
  }
}
NF == 3 && ($3 in floor) && $2 != $3 {
  if ($1 == "I") uses[$2 " " $3]++
  else links[$2 " " $3] = 1
}
function up(a, b) {   # true when folder a may not include folder b
  return floor[b] > floor[a] || (floor[b] == floor[a] && seat[b] > seat[a])
}
function visit(v,    k, w) {   # depth-first search for cycles over the edges
  state[v] = 1; stack[++depth] = v
  for (k = 1; k <= count; ++k) {
    w = order[k]
    if (!((v " " w) in uses)) continue
    if (state[w] == 1) {
      path = w; for (d = depth; d >= 1 && stack[d] != w; --d) path = stack[d] " -> " path
      print "CYCLE: " w " -> " path; bad = 1
    } else if (state[w] == 0) visit(w)
  }
  state[v] = 2; --depth
}
END {
  for (i = 1; i <= count; ++i) {
    a = order[i]; line = ""
    for (k = 1; k <= count; ++k) {
      b = order[k]
      if ((a " " b) in uses) line = line sprintf(" %s(%d)", b, uses[a " " b])
    }
    printf "%-11s floor %d ->%s\n", a "/", floor[a], (line == "" ? " (nothing)" : line)
  }
  for (i = 1; i <= count; ++i) for (k = 1; k <= count; ++k) {
    a = order[i]; b = order[k]
    if ((a " " b) in uses && up(a, b)) { print "UPWARD: " a "/ includes " b "/ (" uses[a " " b] " lines)"; bad = 1 }
    if ((a " " b) in links && up(a, b)) { print "UPWARD: library of " a "/ depends on " b "/"; bad = 1 }
  }
  for (i = 1; i <= count; ++i) if (state[order[i]] == 0) visit(order[i])
  if (bad) exit 1
  print "no upward edge, no cycle"
}'
