#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# No jump, under the window manager of KAVENTO_WM on a screen of the size given: every window
# appears at its final place in its first visible frame. A sampler records each place the
# window's frame takes from the window's map until it is unmapped again; there must be exactly
# one (kwin's exceptions are told where they apply), and the window must stand where it belongs: centred and kept in the work area, or on an
# 800 x 600 screen, where the launchers and the exercise window are maximised, covering the work
# area. Covered: the launchers
# of Kavento1 and Kavento2, Kavento1's exercise window at its first and second opening, its
# evaluation, and the quiz.
#
#   no_jump.sh SCREEN SAMPLER KAVENTO1 KAVENTO2     (SCREEN: 1024x768 or 800x600)
set -u
. "$(dirname "$0")/wm_lib.sh"
own_display "$1" "$@"
shift
. "$(dirname "$0")/lib.sh"
wm=${KAVENTO_WM:-openbox}
sampler=$1
exercise="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"
size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
screen="0 0 ${size/x/ }"
# On a screen of exactly 800 x 600 the launchers and the exercise windows are maximised.
[ "$size" = 800x600 ] && vollbild=yes || vollbild=no
wm="$wm $size"
declare -A samples

# Starts sampling the window titled $2 (named $1 here) before it is shown, and returns once the
# sampler listens.
sample_window() {
    local name=$1 title=$2 fd first
    exec {fd}< <(exec timeout 120 "$sampler" "$title")
    samples[$name]=$fd
    read -r -t 30 -u "$fd" first && [ "$first" = ready ] || fail "$wm: the sampler for $name did not start"
}

# Once the window has been closed: fails unless its frame took exactly one place while shown (or
# at most $3).
expect_one_place() {
    local name=$1 what=$2 allowed=${3:-1} places
    # The sampler ends when the window is unmapped.
    mapfile -t -u "${samples[$name]}" places
    exec {samples[$name]}<&-
    # kwin maps its frame at 1 x 1 pixel and gives it the window's size and place right after,
    # in the same batch of requests: a frame of one pixel shows nothing of the window.
    mapfile -t places < <(printf '%s\n' "${places[@]}" | grep -v '^frame -*[0-9]* -*[0-9]* 1 1 ')
    [ "${#places[@]}" -ge 1 ] && [ "${#places[@]}" -le "$allowed" ] ||
        fail "$wm: $what took ${#places[@]} places from its map on: $(printf '[%s] ' "${places[@]}")"
}

# Opens "&Datei" in the window $1 and chooses the entry of the access key $2.
datei() {
    activate "$1"
    choose_entry d "$2"
}

# Waits until the window $2 ($1 names it) stands where it belongs: maximised, covering the work
# area, if $3 is yes, else centred on the rectangle $4 and kept in the work area.
wait_placed() {
    local what=$1 window=$2 maximised=$3 around=$4
    if [ "$maximised" = yes ]; then
        expect_fills_work_area "$what" "$window"
    else
        wait_placed_on "$what" "$window" "$around"
    fi
}

# Starts the program $2 sampling its launcher titled $1; sets launcher and home (its place).
start_sampled() {
    sample_window launcher "$1"
    start_program "$1" "$2" --seed 7
    launcher=$id
    wait_placed "$wm: launcher of $1" "$launcher" "$vollbild" "$screen"
    home=$(outer_rect "$launcher")
}

shot="no_jump-${KAVENTO_WM:-openbox}-$size"
start_sampled "Kavento 1" "$2"
keep_screenshot "$launcher" "$shot-launcher"

for opening in first second; do
    sample_window exercise "$exercise"
    window=$(open_entry "$launcher" f 1 "$exercise") || fail "$wm: no exercise window"
    wait_placed "$wm: exercise window, $opening opening" "$window" "$vollbild" "$home"
    if [ "$opening" = first ]; then
        keep_screenshot "$window" "$shot-exercise"
        activate "$window"
        # OK on the start candidate is always wrong: one answer, 0 % right, no animation.
        [ "$(answer)" = Fehler ] || fail "$wm: OK did not bring the error box"
        sample_window evaluation Auswertung
        datei "$window" s
        evaluation=$(wait_for_window Auswertung) || fail "$wm: no evaluation"
        wait_placed "$wm: evaluation" "$evaluation" no "$home"
        close_evaluation "$evaluation" || fail "$wm: the evaluation did not close"
        # kwin announces no frame before a window's map, and on 800 x 600 every window before the
        # evaluation is full screen, without one: the evaluation, the first framed window, is
        # placed by kwin when it maps it and centred by the program once framed (awaited above).
        if [ "${KAVENTO_WM:-openbox}" = kwin ] && [ "$vollbild" = yes ]; then
            expect_one_place evaluation "the evaluation" 2
        else
            expect_one_place evaluation "the evaluation"
        fi
    else
        # Without an answer Datei > Schließen closes at once.
        datei "$window" s
    fi
    expect_one_place exercise "the exercise window at its $opening opening"
done
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento1"
trap - EXIT
expect_one_place launcher "Kavento1's launcher"

start_sampled "Kavento 2" "$3"
sample_window quiz Risse
window=$(open_entry "$launcher" r u Risse) || fail "$wm: no quiz"
# The quiz keeps its designed size on every screen.
wait_placed "$wm: quiz" "$window" no "$home"
# Without points the quiz closes without an evaluation.
datei "$window" s
expect_one_place quiz "the quiz"
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento2"
trap - EXIT
expect_one_place launcher "Kavento2's launcher"
echo "PASS ($wm): launchers, exercise window (two openings), evaluation and quiz each took one place from their map on"
