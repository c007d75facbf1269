#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil's path to "Körper ansehen" in the real program, under the window manager of KAVENTO_WM
# and at the screen scale of QT_SCALE_FACTOR (1 unless set):
# - Kavento1, "&Frontalrisse" > "Schwierigkeit &1": solved by keys (Right, Return) as in
#   keyboard.sh; F2 then opens "Kavento 1: Körper N" over the exercise window.
# - G, A and F turn the body into the Grundriss, the Aufriss and the Frontalriss: the line under
#   the drawing says it turns, then the view comes to rest; each view's rest differs from the
#   others'.
# - Left turns it freely; Pos1 turns it back to the start view, drawn exactly as at opening.
# - a mouse drag turns it too; Return closes the window and
#   the exercise window has the keyboard again; F2, then Esc, opens and closes it once more.
#
#   koerper_ansehen.sh KAVENTO1 [SCREENSHOT_FOLDER]
set -u
. "$(dirname "$0")/wm_lib.sh"
scale=${QT_SCALE_FACTOR:-1}
own_display "$([ "$scale" = 1 ] && echo 1024x768 || echo 2048x1536)" "$@"
. "$(dirname "$0")/lib.sh"
kavento1=$1 shots=${2:-}
wm=${KAVENTO_WM:-openbox}

shot() { [ -n "$shots" ] && mkdir -p "$shots" && import -window "$koerper" "$shots/koerper-x$scale-$1.png"; }
picture() { import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# The line under the drawing that names the view (it says "dreht sich" while the body turns):
# the drawing is 320 pixels square, at the layout's margin of 11.
status_line() {
    import -window "$koerper" -crop "$((320 * scale))x$((18 * scale))+$((11 * scale))+$((333 * scale))" \
        -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# Condition: the status line differs from $1 (the turn has begun); prints the new one.
status_not() { local now; now=$(status_line); [ "$now" != "$1" ] && echo "$now"; }
# Condition: the window rests (the status line no longer says it turns, two pictures in a row
# alike); prints its picture.
rests() {
    local a b
    [ "$(status_line)" != "$turning" ] || return 1
    a=$(picture "$koerper")
    b=$(picture "$koerper")
    [ "$a" = "$b" ] && echo "$a"
}
# Presses key $1 and waits for the turn it starts to end; prints the picture at rest.
turn_by() {
    local before
    before=$(status_line)
    xdotool key --clearmodifiers "$1"
    turning=$(poll "$step_limit" status_not "$before") || fail "$wm: $1 did not start a turn"
    poll "$step_limit" rests || fail "$wm: the turn of $1 does not end"
}
koerper_window() {
    local id
    id=$(xdotool search --onlyvisible --name '^Kavento 1: Körper [0-9]+$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' && echo "$id"
}
no_koerper_window() { ! koerper_window >/dev/null; }

start_program "Kavento 1" "$kavento1" --seed 3
launcher=$id
title="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"
window=$(open_entry "$launcher" f 1 "$title") || fail "$wm: no exercise window '$title'"
activate "$window"

# Before the body is solved, F2 opens nothing.
xdotool key --clearmodifiers F2
! poll 2 koerper_window >/dev/null || fail "$wm: F2 opened the body before it was solved"

right=""
for attempt in $(seq 1 23); do
    result=$(answer)
    [ "$result" = Information ] && { right=yes; break; }
    xdotool key --clearmodifiers Right
done
[ "$right" = yes ] || fail "$wm: no candidate was right"

xdotool key --clearmodifiers F2
koerper=$(poll "$step_limit" koerper_window) || fail "$wm: F2 opened no 'Kavento 1: Körper N' window"
poll "$step_limit" has_focus "$koerper" || fail "$wm: the body's window did not take the keyboard"
turning=none
start=$(poll "$step_limit" rests) || fail "$wm: the start view does not rest"
shot start

seen="$start"
for key in g a f; do
    rest=$(turn_by "$key")
    case " $seen " in *" $rest "*) fail "$wm: the view of $key looks like another one" ;; esac
    seen="$seen $rest"
    shot "$key"
done

now=$(picture "$koerper")
xdotool key --clearmodifiers Left
changed() { [ "$(picture "$koerper")" != "$now" ]; }
poll "$step_limit" changed || fail "$wm: Left did not turn the body"
[ "$(turn_by Home)" = "$start" ] || fail "$wm: Pos1 did not bring back the start view exactly"

# By mouse: a drag turns the body.
read -r kx ky kw kh < <(outer_rect "$koerper")
now=$(picture "$koerper")
xdotool mousemove $((kx + kw / 2)) $((ky + kh / 3)) mousedown 1 mousemove $((kx + kw / 2 + 60)) $((ky + kh / 3 + 20)) mouseup 1
poll "$step_limit" changed || fail "$wm: a drag did not turn the body"
shot dragged

xdotool key --clearmodifiers Return
poll "$step_limit" no_koerper_window || fail "$wm: Return did not close the body's window"
poll "$step_limit" has_focus "$window" || fail "$wm: the exercise window did not get the keyboard back"
xdotool key --clearmodifiers F2
koerper=$(poll "$step_limit" koerper_window) || fail "$wm: F2 did not open the body again"
poll "$step_limit" has_focus "$koerper" || fail "$wm: the body's window did not take the keyboard"
xdotool key --clearmodifiers Escape
poll "$step_limit" no_koerper_window || fail "$wm: Esc did not close the body's window"
echo "PASS: $wm at scale $scale: solved, opened by F2, turned into three views by keys, freely and back, closed by Return and Esc"
