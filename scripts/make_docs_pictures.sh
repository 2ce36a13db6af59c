#!/bin/sh
# Makes the README's pictures again with the program itself, from the group file and
# settings kept in docs/ and the samples:
#   scripts/make_docs_pictures.sh [OUTDIR]     (default: docs/pictures)
# VEXLAR names the program to run (default: build/vexlar). The pictures are painted
# offscreen, in a program directory of their own and the C locale, so that the same
# build makes the same pixels; the docs test compares them with the committed ones.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/pictures}
vexlar=${VEXLAR:-$root/build/vexlar}
command -v pdftoppm >/dev/null || { echo "make_docs_pictures: pdftoppm (poppler-utils) is needed" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp "$root/docs/VEXLAR.INI" "$home/VEXLAR.INI"
unset DISPLAY WAYLAND_DISPLAY
export VEXLAR_HOME="$home" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$home"
mkdir -p "$out"
samples=$root/samples

# A chart with indicator panes and drawings, as opening docs/showcase.grp shows it.
"$vexlar" --render "$out/chart.png" --size 1000x640 --last 420 --group "$root/docs/showcase.grp" \
  "$samples/ACME.CSV" >/dev/null
# Six years of prices on a logarithmic scale.
"$vexlar" --render "$out/log-scale.png" --size 1000x460 --log "$samples/ACME.CSV" >/dev/null
# A printed page: two charts side by side on landscape A4, in colour.
"$vexlar" --print "$home/page.pdf" --paper A4 --landscape --charts-per-page 2 \
  --header "Weekly review" --group "$root/docs/showcase.grp" "$samples/ACME.CSV" "$samples/CORNF.CSV" >/dev/null
pdftoppm -png -r 60 -singlefile "$home/page.pdf" "$out/printed-page"
echo "wrote $out/chart.png, $out/log-scale.png and $out/printed-page.png"
