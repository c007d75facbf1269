# SPDX-License-Identifier: GPL-3.0-or-later
# Steps of the acceptance scripts, on top of tests/realwindow/lib.sh.

# "yes" when the window manager shows the window maximised, else "no".
is_maximised() {
    if xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ &&
        xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; then
        echo yes
    else
        echo no
    fi
}

# Clicks at X Y of the designed 792 x 554 client area, which lies below the menu bar.
click_client() {
    local window=$1 cx=$2 cy=$3 x y height
    read -r x y < <(window_origin "$window")
    height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
    xdotool mousemove $((x + cx)) $((y + height - 554 + cy)) click 1
}

# Follows the arrow clicks of round $3 of the plan $2.
follow_round() {
    local window=$1 plan=$2 round=$3 what cx cy
    while read -r what cx cy; do
        click_client "$window" "$cx" "$cy"
        sleep 0.1
    done < <(awk -v r="round $round" '/^round / {on = ($0 == r); next} on && /^click / {print}' <<<"$plan")
    sleep 0.2
}

# The exported JPEG is a baseline picture at quality 100 of the window's outer size.
check_export() {
    local window=$1 file=$2 extents left right top bottom width height
    [ "$(identify -format '%Q %[interlace]' "$file")" = "100 None" ] || fail "$file is not baseline at quality 100"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<<"$extents"
    read -r width height < <(xwininfo -id "$window" | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h}')
    local size
    size=$(identify -format '%wx%h' "$file")
    [ "$size" = "$((width + left + right))x$((height + top + bottom))" ] ||
        fail "picture $size is not the window's outer size"
}

# Datei > Drucken through the real print dialog, printing into the PDF file $1.
print_to_pdf() {
    local file=$1 dialog
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key d
    dialog=$(wait_for_window "Drucken") || fail "no print dialog"
    sleep 0.5
    print_dialog_to_file "$dialog" "$file"
    wait_for_file "$file"
    # The file is complete once the dialog has gone and the size stays put.
    wait_until_gone "Drucken" || fail "the print dialog stayed open"
    sleep 0.5
}

# A one-page PDF.
check_pdf() {
    [ "$(head -c 5 "$1")" = "%PDF-" ] || fail "$1 is not a PDF file"
    local pages
    pages=$(pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}')
    [ "$pages" = 1 ] || fail "$1 has ${pages:-no} pages, not one"
}

# Waits until the evaluation has finished its animation (its "Schließen" button shows in black
# text, not greyed) and checks that the gauges stand at $2 percent right and the rest wrong.
check_evaluation() {
    local evaluation=$1 percent=$2 shot black richtig falsch
    shot=$(mktemp --suffix=.png)
    for _ in $(seq 1 150); do
        sleep 0.2
        import -window "$evaluation" "$shot" 2>/dev/null || continue
        # The button area (100,368, 185 x 36): plain background while the button is hidden, grey
        # text while it is disabled, black text once it can be used.
        black=$(evaluation_button_black "$shot")
        [ "${black:-0}" -gt 20 ] && break
    done
    [ "${black:-0}" -gt 20 ] || { rm -f "$shot"; fail "the evaluation's Schließen button never became usable"; }
    # Filled rows of each 250-pixel gauge, counted down a column clear of the percentage label.
    richtig=$(convert "$shot" -crop 1x250+110+64 +repage txt:- | grep -ci '#B9E9F9')
    falsch=$(convert "$shot" -crop 1x250+210+64 +repage txt:- | grep -ci '#FF9191')
    rm -f "$shot"
    local inner=$((richtig + falsch))
    [ "$inner" -gt 200 ] || fail "gauges not found (right $richtig, wrong $falsch rows)"
    local measured=$(((richtig * 100 + inner / 2) / inner))
    [ $((measured - percent)) -le 2 ] && [ $((percent - measured)) -le 2 ] ||
        fail "gauges show $measured % right, expected $percent %"
}

# Black pixels of the evaluation's "Schließen" in the screenshot $1: its text, when it is enabled.
evaluation_button_black() {
    convert "$1" -crop 185x36+100+368 +repage -fx '(r < 0.15 && g < 0.15 && b < 0.15) ? 1 : 0' \
        -format '%[fx:round(mean * w * h)]' info: 2>/dev/null
}

# In Qt's print dialog, with no printer installed, the printer is "In PDF-Datei drucken": the
# output file goes into "Ausgabe&datei" (Alt+D), and Return presses "Drucken".
print_dialog_to_file() {
    local dialog=$1 file=$2
    activate "$dialog"
    xdotool key --clearmodifiers alt+d
    sleep 0.2
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$file"
    sleep 0.2
    xdotool key --clearmodifiers Return
}

# Datei > Grafik where the entry has no access key (the quiz): the menu opens on its first entry
# ("&Drucken"), one step down is "Grafik".
export_by_arrow_keys() {
    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key Down
    sleep 0.2
    xdotool key Return
    wait_for_window "Speichern unter" >/dev/null || fail "no save dialog"
    sleep 0.3
    xdotool type --delay 20 "$1"
    xdotool key Return
}
