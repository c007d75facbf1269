# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the real-window tests: a program in a real X window, driven with xdotool. Every wait
# is for something the test can see (a window shown, framed, focused or gone, a menu open, a file
# written, a process ended) through `poll`; a loaded machine makes a test slower, and a thing that
# never comes fails it by name.
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no X display (scripts/test provides one)"; exit 77; }

fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

# Limits in seconds: a program's start-up, and any one step after it. Both lie far above what a
# loaded machine takes, so that they are reached only when the awaited thing does not come at all.
startup_limit=60
step_limit=20

# A window title as an xdotool search pattern that matches just that title.
exact_title() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][().*^$+?{}|\\]/\\&/g')"; }

# Visible windows titled exactly $1, one id a line.
windows_titled() { xdotool search --onlyvisible --name "$(exact_title "$1")" 2>/dev/null; }

# Condition: a visible window titled exactly $1 that the window manager has framed (clicks on its
# frame land then), or shows full screen without a frame; prints its id.
window_framed() {
    local id
    id=$(windows_titled "$1" | head -n 1)
    [ -n "$id" ] && { xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' || full_screen "$id"; } &&
        echo "$id"
}

# Condition: the window $1 is shown full screen.
full_screen() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }

# The frame the window $1 is drawn with, as "LEFT RIGHT TOP BOTTOM": its _NET_FRAME_EXTENTS, or
# none for a full-screen window (metacity keeps announcing the frame it drew before).
frame_extents() {
    if full_screen "$1"; then
        echo 0 0 0 0
    else
        xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,
    fi
}

# Condition: no visible window is titled exactly $1.
window_gone() { ! windows_titled "$1" | grep -q .; }

