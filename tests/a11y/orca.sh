#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind pupil hears: Debian's screen reader Orca on a private session bus and a display of
# its own, its debug log standing in for the speech ("SPEECH OUTPUT" lines; with no sound device
# the speech service stays silent). In Kavento4's one-selector window the window's summary reads
# each counter once, every step of the selector speaks the candidate now shown, and a message is
# spoken once; "Warum falsch?" after a wrong answer speaks its sentence and where its marks are;
# "Körper ansehen" after a right one speaks each view the body turns into, by key and by button.
# Every wait is for a line in the log or a window on the screen.
#
# Given Kavento2 too, its quiz: after a wrong answer "Warum falsch?" speaks as in the windows.
#
#   orca.sh KAVENTO4 [KAVENTO2]
set -u
here=$(cd "$(dirname "$0")" && pwd)
command -v orca >/dev/null || { echo "SKIP: orca is missing (scripts/deps)"; exit 77; }
. "$here/private_session.sh"
enter_private_session "$@"
kavento4=$1 kavento2=${2:-}
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Orca's settings and log in a folder of our own: a fresh user, default settings.
work=$(mktemp -d)
export HOME=$work
speech=$work/orca.log

"$launcher_bin" --launch-immediately &
bus=$!
orca_pid=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    kill "$bus" 2>/dev/null
    if [ -n "$orca_pid" ]; then
        kill "$orca_pid" 2>/dev/null
        # Orca may take its time to end; it is not waited for beyond a step.
        poll "$step_limit" process_ended "$orca_pid" || kill -KILL "$orca_pid" 2>/dev/null
    fi
    end_session
    # KAVENTO_ORCA_LOG=FILE keeps what Orca logged, to read what it said.
    [ -n "${KAVENTO_ORCA_LOG:-}" ] && cp "$speech" "$KAVENTO_ORCA_LOG"
    rm -rf "$work"
}
trap cleanup EXIT

# What Orca said, one utterance a line, from the log's line $1 on.
spoken_since() {
    tail -n "+$1" "$speech" | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'[ ]*{.*$/\1/p"
}
# The log's length now: what is said after an action lies beyond it.
mark() { wc -l <"$speech"; }
# Condition: Orca said a line matching the pattern $2 after the mark $1; prints it.
said() { spoken_since "$1" | grep -m 1 -E -- "$2"; }
# Waits for Orca to say it, or fails with what it said instead.
expect_said() {
    local since=$1 pattern=$2 what=$3 line
    line=$(poll "$step_limit" said "$since" "$pattern") ||
        fail "$what: Orca did not say /$pattern/; it said: $(spoken_since "$since" | tr '\n' '|')"
    printf '%s\n' "$line"
}

# Orca runs once per user and refuses to start beside another: the Orca tests of every checkout
# take turns by a lock of the user's, held until this test ends; an Orca started otherwise is
# waited for, and Orca started again should one have come first.
exec 9>"${TMPDIR:-/tmp}/kavento-orca-$(id -u).lock"
flock -w 200 9 || fail "another Orca test held the lock for 200 s"
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
orca_started() { said 1 '^Screen reader on' >/dev/null || process_ended "$orca_pid"; }
for try in 1 2 3; do
    poll "$startup_limit" no_other_orca || fail "another Orca of this user still runs: $(pgrep -a -u "$(id -u)" -x orca)"
    : >"$speech"
    /usr/bin/python3 "$here/orca_line_buffered.py" --user-prefs "$work/prefs" --debug-file "$speech" \
        >"$work/orca.out" 2>&1 &
    orca_pid=$!
    # Orca's start takes long on a loaded machine.
    poll "$startup_limit" orca_started || fail "Orca did not start: $(tail -n 3 "$work/orca.out")"
    said 1 '^Screen reader on' >/dev/null && break
    orca_pid=""
done
[ -n "$orca_pid" ] || fail "Orca ended at its start three times: $(tail -n 3 "$work/orca.out")"

at=$(mark)
"$kavento4" --seed 7 &
pid=$!
launcher=$(wait_for_window "Kavento4" "$startup_limit") || fail "no Kavento4 launcher"
step_limit=$startup_limit expect_said "$at" '^Kavento4 frame' "the launcher" >/dev/null

# Chooses the entry $2 of the menu $1 in the focused window and prints the id of the window
# titled $3 that it opens. Under Orca the first menu Qt opens may close again at once (Qt's, in
# any Qt 6 window): the entry is chosen once the menu is seen open, and tried again when no
# window came of it.
open_by_menu() {
    local try window
    for try in 1 2 3 4 5; do
        xdotool key --clearmodifiers "alt+$1"
        if poll 5 menu_open >/dev/null; then
            xdotool key "$2"
            window=$(poll 5 window_framed "$3") && { echo "$window"; return 0; }
        fi
    done
    return 1
}

