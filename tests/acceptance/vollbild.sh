#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The 800 x 600 rule as the pupil sees it, under the window manager of KAVENTO_WM: every launcher
# covers the work area and shows its whole title picture with all three lines, every
# view-selection window covers the work area, the quiz keeps its designed client area; where the
# window manager's frame would cut controls off, they cover the screen full screen instead; title-bar
# drags move none of them. Each window is opened from its launcher by its access keys and closed
# again through "&Datei" > "&Schließen", which without an answer shows no evaluation.
# KAVENTO_SCREENSHOTS names a folder for the launchers' pictures.
#
#   vollbild.sh KAVENTO1 KAVENTO2 KAVENTO3 KAVENTO4 PICTURES
# PICTURES holds Kavento1/imgBld.jpg to Kavento4/imgBld.jpg, the title pictures.
set -u
here=$(dirname "$0")
. "$here/../realwindow/wm_lib.sh"
own_display 800x600 "$@"
. "$here/../realwindow/lib.sh"
. "$here/lib.sh"
[ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = 800x600 ] || fail "the screen is not 800 x 600"
wm=${KAVENTO_WM:-openbox}
pictures=$5

# The client area below the menu bar shows the title picture whole: scaled to the height there is
# where a tall title bar leaves less than 554 pixels, and the three lines near its bottom.
check_title_picture() {
    local launcher=$1 number=$2 x y w h shot reference menu shown error
    read -r x y w h < <(client_rect "$launcher")
    shot=$(mktemp --suffix=.png)
    reference=$(mktemp --suffix=.png)
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
    # The menu bar is the plain band above the picture: the picture starts at the first row that
    # differs from it, and fills the client area's remaining height, at most its designed 554.
    menu=$(convert "$shot" -crop 1x60+700+0 +repage -depth 8 txt:- |
        awk 'NR == 4 {band = $3} NR > 4 && $3 != band {print NR - 2; exit}')
    shown=$((h - ${menu:-0}))
    [ "$shown" -gt 554 ] && shown=554
    [ "$shown" -ge 530 ] || { rm -f "$shot" "$reference"; fail "$wm: Kavento$number launcher shows only $shown pixels of its picture"; }
    local width=$(((792 * shown + 277) / 554))
    convert "$pictures/Kavento$number/imgBld.jpg" -resize "${width}x${shown}!" "$reference"
    # Compare the band between the title and the version line, where no label lies.
    local band_top=$((110 * shown / 554)) band_height=$((370 * shown / 554))
    convert "$shot" -crop "${width}x${band_height}+0+$((menu + band_top))" +repage "$shot.band.png"
    convert "$reference" -crop "${width}x${band_height}+0+${band_top}" +repage "$reference.band.png"
    error=$(compare -metric RMSE "$shot.band.png" "$reference.band.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
    rm -f "$shot.band.png" "$reference.band.png"
    # The three lines (boxes of 19 pixels at 497, 516 and 535 on the picture): each shows text.
    local top dark lines=""
    for top in 497 516 535; do
        dark=$(convert "$shot" -crop "${width}x$((19 * shown / 554))+0+$((menu + top * shown / 554))" +repage \
            -colorspace Gray -threshold 30% -format '%[fx:int((1-mean)*w*h)]' info:)
        [ "${dark:-0}" -gt 100 ] || lines="$lines $top"
    done
    rm -f "$shot" "$reference"
    awk -v e="${error:-1}" 'BEGIN {exit !(e < 0.08)}' ||
        fail "$wm: Kavento$number launcher does not show its title picture (RMSE ${error:-?})"
    [ -z "$lines" ] || fail "$wm: Kavento$number launcher: no text in the line(s) at$lines"
}

# program, number, launcher title, then entries as menu key, entry key, window title, whether
# the window covers the work area (yes/no)
check_program() {
    local program=$1 number=$2 launcher_title=$3
    shift 3
    start_program "$launcher_title" "$program" --seed 5
    local launcher=$id
    # Kavento3 maximises its launcher when it is first activated, a moment after it shows.
    activate "$launcher"
    launcher=$(wait_for_window "$launcher_title") || fail "$launcher_title: launcher gone"
    expect_fills_work_area "$wm: $launcher_title launcher" "$launcher"
    # The launcher paints its picture anew at its new size: wait for it, then check once more to
    # say what is wrong.
    poll "$step_limit" check_title_picture "$launcher" "$number" || check_title_picture "$launcher" "$number"
    keep_screenshot "$launcher" "$wm-800x600-Kavento$number"
    expect_drag_moves_nothing "$wm: $launcher_title launcher" "$launcher"
    while [ $# -ge 4 ]; do
        local window
        window=$(open_entry "$launcher" "$1" "$2" "$3") || fail "no window '$3'"
        if [ "$4" = yes ]; then
            expect_fills_work_area "$wm: '$3'" "$window"
        else
            local x y w h
            read -r x y w h < <(client_rect "$window")
            # Full screen where its frame would push it past the work area.
            if full_screen "$window"; then
                expect_fills_work_area "$wm: '$3'" "$window"
            else
                [ "$w" -eq 792 ] && [ "$h" -gt 554 ] && [ "$h" -lt 600 ] ||
                    fail "$wm: '$3' has a client area of ${w}x$h, not its designed size with the menu bar"
            fi
        fi
        # A window larger than the work area may be moved.
        local _ _ ow oh aw ah
        read -r _ _ ow oh < <(outer_rect "$window")
        read -r _ _ aw ah < <(work_area)
        if [ "$ow" -le "$aw" ] && [ "$oh" -le "$ah" ]; then
            expect_drag_moves_nothing "$wm: '$3'" "$window"
        fi
        activate "$window" || fail "'$3' did not get the keyboard focus"
        choose_entry d s
        wait_until_gone "$3" || fail "'$3' did not close through Datei > Schließen"
        if xdotool search --onlyvisible --name '^Auswertung$' >/dev/null 2>&1; then
            fail "'$3' showed the evaluation without an answer"
        fi
        shift 4
    done
    end_with_beenden "$launcher" "$pid" || fail "$launcher_title: Beenden did not end the program"
    trap - EXIT
}

check_program "$1" 1 "Kavento 1" \
    f 1 "Kavento 1 (Frontalriss erkennen): Schwierigkeit 1" yes \
    n 1 "Kavento 1 (Grund- und Aufriss erkennen): Schwierigkeit 1" yes
check_program "$3" 3 "Kavento 3" \
    f 1 "Kavento 2 (Frontalriss erkennen): Schwierigkeit 1" yes \
    f 2 "Kavento 2 (Frontalriss erkennen): Schwierigkeit 2" yes \
    n 1 "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 1" yes \
    n 2 "Kavento 2 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2" yes
check_program "$4" 4 "Kavento4" \
    f 1 "Kavento 3 (Frontalriss erkennen): Schwierigkeit 1" yes \
    f 2 "Kavento 3 (Frontalriss erkennen): Schwierigkeit 2" yes \
    n 1 "Kavento 3 (Grund- und Aufriss erkennen): Schwierigkeit 1" yes \
    n 2 "Kavento 3 (Grund-, Auf- und Kreuzriss erkennen): Schwierigkeit 2" yes
# The quiz opens at its designed size (or full screen); without answers it closes without evaluation.
check_program "$2" 2 "Kavento 2" r u "Risse" no r a "Risse" no
echo "PASS ($wm): on 800 x 600 the launchers show their whole picture and, like the view-selection windows, cover the work area; the quiz keeps its size (or all of them show full screen where framed they would be cut)"