# Condition: the window $1 has the keyboard focus, so that keys pressed now reach it.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Condition: a popup menu of the focused program is open: Qt maps it as a window of its own that
# the window manager leaves alone (override-redirect), a child of the root window; prints its id.
# Its window type tells a tooltip, but not a menu: one opened a second time may come as normal.
menu_open() {
    local program id
    program=$(xdotool getwindowpid "$(xdotool getwindowfocus)" 2>/dev/null) || return 1
    for id in $(xdotool search --onlyvisible --maxdepth 1 --class . 2>/dev/null); do
        if [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$program" ] &&
            xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
            ! xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Condition: no popup menu is open.
no_menu_open() { ! menu_open >/dev/null; }

# Condition: the process $1 has ended.
process_ended() { ! kill -0 "$1" 2>/dev/null; }

# Condition: the file $1 exists and is not empty.
file_written() { [ -s "$1" ]; }

# Waits until the window $1 has the keyboard focus.
wait_for_focus() { poll "$step_limit" has_focus "$1" || fail "window $1 did not get the keyboard focus"; }

# Waits until the program of the focused window has handled every key and click before: it opens
# the menu with the access key $1 and closes it again. Shows that a thing that did not happen
# by now will not happen for what came before.
caught_up() {
    open_menu "$1"
    xdotool key Escape
    poll "$step_limit" no_menu_open || fail "Escape left the menu open"
}

# The time stamp of the last key or click that the program of the window $1 took: Qt writes it as
# _NET_WM_USER_TIME, on the window or, where the window manager supports one (metacity), on the
# window's user-time window; empty before the first.
user_time() {
    local holder
    holder=$(xprop -id "$1" _NET_WM_USER_TIME_WINDOW 2>/dev/null | sed -n 's/.*window id # //p')
    xprop -id "${holder:-$1}" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = //p'
}

# Condition: the window $1 carries a user time other than $2.
user_time_other_than() { [ "$(user_time "$1")" != "$2" ] && [ -n "$(user_time "$1")" ]; }

# Waits until the program of the focused window $1 has handled every event before: it presses
# Shift, which no window of ours answers, and waits for the key's time stamp on the window. The
# program takes the X events in order, so what they showed (a first frame painted, a dialog
# closed) is done by then. A call the program posted meanwhile may still be waiting behind the key:
# $2 = twice presses a second time, after which it has run.
program_caught_up() {
    local before
    before=$(user_time "$1")
    xdotool key --clearmodifiers shift
    poll "$step_limit" user_time_other_than "$1" "$before" || fail "window $1 took no key"
    [ "${2:-}" = twice ] && program_caught_up "$1"
    return 0
}

# Waits until the window manager has handled every event and request before, a drag of a title
# bar included: it maps a small window of another program, one that asks for no keyboard focus,
# and waits until the window manager has framed it. A window manager takes the X server's events
# in order, so a move it would have made for the drag has been made by then.
wm_caught_up() {
    local probe title="kavento-wm-probe-$$"
    xmessage -title "$title" -geometry +0+0 -xrm '*input: False' -timeout 120 . >/dev/null 2>&1 &
    probe=$!
    poll "$step_limit" window_framed "$title" >/dev/null || {
        kill "$probe" 2>/dev/null
        fail "the window manager framed no new window"
    }
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    wait_until_gone "$title" || fail "the probe window stayed"
}

# Waits for a visible window whose title is exactly $1, framed by the window manager, and prints
# its id; $2 is the limit in seconds.
wait_for_window() { poll "${2:-$step_limit}" window_framed "$1"; }

# Waits until no visible window is titled exactly $1.
wait_until_gone() { poll "$step_limit" window_gone "$1"; }

# Brings the window $1 to the front and waits until it has the keyboard focus.
activate() {
    xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
    poll "$step_limit" has_focus "$1"
}

# Presses the access key $1 of a menu in the focused window (d for "&Datei") and waits until the
# menu is open, so that the next key chooses an entry in it.
open_menu() {
    xdotool key --clearmodifiers "alt+$1"
    poll "$step_limit" menu_open >/dev/null || fail "Alt+$1 opened no menu"
}

# Chooses the entry with the access key $2 in the menu with the access key $1 of the focused
# window, and waits until the menu has closed.
choose_entry() {
    open_menu "$1"
    xdotool key "$2"
    poll "$step_limit" no_menu_open || fail "the menu stayed open after the key '$2'"
}

# Client-area origin of a window on the screen, as "X Y" (xwininfo counts the frame once).
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# Waits for the process $1 to end and returns its exit code; 124 when it still runs after $2
# seconds, and it is killed then.
wait_for_exit() {
    local pid=$1 limit=${2:-$step_limit}
    if poll "$limit" process_ended "$pid"; then
        wait "$pid"
        return $?
    fi
    kill "$pid" 2>/dev/null
    return 124
}

# "&Beenden" in the launcher $1; returns the exit code of the program $2 (124: it did not end).
end_with_beenden() {
    activate "$1" || return 124
    xdotool key --clearmodifiers alt+b
    wait_for_exit "$2"
}

# Opens a launcher entry by its access keys (Alt+menu key, then the entry's key) and prints the
# id of the window titled $4 once it has the keyboard focus.
open_entry() {
    local launcher=$1 menu_key=$2 entry_key=$3 title=$4 window
    activate "$launcher" || return 1
    open_menu "$menu_key"
    xdotool key "$entry_key"
    window=$(wait_for_window "$title") || return 1
    poll "$step_limit" has_focus "$window" || return 1
    echo "$window"
}

# "Datei" > "Schließen" in the focused quiz whose pass has been evaluated: the quiz closes, and no
# second evaluation appears.
# $1 is the launcher.
close_evaluated_quiz() {
    local launcher=$1
    choose_entry d s
    wait_until_gone "Risse" || fail "Datei > Schließen left the quiz open"
    # An evaluation the closing quiz posted would have opened, modal, before the launcher took two
    # more keys; one shown would have kept the focus from the launcher.
    if poll "$step_limit" has_focus "$launcher"; then
        program_caught_up "$launcher" twice
    fi
    window_gone "Auswertung" || fail "a second evaluation on closing"
}

# Condition: the window titled $1 is where the program puts a window: its frame centred on the
# screen or on the work area, or its top left at the work area's, where it does not fit or is
# maximised. The program corrects the place once the window manager has framed the window.
placed_by_program() {
    local id x y w h left right top bottom sw sh ax ay aw ah
    id=$(window_framed "$1") || return 1
    read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}')
    read -r left right top bottom < <(frame_extents "$id")
    x=$((x - left)) y=$((y - top)) w=$((w + left + right)) h=$((h + top + bottom))
    read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ' ')
    read -r ax ay aw ah < <(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | cut -d, -f1-4 | tr -d ,)
    [ -n "$ah" ] || { ax=0 ay=0 aw=$sw ah=$sh; }
    centred() { local dx=$((2 * x + w - 2 * $1 - $3)) dy=$((2 * y + h - 2 * $2 - $4)); [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; }
    centred 0 0 "$sw" "$sh" || centred "$ax" "$ay" "$aw" "$ah" || [ "$x $y" = "$ax $ay" ] ||
        kept_maximised_at "$id" "$x" "$y" "$ax" "$ay"
}

# Condition: the window $1, as drawn from $2,$3, is one that xfwm4 maximised on its own at the top
# left of the work area ($4,$5). xfwm4 maximises a window larger than the screen itself when it
# maps it, draws it 5 px in from the corner (where its border would be), and keeps it there
# against the program's moves; the title bar is on the screen and the move key moves the window.
kept_maximised_at() {
    [ "${KAVENTO_WM:-openbox}" = xfwm4 ] && [ "$2 $3" = "$(($4 + 5)) $(($5 + 5))" ] &&
        xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}

# Starts a program with the given arguments and waits for its window titled $1, placed where the
# program puts it; sets pid and id. The program is killed when the test ends early.
start_program() {
    local title=$1
    shift
    "$@" &
    pid=$!
    trap 'kill $pid 2>/dev/null' EXIT
    id=$(wait_for_window "$title" "$startup_limit") ||
        fail "no window titled '$title' within $startup_limit s ($(process_ended $pid && echo ended || echo running))"
    poll "$step_limit" placed_by_program "$title" || fail "'$title' was not placed by the program"
}

# Datei > Grafik in the focused exercise window, then the name typed into the real save dialog.
export_as() {
    choose_entry d g
    type_into_save_dialog "$1"
}

# Types the name $1 into the save dialog that is opening and presses Return.
type_into_save_dialog() {
    local dialog
    dialog=$(wait_for_window "Speichern unter") || fail "no save dialog"
    poll "$step_limit" has_focus "$dialog" || fail "the save dialog did not take the keyboard focus"
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# Waits until the file exists and is not empty.
wait_for_file() { poll "$step_limit" file_written "$1" || fail "no file $1"; }

# Condition: a message box "Fehler" or "Information" is shown; prints its title and id.
message_box_shown() {
    local box id
    for box in Fehler Information; do
        id=$(windows_titled "$box" | head -n 1)
        [ -n "$id" ] && { echo "$box $id"; return 0; }
    done
    return 1
}

# Presses the default button (OK) of the focused window and reports which message box came
# ("Fehler", "Information" or "none"), closing it again and waiting until the window has the
# keyboard focus back.
answer() {
    local window box id
    window=$(xdotool getwindowfocus)
    xdotool key --clearmodifiers Return
    # "none" is a finding too: a button that does nothing shows no event, so the wait for a box
    # that does not come ends after five seconds.
    if ! read -r box id < <(poll 5 message_box_shown 2>/dev/null); then
        echo none
        return
    fi
    poll "$step_limit" has_focus "$id" || fail "the message box '$box' did not take the keyboard focus"
    xdotool key --clearmodifiers Return
    poll "$step_limit" window_gone "$box" || fail "the message box '$box' stayed open"
    poll "$step_limit" has_focus "$window" || fail "the window did not get the keyboard focus back from '$box'"
    echo "$box"
}

# Black pixels in the evaluation's "Schließen" (100,368, 185 x 36) in the screenshot $1: its text,
# once it is enabled.
evaluation_button_black() {
    convert "$1" -crop 185x36+100+368 +repage -fx '(r < 0.15 && g < 0.15 && b < 0.15) ? 1 : 0' \
        -format '%[fx:round(mean * w * h)]' info: 2>/dev/null
}

# Condition: the evaluation $1 has finished its animation: its "Schließen" shows in black text
# (plain background while hidden, grey text while disabled).
evaluation_closable() {
    local shot black
    shot=$(mktemp --suffix=.png)
    import -window "$1" "$shot" 2>/dev/null && black=$(evaluation_button_black "$shot")
    rm -f "$shot"
    [ "${black:-0}" -gt 20 ]
}

# The evaluation's animation takes about ten seconds with the program's real timing.
evaluation_limit=40

# Clicks the evaluation's "Schließen" once it can be used and waits until the dialog has gone.
close_evaluation() {
    local evaluation=$1 ex ey
    poll "$evaluation_limit" evaluation_closable "$evaluation" || return 1
    read -r ex ey < <(window_origin "$evaluation")
    xdotool mousemove $((ex + 190)) $((ey + 385)) click 1
    wait_until_gone "Auswertung"
}
