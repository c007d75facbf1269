#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader meets in "Körper ansehen", read over AT-SPI.

    koerper_reader.py PROGRAM

Waits (bounded) for PROGRAM's window "Kavento N: Körper K", then checks that the drawing, which
has the keyboard, is named after the view it shows: "Körper K, Startansicht" at opening, and
once the turn each of the keys G, A and F (pressed with xdotool) starts has ended, "Körper K,
Grundriss", "... Aufriss", "... Frontalriss". Exits 1 with the first finding.
"""
import re
import subprocess
import sys

import pyatspi

from screen_reader import application, wait_for, walk


def main():
    program = sys.argv[1]
    app = wait_for(f"the application {program}", lambda: application(program))
    title = re.compile(r"^Kavento \d: Körper (\d+)$")
    window = wait_for("the window 'Kavento N: Körper K'",
                      lambda: next((t for t in app if t is not None and title.match(t.name or "")), None))
    body = title.match(window.name).group(1)

    def drawing():
        return next((c for c in walk(window) if (c.name or "").startswith(f"Körper {body}, ")), None)

    def focused_named(name):
        d = drawing()
        if d is not None and d.name == name and d.getState().contains(pyatspi.STATE_FOCUSED):
            return d
        return None

    wait_for(f"the focused drawing 'Körper {body}, Startansicht'",
             lambda: focused_named(f"Körper {body}, Startansicht"))
    for key, view in (("g", "Grundriss"), ("a", "Aufriss"), ("f", "Frontalriss")):
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        wait_for(f"'Körper {body}, {view}' after {key}", lambda: focused_named(f"Körper {body}, {view}"))
    print(f"PASS: the drawing of Körper {body} is named after each view it turns into")


main()
