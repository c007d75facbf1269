#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture export as a pupil uses it: Datei > Grafik by keyboard, a name typed into the real
# save dialog; the JPEG holds the window at its outer size, title bar included, as baseline at
# quality 100. A second export by a bare name lands in the folder chosen first, the working
# directory stays empty. A name the rule formed from another ("Wuerfel.2" gives Wuerfel.jpg)
# brings the question "Datei ersetzen" before an existing file is replaced ("Nein" keeps it,
# "j" for "Ja" replaces it); a name typed as it is replaces without a question; ".jpg" brings
# an error box and writes nothing. Another program's always-on-top window lying over the
# window (frame and client area) leaves no pixel in the picture. Datei > Schließen ends the
# window.
set -u
harness=$1
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
cover=""
trap 'kill $pid $cover 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/cwd" "$work/Aufgaben"
cd "$work/cwd" || fail "no working directory"
"$harness" 0 &
pid=$!

id=$(wait_for_window "Datei-Probe" "$startup_limit") ||
    fail "no window titled 'Datei-Probe' within $startup_limit s (harness $(process_ended $pid && echo ended || echo running))"
# The window manager has framed the window: left, right, top and bottom border widths.
read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
[ "${top:-0}" -gt 0 ] || fail "the window manager reports no title bar"
activate "$id" || fail "the window did not get the keyboard focus"

export_as "$work/Aufgaben/Wuerfel.1.bmp"
picture="$work/Aufgaben/Wuerfel.jpg"
wait_for_file "$picture"

read -r width height < <(xwininfo -id "$id" | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h}')
outer="$((width + left + right))x$((height + top + bottom))"
size=$(identify -format '%wx%h' "$picture")
[ "$size" = "$outer" ] || fail "picture is $size, the window's outer size is $outer"
[ "$(identify -format '%Q %[interlace] %[colorspace]' "$picture")" = "100 None sRGB" ] ||
    fail "not a baseline colour JPEG at quality 100: $(identify -format '%Q %[interlace] %[colorspace]' "$picture")"

wait_for_focus "$id"
export_as "Zweites"
wait_for_file "$work/Aufgaben/Zweites.jpg"
[ -z "$(ls -A "$work/cwd")" ] || fail "files in the working directory: $(ls -A "$work/cwd")"

# A formed name over an existing file: the question, "Nein" (the default) keeps the file.
inode() { stat -c %i "$1"; }
before=$(inode "$picture")
wait_for_focus "$id"
export_as "Wuerfel.2"
question=$(wait_for_window "Datei ersetzen") || fail "no question before replacing Wuerfel.jpg formed from Wuerfel.2"
wait_for_focus "$question"
xdotool key --clearmodifiers Return
wait_until_gone "Datei ersetzen" || fail "the question stayed open"
activate "$id" || fail "the window did not get the keyboard focus back"
caught_up d # the export that was answered "Nein" has ended
[ "$(inode "$picture")" = "$before" ] || fail "\"Nein\" replaced Wuerfel.jpg"
[ ! -e "$work/Aufgaben/Wuerfel.2" ] || fail "a file named as typed was written"
# "Ja" replaces it.
activate "$id" || fail "the window did not get the keyboard focus"
export_as "Wuerfel.3"
question=$(wait_for_window "Datei ersetzen") || fail "no question for Wuerfel.3"
wait_for_focus "$question"
xdotool key j
wait_until_gone "Datei ersetzen" || fail "\"j\" did not answer the question"
replaced() { [ "$(inode "$picture")" != "$before" ]; }
poll "$step_limit" replaced || fail "\"Ja\" did not replace Wuerfel.jpg"
# The file's own name: replaced without a question.
before=$(inode "$picture")
activate "$id" || fail "the window did not get the keyboard focus"
export_as "Wuerfel"
poll "$step_limit" replaced || fail "typing Wuerfel did not replace Wuerfel.jpg"
# A question would have come before the file was written.
window_gone "Datei ersetzen" || fail "a question for the typed name"
# Nothing before the dot: an error box, no file.
activate "$id" || fail "the window did not get the keyboard focus"
export_as ".jpg"
box=$(wait_for_window "Fehler") || fail "no error box for .jpg"
wait_for_focus "$box"
xdotool key --clearmodifiers Return
wait_until_gone "Fehler" || fail "the error box stayed open"
[ ! -e "$work/Aufgaben/.jpg" ] || fail ".jpg was written"