frontal="Kavento 3 (Frontalriss erkennen): Schwierigkeit 1"
activate "$launcher" || fail "the launcher takes no focus"
at=$(mark)
window=$(open_by_menu f 1 "$frontal") || fail "no window '$frontal'"
# The window's summary: its title, then its texts, each counter once by title and value.
summary=$(expect_said "$at" "^$(printf '%s' "$frontal" | sed 's/[().]/\\&/g') dialog " "the window's summary")
for counter in "Verwendete Körper: 1" "Versuche / Körper: 0" "Versuche insgesamt: 0"; do
    case "$summary" in
    *"$counter"*) ;;
    *) fail "the summary does not read '$counter': '$summary'" ;;
    esac
done
for title in "Verwendete Körper" "Versuche / Körper" "Versuche insgesamt"; do
    times=$(printf '%s\n' "$summary" | grep -o -F -- "$title" | wc -l)
    [ "$times" -eq 1 ] || fail "the summary reads '$title' $times times: '$summary'"
done
line=$(expect_said "$at" '^Auswahl Frontalriss, Kandidat [0-9]+ von 11 panel' "the selector's focus")
shown=$(printf '%s\n' "$line" | sed -E 's/^Auswahl Frontalriss, Kandidat ([0-9]+) von 11.*/\1/')

# Each step speaks the candidate it shows, in the circle of 11.
for key in Right Right Left Left Left; do
    case "$key" in
    Right) shown=$((shown % 11 + 1)) ;;
    Left) shown=$(((shown + 9) % 11 + 1)) ;;
    esac
    at=$(mark)
    xdotool key "$key"
    expect_said "$at" "^Frontalriss, Kandidat $shown von 11( image)?\.?\$" "the step $key" >/dev/null
done

# OK: the message is spoken once, between its alert and its button.
at=$(mark)
xdotool key Return
alert=$(expect_said "$at" '^alert (Fehler|Information)\.?$' "the message")
expect_said "$at" '^OK push button' "the message's button" >/dev/null
case "$alert" in
*Fehler*) text="Deine Auswahl ist leider falsch !" ;;
*) text="Du hast richtig gewählt !" ;;
esac
count=$(spoken_since "$at" | grep -c -F -x -- "$text")
[ "$count" -eq 1 ] || fail "the message was spoken $count times: $(spoken_since "$at" | tr '\n' '|')"

# Closing the message gives the selector back (after the wrong answer the seed's first candidate
# gives).
at=$(mark)
xdotool key Return
expect_said "$at" '^Auswahl Frontalriss, Kandidat' "the selector after the message" >/dev/null

# Utterances after the mark $1 that match the pattern $2, joined by '|'.
heard() { spoken_since "$1" | grep -E -- "$2" | tr '\n' '|'; }

# Waits until Orca has said the "Warum falsch?" the key F1 brings after the mark $1: its sentence
# as an alert, then where its marks are, once each; prints what it said.
expect_warum() {
    local said
    expect_said "$1" '^Markiert: die .+ (im|in deinem) [A-Za-z]+riss\.$' "where the marks of Warum falsch? are" >/dev/null
    said=$(heard "$1" '^(alert |Markiert: )')
    printf '%s\n' "$said" | grep -q -E '^alert (Zu dieser|Diese|Die|Nach deinem) [^|]+\.\|Markiert: [^|]+\|$' ||
        fail "Warum falsch? was not spoken as its sentence, then its place, once each: '$said'"
    printf '%s\n' "$said"
}

# "Warum falsch?" (F1): the sentence as an alert, then where its marks are, each once. The next
# step speaks its candidate again.
at=$(mark)
xdotool key F1
echo "Warum falsch?: $(expect_warum "$at")"
at=$(mark)
xdotool key Right
expect_said "$at" '^Frontalriss, Kandidat [0-9]+ von 11( image)?\.?$' "the step after Warum falsch?" >/dev/null

# Until a right answer, then "Körper ansehen" (F2): its title, and the drawing named by the view it
# shows. Each turn speaks that it turns, then the view it rests in, once each; free turning speaks
# once that the body is turned freely; a view's button, reached by Tab, speaks as its key does.
right=""
for _ in $(seq 1 11); do
    [ "$(answer)" = Information ] && { right=yes; break; }
    xdotool key Right
