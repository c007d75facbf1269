#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# No jump, under the window manager of KAVENTO_WM on a 1024 x 768 screen: every window appears at
# its final place in its first visible frame. A sampler records each place the window's frame
# takes from the window's map until it is unmapped again; there must be exactly one, and the
# window must stand where it belongs (centred). Covered: the launchers of Kavento1 and Kavento2,
# Kavento1's exercise window at its first and second opening, its evaluation, and the quiz.
#
#   no_jump.sh SAMPLER KAVENTO1 KAVENTO2
set -u
. "$(dirname "$0")/wm_lib.sh"
own_display 1024x768 "$@"
. "$(dirname "$0")/lib.sh"
wm=${KAVENTO_WM:-openbox}
sampler=$1
exercise="Kavento 1 (Frontalriss erkennen): Schwierigkeit 1"
screen="0 0 $(xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ' ')"
declare -A samples

# Starts sampling the window titled $2 (named $1 here) before it is shown, and returns once the
# sampler listens.
sample_window() {
    local name=$1 title=$2 fd first
    exec {fd}< <(exec timeout 120 "$sampler" "$title")
    samples[$name]=$fd
    read -r -t 30 -u "$fd" first && [ "$first" = ready ] || fail "$wm: the sampler for $name did not start"
}

# Once the window has been closed: fails unless its frame took exactly one place while shown.
expect_one_place() {
    local name=$1 what=$2 places
    # The sampler ends when the window is unmapped.
    mapfile -t -u "${samples[$name]}" places
    exec {samples[$name]}<&-
    [ "${#places[@]}" -eq 1 ] ||
        fail "$wm: $what took ${#places[@]} places from its map on: $(printf '[%s] ' "${places[@]}")"
}

# Opens "&Datei" in the window $1 and chooses the entry of the access key $2.
datei() {
    activate "$1"
    choose_entry d "$2"
}

# Starts the program $2 sampling its launcher titled $1; sets launcher and home (its place).
start_sampled() {
    sample_window launcher "$1"
    start_program "$1" "$2" --seed 7
    launcher=$id
    wait_centred "$wm: launcher of $1" "$launcher" "$screen"
    home=$(outer_rect "$launcher")
}

start_sampled "Kavento 1" "$2"
keep_screenshot "$launcher" "no_jump-$wm-launcher"

for opening in first second; do
    sample_window exercise "$exercise"
    window=$(open_entry "$launcher" f 1 "$exercise") || fail "$wm: no exercise window"
    wait_centred "$wm: exercise window, $opening opening" "$window" "$home"
    if [ "$opening" = first ]; then
        keep_screenshot "$window" "no_jump-$wm-exercise"
        activate "$window"
        # OK on the start candidate is always wrong: one answer, 0 % right, no animation.
        [ "$(answer)" = Fehler ] || fail "$wm: OK did not bring the error box"
        sample_window evaluation Auswertung
        datei "$window" s
        evaluation=$(wait_for_window Auswertung) || fail "$wm: no evaluation"
        wait_centred "$wm: evaluation" "$evaluation" "$home"
        close_evaluation "$evaluation" || fail "$wm: the evaluation did not close"
        expect_one_place evaluation "the evaluation"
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
wait_centred "$wm: quiz" "$window" "$home"
# Without points the quiz closes without an evaluation.
datei "$window" s
expect_one_place quiz "the quiz"
end_with_beenden "$launcher" "$pid" || fail "$wm: Beenden did not end Kavento2"
trap - EXIT
expect_one_place launcher "Kavento2's launcher"
echo "PASS ($wm): launchers, exercise window (two openings), evaluation and quiz each took one place from their map on"