# Names over the 255-byte limit. Over 255 characters Qt's save dialog greys out "Speichern"
# and says nothing: Return leaves the dialog open and nothing is written. A typed name within
# the limit whose written name passes it ("yyy…y.b", 252 letters: the rule writes "yyy…y.jpg",
# 256 bytes) gets the export's error box.
activate "$id" || fail "the window did not get the keyboard focus"
export_as "$(printf 'x%.0s' $(seq 1 300))"
# Refusing the name shows nothing; once the dialog has taken a later key, it would have closed
# had it taken the name.
program_caught_up "$(windows_titled "Speichern unter" | head -n 1)"
! window_gone "Speichern unter" || fail "the save dialog took a name of 300 characters"
xdotool key --clearmodifiers Escape
wait_until_gone "Speichern unter" || fail "the save dialog stayed open after Escape"
activate "$id" || fail "the window did not get the keyboard focus"
export_as "$(printf 'y%.0s' $(seq 1 252)).b"
box=$(wait_for_window "Fehler") || fail "no error box for a name of 256 bytes"
wait_for_focus "$box"
xdotool key --clearmodifiers Return
wait_until_gone "Fehler" || fail "the error box stayed open"
[ -z "$(find "$work/Aufgaben" -name 'yyy*')" ] || fail "a file with the long name was written"

# Another program's always-on-top window (magenta) over the title bar and the client area.
read -r cx cy < <(window_origin "$id")
"$harness" --cover $((cx + 150)) $((cy - top / 2)) 120 120 &
cover=$!
magenta_share() { convert "$1" -fuzz 25% -fill black +opaque '#ff00ff' -fill white -opaque '#ff00ff' -format '%[fx:mean]' info:; }
# Condition: the cover shows over the window's client area; prints the magenta share there.
cover_shown() {
    window_gone "Obenauf" && return 1
    import -window root "$work/screen.png"
    on_screen=$(convert "$work/screen.png" -crop "${width}x${height}+${cx}+${cy}" +repage png:- | magenta_share png:-)
    awk -v s="$on_screen" 'BEGIN { exit !(s > 0.01) }'
}
poll "$step_limit" cover_shown || fail "the cover does not lie over the window"
wait_for_focus "$id" # back from the error box; the cover takes none
export_as "Abgedeckt"
wait_for_file "$work/Aufgaben/Abgedeckt.jpg"
in_picture=$(magenta_share "$work/Aufgaben/Abgedeckt.jpg")
awk -v s="$in_picture" 'BEGIN { exit !(s == 0) }' || { cp "$work/Aufgaben/Abgedeckt.jpg" "$work/screen.png" "${TMPDIR:-/tmp}/" 2>/dev/null; false; } || fail "another window's pixels in the picture (magenta share $in_picture)"
size=$(identify -format '%wx%h' "$work/Aufgaben/Abgedeckt.jpg")
[ "$size" = "$outer" ] || fail "covered picture is $size, the window's outer size is $outer"
kill $cover 2>/dev/null
cover=""

activate "$id" || fail "the window did not get the keyboard focus"
choose_entry d s
wait_for_exit "$pid" || fail "Datei > Schließen did not close the window"
trap 'rm -rf "$work"' EXIT
echo "PASS: export through the real save dialog gives a $outer baseline JPEG without other windows; formed names ask, .jpg is refused; Schließen closes"
