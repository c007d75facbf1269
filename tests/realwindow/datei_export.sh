#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture export as a pupil uses it: Datei > Grafik by keyboard, a name typed into the real
# save dialog; the JPEG holds the window at its outer size, title bar included, as baseline at
# quality 100. A second export by a bare name lands in the folder chosen first, the working
# directory stays empty, and Datei > Schließen ends the window.
set -u
harness=$1
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/cwd" "$work/Aufgaben"
cd "$work/cwd" || fail "no working directory"
"$harness" 0 &
pid=$!

id=""
for _ in 1 2 3; do # a busy machine may take a while to start it
    id=$(wait_for_window "Datei-Probe") && break
done
[ -n "$id" ] || fail "no window titled 'Datei-Probe' (harness $(kill -0 $pid 2>/dev/null && echo running || echo ended))"
# The window manager frames the window: left, right, top and bottom border widths.
extents=""
for _ in $(seq 1 200); do
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$extents" ] && break
    sleep 0.1
done
read -r left right top bottom <<<"$extents"
[ "${top:-0}" -gt 0 ] || fail "the window manager reports no title bar"
sleep 0.5
activate "$id"


export_as "$work/Aufgaben/Wuerfel.1.bmp"
picture="$work/Aufgaben/Wuerfel.jpg"
wait_for_file "$picture"

read -r width height < <(xwininfo -id "$id" | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h}')
outer="$((width + left + right))x$((height + top + bottom))"
size=$(identify -format '%wx%h' "$picture")
[ "$size" = "$outer" ] || fail "picture is $size, the window's outer size is $outer"
[ "$(identify -format '%Q %[interlace] %[colorspace]' "$picture")" = "100 None sRGB" ] ||
    fail "not a baseline colour JPEG at quality 100: $(identify -format '%Q %[interlace] %[colorspace]' "$picture")"

sleep 0.3
export_as "Zweites"
wait_for_file "$work/Aufgaben/Zweites.jpg"
[ -z "$(ls -A "$work/cwd")" ] || fail "files in the working directory: $(ls -A "$work/cwd")"

sleep 0.3
xdotool key --clearmodifiers alt+d
sleep 0.3
xdotool key s
wait_for_exit "$pid" 50 || fail "Datei > Schließen did not close the window"
trap 'rm -rf "$work"' EXIT
echo "PASS: export through the real save dialog gives a $outer baseline JPEG; Schließen closes"
