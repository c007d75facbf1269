# SPDX-License-Identifier: GPL-3.0-or-later
# What the pupil sees of a window's size and place, on top of lib.sh: the client area from
# xwininfo, the frame from _NET_FRAME_EXTENTS (xdotool counts the frame offset twice).

# Runs the calling script again on a display of its own with the screen size $1 and the window
# manager of KAVENTO_WM (openbox unless set), unless it already runs on one.
own_display() {
    if [ "${KAVENTO_OWN_DISPLAY:-}" != yes ]; then
        KAVENTO_SCREEN=$1 KAVENTO_OWN_DISPLAY=yes exec "$(dirname "$0")/../../scripts/with-display" "$0" "${@:2}"
    fi
}

# Client area as "X Y W H".
client_rect() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

# The window as drawn, frame and title bar included, as "X Y W H".
outer_rect() {
    local x y w h left right top bottom
    read -r x y w h < <(client_rect "$1")
    read -r left right top bottom < <(frame_extents "$1")
    echo $((x - ${left:-0})) $((y - ${top:-0})) $((w + ${left:-0} + ${right:-0})) $((h + ${top:-0} + ${bottom:-0}))
}

# The work area the window manager leaves for windows, as "X Y W H".
work_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | cut -d, -f1-4 | tr -d ,)
    if [ -z "$area" ]; then
        area="0 0 $(xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ' ')"
    fi
    echo "$area"
}

# Fails unless the rectangle "X Y W H" $2 is centred on the rectangle $3 within $4 pixels
# (frames of odd sizes cannot be centred to the pixel); $1 names the case.
expect_centred() {
    local what=$1 ax ay aw ah bx by bw bh tolerance=${4:-1}
    read -r ax ay aw ah <<<"$2"
    read -r bx by bw bh <<<"$3"
    local dx=$(((2 * ax + aw) - (2 * bx + bw))) dy=$(((2 * ay + ah) - (2 * by + bh)))
    [ "${dx#-}" -le $((2 * tolerance)) ] && [ "${dy#-}" -le $((2 * tolerance)) ] ||
        fail "$what: window at $2 is not centred on $3 (centre off by $((dx / 2)),$((dy / 2)))"
}

# Condition: the window $1 is centred on the rectangle $2.
centred_on() { expect_centred "window $1" "$(outer_rect "$1")" "$2"; }

# Waits until the window is centred on the rectangle; the window manager places in steps.
wait_centred() {
    local what=$1 window=$2 around=$3
    poll "$step_limit" centred_on "$window" "$around" && return 0
    expect_centred "$what" "$(outer_rect "$window")" "$around"
}

# Fails unless the rectangle "X Y W H" $2 stands where the program places a window of its size
# over the rectangle $3: centred on it, then kept inside the work area, one larger than the work
# area at its top (title bar on the screen). Within a pixel; $1 names the case.
expect_placed() {
    local what=$1 _ w h bx by bw bh ax ay aw ah
    read -r _ _ w h <<<"$2"
    read -r bx by bw bh <<<"$3"
    read -r ax ay aw ah < <(work_area)
    local ex=$((bx + (bw - w) / 2)) ey=$((by + (bh - h) / 2))
    ((ex > ax + aw - w)) && ex=$((ax + aw - w))
    ((ex < ax)) && ex=$ax
    ((ey > ay + ah - h)) && ey=$((ay + ah - h))
    ((ey < ay)) && ey=$ay
    # Centred on the place it belongs, at its own size: there.
    expect_centred "$what (over $3, work area $ax $ay $aw $ah)" "$2" "$ex $ey $w $h"
}

# Condition: the window $1 stands where the program places it over the rectangle $2.
placed_on() { expect_placed "window $1" "$(outer_rect "$1")" "$2"; }

# Waits until the window stands where the program places it over the rectangle.
wait_placed_on() {
    local what=$1 window=$2 around=$3
    poll "$step_limit" placed_on "$window" "$around" && return 0
    expect_placed "$what" "$(outer_rect "$window")" "$around"
}

# Condition: the window $1 as drawn covers the whole work area, or, full screen (where the framed
# window would not show every control), the whole screen.
fills_work_area() {
    [ "$(outer_rect "$1")" = "$(work_area)" ] ||
        { full_screen "$1" && [ "$(outer_rect "$1")" = "0 0 $(xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ' ')" ]; }
}

# Fails unless the window as drawn covers the whole work area, once the window manager is done.
expect_fills_work_area() {
    local what=$1 window=$2
    poll "$step_limit" fills_work_area "$window" ||
        fail "$what: window at $(outer_rect "$window") does not fill the work area $(work_area)"
}

