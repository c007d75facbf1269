#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The caption-drag lock leaves the close box working: a click on it ends the program.
set -u
program=$1 title=$2
. "$(dirname "$0")/lib.sh"

start_program "$title" "$program" --seed 1
read -r x y < <(window_origin "$id")
width=$(xwininfo -id "$id" | awk '/^  Width:/ {print $2}')
# The frame's close box sits at the right end of the title bar, just above the client area.
xdotool mousemove $((x + width - 8)) $((y - 11)) click 1
wait_for_exit "$pid"
code=$?
trap - EXIT
[ "$code" -eq 0 ] || fail "close box did not end the program (exit $code)"
echo "PASS: close box closes $title"
