# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the real-window tests: a program in a real X window, driven with xdotool.
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no X display (scripts/test provides one)"; exit 77; }

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits for a visible window whose title is exactly $1 and prints its id.
wait_for_window() {
    local title id
    title=$(printf '%s' "$1" | sed 's/[][().*^$+?{}|\\]/\\&/g') # a title, not a pattern
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
        # Ready once the window manager has framed it: clicks on the frame land then.
        if [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Brings the window $1 to the front with the keyboard focus.
activate() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# Waits until no visible window is titled exactly $1.
wait_until_gone() {
    local title
    title=$(printf '%s' "$1" | sed 's/[][().*^$+?{}|\\]/\\&/g')
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Client-area origin of a window on the screen, as "X Y" (xwininfo counts the frame once).
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Waits for a process to end and prints its exit code; fails after $2 tenths of a second.
wait_for_exit() {
    local pid=$1 limit=${2:-100}
    for _ in $(seq 1 "$limit"); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            return $?
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    return 124
}

# "&Beenden" in the launcher $1; returns the exit code of the program $2 (124: it did not end).
end_with_beenden() {
    activate "$1"
    sleep 0.2
    xdotool key --clearmodifiers alt+b
    wait_for_exit "$2" 100
}

# Opens a launcher entry by its access keys (Alt+menu key, then the entry's key) and prints the
# id of the window titled $4.
open_entry() {
    local launcher=$1 menu_key=$2 entry_key=$3 title=$4
    activate "$launcher"
    sleep 0.2
    xdotool key --clearmodifiers "alt+$menu_key"
    sleep 0.4
    xdotool key "$entry_key"
    local window
    window=$(wait_for_window "$title") || return 1
    sleep 0.5
    echo "$window"
}

# "Datei" > "Schließen" in the focused quiz whose pass has been evaluated: the quiz closes, and no
# second evaluation appears.
close_evaluated_quiz() {
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key s
    wait_until_gone "Risse" || fail "Datei > Schließen left the quiz open"
    sleep 1
    xdotool search --onlyvisible --name '^Auswertung$' >/dev/null 2>&1 && fail "a second evaluation on closing"
    return 0
}

# Starts a program with the given arguments and waits for its window titled $1; sets pid and id.
# The program is killed when the test ends early.
start_program() {
    local title=$1
    shift
    "$@" &
    pid=$!
    trap 'kill $pid 2>/dev/null' EXIT
    id=$(wait_for_window "$title") || fail "no window titled '$title'"
    sleep 0.3 # let the window manager finish placing it
}

# Datei > Grafik in the focused exercise window, then the name typed into the real save dialog.
export_as() {
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key g
    wait_for_window "Speichern unter" >/dev/null || fail "no save dialog"
    sleep 0.3
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# Waits until the file exists and is not empty.
wait_for_file() {
    for _ in $(seq 1 50); do [ -s "$1" ] && return 0; sleep 0.1; done
    fail "no file $1"
}

# Presses the default button (OK) and reports which message box came ("Fehler", "Information"
# or "none"), closing it again.
answer() {
    xdotool key --clearmodifiers Return
    local box
    for _ in $(seq 1 50); do
        for box in Fehler Information; do
            if xdotool search --onlyvisible --name "^$box\$" >/dev/null 2>&1; then
                sleep 0.2
                xdotool key --clearmodifiers Return
                sleep 0.3
                echo "$box"
                return
            fi
        done
        sleep 0.1
    done
    echo none
}

# Clicks the evaluation's "Schließen" (100,368, 185 x 36) until the dialog has gone; it appears
# only after the animation (about 10 s at most), and clicking earlier does nothing.
close_evaluation() {
    local evaluation=$1 ex ey
    for _ in $(seq 1 200); do
        sleep 0.1
        read -r ex ey < <(window_origin "$evaluation")
        xdotool mousemove $((ex + 190)) $((ey + 385)) click 1
        if ! xdotool search --onlyvisible --name "^Auswertung\$" >/dev/null 2>&1; then return 0; fi
    done
    return 1
}