# Presses on the title bar of the window and drags by DX DY; prints nothing.
drag_title_bar() {
    local window=$1 dx=$2 dy=$3 x y w h step
    read -r x y w h < <(client_rect "$window")
    local top
    top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d , | awk '{print $3}')
    local px=$((x + w / 3)) py=$((y - ${top:-20} / 2))
    xdotool mousemove "$px" "$py" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync $((px + dx * step / 8)) $((py + dy * step / 8))
    done
    xdotool mouseup 1
    wm_caught_up
}

# Condition: the window $1's outer rectangle is $2.
at_rect() { [ "$(outer_rect "$1")" = "$2" ]; }

# The key that, held, lets the window manager move a window by a drag anywhere in it: Super
# under metacity and kwin (whose default it is in Debian's version), Alt under the others.
move_key() {
    case "${KAVENTO_WM:-openbox}" in
    metacity | kwin) echo super ;;
    *) echo alt ;;
    esac
}

# Drags with the window manager's move key held in the middle of the window $1's client area.
drag_with_move_key() {
    local window=$1 x y w h modifier step
    modifier=$(move_key)
    read -r x y w h < <(client_rect "$window")
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) keydown "$modifier" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync $((x + w / 2 - 10 * step)) $((y + h / 2 - 8 * step))
    done
    xdotool mouseup 1 keyup "$modifier"
    wm_caught_up
}

# Fails if a title-bar drag leaves the window moved. A window manager that takes the drag despite
# the hints (kwin) has the window put back by the program once it stands still: that is awaited.
# A full-screen window, which has no title bar, must stay full screen where it is when dragged
# with the window manager's move key.
expect_drag_moves_nothing() {
    local what=$1 window=$2 before after
    if full_screen "$window"; then
        before=$(client_rect "$window")
        drag_with_move_key "$window"
        after=$(client_rect "$window")
        [ "$before" = "$after" ] || fail "$what: a drag with the move key moved the full-screen window from $before to $after"
        full_screen "$window" || fail "$what: a drag with the move key took the window out of full screen"
        return
    fi
    before=$(outer_rect "$window")
    drag_title_bar "$window" 60 40
    poll "$step_limit" at_rect "$window" "$before" ||
        fail "$what: a title-bar drag moved the window from $before to $(outer_rect "$window")"
}

# Condition: the window $1 is on the screen and not minimised.
shown() {
    xwininfo -id "$1" | grep -q 'Map State: IsViewable' && ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}

# True where the window manager refuses to minimise a window whose Motif hints lack the
# minimise function, as every window of the suite does: icewm.
wm_keeps_unminimisable() { [ "${KAVENTO_WM:-openbox}" = icewm ]; }

# Minimises the window as a window manager would and expects it back on the screen at once; or,
# under a window manager that honours the hints, expects it never to leave the screen.
expect_minimise_undone() {
    local what=$1 window=$2
    local log spy
    # The window may come back before any look could see it gone: a spy on its events records the
    # unmapping (xprop would read the state anew, already restored), and the look afterwards sees
    # it back. The spy is ready once it has seen a probe property set on the window.
    log=$(mktemp)
    stdbuf -oL xev -id "$window" -event structure -event property >"$log" 2>/dev/null &
    spy=$!
    spy_ready() { xprop -id "$window" -f _KAVENTO_PROBE 8s -set _KAVENTO_PROBE ready && grep -q _KAVENTO_PROBE "$log"; }
    poll "$step_limit" spy_ready || { kill $spy; fail "$what: cannot watch the window's events"; }
    xdotool windowminimize "$window" 2>/dev/null
    if wm_keeps_unminimisable; then
        # The window manager has handled the request once it frames a window mapped after it;
        # the spy has logged every event of the window before a second probe shows in its log.
        wm_caught_up
        spy_caught_up() { xprop -id "$window" -f _KAVENTO_PROBE_DONE 8s -set _KAVENTO_PROBE_DONE yes && grep -q _KAVENTO_PROBE_DONE "$log"; }
        poll "$step_limit" spy_caught_up || { kill $spy; fail "$what: cannot watch the window's events"; }
        kill $spy
        ! grep -q UnmapNotify "$log" || fail "$what: the window left the screen when asked to minimise"
        rm -f "$log"
        shown "$window" || fail "$what: asked to minimise, the window is not shown"
        return
    fi
    poll "$step_limit" grep -q UnmapNotify "$log" || { kill $spy; fail "$what: the window manager did not minimise the window"; }
    kill $spy
    rm -f "$log"
    poll "$step_limit" shown "$window" || fail "$what: minimised, the window did not come back"
}

# Saves a picture of the window as drawn into KAVENTO_SCREENSHOTS (when set) as $2.png.
keep_screenshot() {
    [ -n "${KAVENTO_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$KAVENTO_SCREENSHOTS"
    local x y w h
    read -r x y w h < <(outer_rect "$1")
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$KAVENTO_SCREENSHOTS/$2.png"
}
