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
    # The clicks, and the answer after them, reach the window in this order.
    while read -r what cx cy; do
        click_client "$window" "$cx" "$cy"
    done < <(awk -v r="round $round" '/^round / {on = ($0 == r); next} on && /^click / {print}' <<<"$plan")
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
    choose_entry d d
    dialog=$(wait_for_window "Drucken") || fail "no print dialog"
    print_dialog_to_file "$dialog" "$file"
    wait_until_gone "Drucken" || fail "the print dialog stayed open"
    poll "$step_limit" pdf_complete "$file" || fail "no complete PDF file $file"
}

# Condition: the file $1 holds a whole PDF, up to the end-of-file mark written last.
pdf_complete() { tail -c 32 "$1" 2>/dev/null | grep -q '%%EOF'; }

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
    local evaluation=$1 percent=$2 shot richtig falsch
    poll "$evaluation_limit" evaluation_closable "$evaluation" ||
        fail "the evaluation's Schließen button never became usable"
    shot=$(mktemp --suffix=.png)
    import -window "$evaluation" "$shot" || { rm -f "$shot"; fail "no picture of the evaluation"; }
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

# In Qt's print dialog, with no printer installed, the printer is "In PDF-Datei drucken": the
# output file goes into "Ausgabe&datei" (Alt+D), and Return presses "Drucken".
print_dialog_to_file() {
    local dialog=$1 file=$2
    activate "$dialog" || fail "the print dialog did not take the keyboard focus"
    # The keys reach the dialog in this order: Alt+D has moved the focus before Ctrl+A comes.
    xdotool key --clearmodifiers alt+d
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$file"
    xdotool key --clearmodifiers Return
}

# Datei > Grafik where the entry has no access key (the quiz): the menu opens on its first entry
# ("&Drucken"), one step down is "Grafik".
export_by_arrow_keys() {
    open_menu d
    xdotool key Down Return
    type_into_save_dialog "$1"
}