done
[ "$right" = yes ] || fail "no candidate was right"
at=$(mark)
xdotool key F2
line=$(expect_said "$at" '^Kavento 4: Körper [0-9]+ dialog' "the title of Körper ansehen")
body=$(printf '%s\n' "$line" | sed -E 's/^Kavento 4: Körper ([0-9]+) dialog.*/\1/')
expect_said "$at" "^Körper $body, Startansicht image\\.?\$" "Körper ansehen's drawing" >/dev/null
koerper=$(wait_for_window "Kavento 4: Körper $body") || fail "no window 'Kavento 4: Körper $body'"
# The window as the pupil sees it, once it has handled every event before.
shot() {
    program_caught_up "$koerper"
    import -window "$koerper" "$work/$1.png"
}
shot opened
# Presses the keys $1 and waits until Orca has said the utterances $2 (joined by '|') of the
# drawing, exactly these in this order. (Orca reads a name when it comes to the event: keys
# pressed faster than it reads are heard as the name by then.)
turn() {
    local keys=$1 expected=$2 last pressed
    read -r -a pressed <<<"$keys"
    at=$(mark)
    xdotool key "${pressed[@]}"
    last=${expected%|}
    last=${last##*|}
    expect_said "$at" "^Körper $body, $last image\\.?\$" "the drawing after '$keys'" >/dev/null
    local got
    got=$(spoken_since "$at" | sed -n -E "s/^Körper $body, (.*) image\\.?\$/\\1/p" | tr '\n' '|')
    [ "$got" = "$expected" ] || fail "after '$keys' Orca said '$got' of the drawing, not '$expected'"
    echo "$keys: $(heard "$at" "^Körper $body, ")"
}
turn g "dreht sich|Grundriss|"
turn a "dreht sich|Aufriss|"
turn f "dreht sich|Frontalriss|"
turn Home "dreht sich|Startansicht|"
turn Left "frei gedreht|"
# A second step of free turning says nothing new.
turn "Left Home" "dreht sich|Startansicht|"
# Back in the start view, what lets the drawing be spoken again has left no pixel changed.
shot home
changed=$(compare -metric AE "$work/opened.png" "$work/home.png" null: 2>&1) || true
[ "$changed" = 0 ] || fail "$changed pixels of Körper ansehen changed in the start view after its views were spoken"
at=$(mark)
xdotool key Tab
expect_said "$at" '^Grundriss push button' "the button Grundriss" >/dev/null
turn space "dreht sich|Grundriss|"
xdotool key Return
wait_until_gone "Kavento 4: Körper $body" || fail "Enter did not close Körper ansehen"

# Datei > Schließen shows the evaluation, which speaks its counts and percentages once its gauges
# rest, with its button.
at=$(mark)
open_by_menu d s Auswertung >/dev/null || fail "no evaluation"
expect_said "$at" '^Schließen push button' "the evaluation's button at rest" >/dev/null
summary=$(expect_said "$at" 'Richtig: [0-9]+ / [0-9]+, [0-9,]+ %\. Falsch: ' "the evaluation at rest")
read -r richtig falsch gesamt prozent_r prozent_f < <(printf '%s\n' "$summary" |
    sed -E 's/.*Richtig: ([0-9]+) \/ ([0-9]+), ([0-9,]+) %\. Falsch: ([0-9]+) \/ [0-9]+, ([0-9,]+) %.*/\1 \4 \2 \3 \5/')
[ -n "${prozent_f:-}" ] || fail "the evaluation did not speak its counts and percentages: '$summary'"
expected=$(awk -v r="$richtig" -v n="$gesamt" 'BEGIN { printf "%.3f %.3f", 100 * r / n, 100 - 100 * r / n }' | tr . ,)
[ "$((richtig + falsch))" -eq "$gesamt" ] && [ "$prozent_r $prozent_f" = "$expected" ] ||
    fail "the evaluation spoke '$summary', not the values at rest ($expected)"
# Its summary as it opened read the percentages the gauges come to rest at, not the figures of
# the animation's first step.
opening=$(expect_said "$at" '^Auswertung dialog' "the evaluation's summary")
case "$opening" in
*"Richtig: $prozent_r %"*"Falsch: $prozent_f %"*) ;;
*) fail "the evaluation's summary read '$opening', not the values at rest ($prozent_r %, $prozent_f %)" ;;
esac
at=$(mark)
xdotool key Return
wait_until_gone Auswertung || fail "Return did not close the evaluation"
expect_said "$at" '^Kavento4' "the launcher after the evaluation" >/dev/null

if [ -n "$kavento2" ]; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    "$kavento2" --seed 1 &
    pid=$!
    launcher=$(wait_for_window "Kavento 2" "$startup_limit") || fail "no Kavento 2 launcher"
    activate "$launcher" || fail "the Kavento 2 launcher takes no focus"
    quiz=$(open_by_menu r f Risse) || fail "no quiz window"
    poll "$step_limit" has_focus "$quiz" || fail "the quiz takes no focus"
    # A in each task until it is wrong (the message says so); "Weiter" has the focus after a
    # right one.
    wrong=""
    for _ in $(seq 1 16); do
        at=$(mark)
        xdotool key a
        expect_said "$at" '^OK push button' "the quiz's message" >/dev/null
        verdict=$(expect_said "$at" '^Deine Auswahl ist ' "the quiz's message text")
        read -r box _ < <(poll "$step_limit" message_box_shown) || fail "no message box"
        activate "$(wait_for_window "$box")" || fail "the message box takes no focus"
        xdotool key Return
        wait_until_gone "$box" || fail "the message box stayed"
        poll "$step_limit" has_focus "$quiz" || fail "the quiz did not get the focus back"
        case "$verdict" in *falsch*) wrong=yes; break ;; esac
        xdotool key Return
    done
    [ "$wrong" = yes ] || fail "A was right in every task"
    at=$(mark)
    xdotool key F1
    echo "Warum falsch? in the quiz: $(expect_warum "$at")"
fi
echo "PASS: the summary reads each counter once, every step of the selector speaks its candidate, the message is spoken once, Warum falsch? its sentence and place, Körper ansehen each view it turns into, the evaluation its values at rest (in its summary too), the launcher is announced again${kavento2:+, and Warum falsch? in the quiz speaks as in the windows}"
