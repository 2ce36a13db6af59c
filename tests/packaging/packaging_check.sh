#!/usr/bin/env bash
# Installs the build under a scratch prefix and checks what a desktop needs of it, then
# builds the Debian package and checks its files and declared dependencies.
# Exit 77 (skipped) only for the package part when dpkg-deb is absent.
set -euo pipefail
build=$1 src=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || { cat "$scratch/install.log"; fail "install"; }
for f in bin/vexlar bin/vexlar-dde share/applications/vexlar.desktop share/mime/packages/vexlar.xml \
         share/icons/hicolor/scalable/apps/vexlar.svg share/man/man1/vexlar.1 share/man/man1/vexlar-dde.1 \
         share/vexlar/README.TXT share/icons/hicolor/scalable/actions/document-open.svg \
         share/icons/hicolor/scalable/actions/vexlar-line-vertical.svg; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vexlar.png
  [ -s "$icon" ] || fail "missing icon $size"
  # PNG width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "icon $size is $dims"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/vexlar.desktop" || fail "desktop entry"
fi
grep -q '^Categories=.*Finance;' "$prefix/share/applications/vexlar.desktop" || fail "category Finance"
grep -q '^MimeType=.*text/csv;.*application/x-vexlar-group;' "$prefix/share/applications/vexlar.desktop" \
  || fail "MIME types"

# The installed program keeps its settings in the user's configuration directory, never
# beside its executable, and loads data as the build does.
home=$scratch/home
mkdir -p "$home"
out=$(env -u VEXLAR_HOME HOME="$home" XDG_CONFIG_HOME="$home/cfg" "$prefix/bin/vexlar" --dump "$src/samples/ACME.CSV")
[ "$(printf '%s\n' "$out" | sed -n 1p)" = "$(printf 'format\tDOHLCV')" ] || fail "installed --dump: $out"
[ -d "$home/cfg/vexlar" ] || fail "settings directory not in XDG_CONFIG_HOME"
[ ! -e "$prefix/bin/VEXLAR.INI" ] || fail "settings beside the installed executable"
"$prefix/bin/vexlar-dde" --help > /dev/null || fail "vexlar-dde --help"

command -v dpkg-deb >/dev/null && command -v cpack >/dev/null || { echo "dpkg-deb absent: package not checked"; exit 77; }
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pkg" > cpack.log 2>&1) \
  || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/pkg/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$scratch/files"
for f in ./usr/bin/vexlar ./usr/bin/vexlar-dde ./usr/share/applications/vexlar.desktop \
         ./usr/share/icons/hicolor/48x48/apps/vexlar.png ./usr/share/man/man1/vexlar.1 ./usr/share/vexlar/README.TXT; do
  grep -qx "$f" "$scratch/files" || fail "package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland"
for lib in libqt6widgets6 libqt6printsupport6 libqt6dbus6 libqt6svg6 libc6 libstdc++6 qt6-qpa-plugins; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = vexlar ] || fail "package name"
echo "package $(basename "$deb"): $(wc -l < "$scratch/files") entries; Depends: $depends"
