#!/usr/bin/env bash
# The Debian package, checked without installing it: scripts/package packs
# the build given, the very program the tests ran, dpkg-deb unpacks it into
# a temporary root, and then
# - lintian finds no error and no warning;
# - every file is where the desktop looks for it, icons at their sizes;
# - desktop-file-validate prints nothing at all (not even a hint), the menu
#   entry names the window class the program sets, appstreamcli finds
#   nothing wrong in an AppStream file with its release and launchable, and
#   man renders the page without a warning;
# - the unpacked program, started from an empty folder, shows a first frame
#   pixel-identical to the build tree's program started beside its texture,
#   and a different one once its installed texture is taken away.
#
# Usage: tests/package/check_package.sh BUILD_DIR   (a build with tools/grab_window,
#   configured with Debian's flags as scripts/test configures build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/first_frame.sh"

work=$(mktemp -d)
frames="$build/test-output/package"
mkdir -p "$frames"
cleanup() {
  stop_program
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package check: $*" >&2
  exit 1
}

deb=$("$root/scripts/package" "$build" | tail -n1)
echo "package: $deb"
dpkg-deb -f "$deb"
unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"

echo "== lintian"
# lintian leaves a cache folder of its own behind in TMPDIR: give it one
# inside ours.
mkdir "$work/lintian-tmp"
findings=$(TMPDIR="$work/lintian-tmp" lintian "$deb" 2>&1 | grep -v '^running with root privileges' || true)
if grep -qE '^[EW]: ' <<<"$findings"; then
  fail "lintian: $findings"
fi
[ -n "$findings" ] && echo "$findings"

echo "== layout"
for file in usr/bin/vase usr/share/vase/VentPrairie.raw usr/share/applications/vase.desktop \
  usr/share/man/man1/vase.1.gz usr/share/metainfo/org.vase_viewer.vase.metainfo.xml \
  usr/share/doc/vase/copyright usr/share/doc/vase/changelog.gz; do
  [ -f "$unpacked/$file" ] || fail "missing /$file"
done
for size in 48 128 256; do
  icon="$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/vase.png"
  file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "$icon is not a ${size} x ${size} RGBA PNG: $(file -b "$icon")"
done
dpkg-deb -f "$deb" Depends | grep -q "libglut" || fail "Depends names no GLUT library"

echo "== desktop entry, AppStream, man page"
desktop=$(desktop-file-validate "$unpacked/usr/share/applications/vase.desktop" 2>&1) ||
  fail "desktop-file-validate: $desktop"
[ -z "$desktop" ] || fail "desktop-file-validate: $desktop"
grep -qx 'StartupWMClass=Vase' "$unpacked/usr/share/applications/vase.desktop" ||
  fail "the menu entry does not name the window class Vase"
metainfo="$unpacked/usr/share/metainfo/org.vase_viewer.vase.metainfo.xml"
grep -q '<release version="[0-9][0-9.]*"' "$metainfo" || fail "the AppStream file has no release"
grep -q '<launchable type="desktop-id">vase.desktop</launchable>' "$metainfo" ||
  fail "the AppStream file does not launch vase.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.vase_viewer.vase.metainfo.xml" ||
  fail "appstreamcli validate found problems"
man_warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$unpacked/usr/share/man/man1/vase.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man -l: $man_warnings"
LC_ALL=C.UTF-8 man -l "$unpacked/usr/share/man/man1/vase.1.gz" 2>/dev/null | grep -q "VentPrairie.raw" ||
  fail "man -l rendered no page"

# Starts PROGRAM in FOLDER, saves its first frame as OUTPUT and ends it.
first_frame() {
  local program=$1 folder=$2 output=$3
  start_program "$folder" "$program"
  save_first_frame "$build/tools/grab_window" "$output" 30 || fail "no window from $program"
  stop_program
}

# The same PNG writer saves both frames, so equal pixels make equal files.
echo "== first frames (kept in $frames)"
start_xvfb
mkdir "$work/empty"
first_frame "$build/vase" "$build" "$frames/build-tree.png"
first_frame "$unpacked/usr/bin/vase" "$work/empty" "$frames/installed.png"
[ -z "$(ls -A "$work/empty")" ] || fail "the program left files in its working folder"
cmp -s "$frames/build-tree.png" "$frames/installed.png" ||
  fail "the unpacked program's first frame differs from the build tree's"
mv "$unpacked/usr/share/vase/VentPrairie.raw" "$work/texture.raw"
first_frame "$unpacked/usr/bin/vase" "$work/empty" "$frames/installed-without-texture.png"
cmp -s "$frames/build-tree.png" "$frames/installed-without-texture.png" &&
  fail "the frame did not change without the installed texture: the comparison proves nothing"
echo "package check: passed"
