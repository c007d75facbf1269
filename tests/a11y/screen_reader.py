#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader meets in one window of a running program, read over AT-SPI.

    screen_reader.py PROGRAM KIND TITLE

Waits (bounded) until PROGRAM shows a window titled TITLE, then checks the roles and names a
pupil's screen reader gets from it. KIND says what the window is: selector, quiz, evaluation or
message (a message box; TITLE is then "Fehler" or "Information", and the text follows as a fourth
argument). Exits 1 with every finding.
"""
import re
import sys
import time

import pyatspi

TIMEOUT = 60  # seconds; a loaded machine takes a while to start a program and register it


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # a window going away while it is read: read again
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: {what} did not appear within {TIMEOUT} s")


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def walk(acc):
    """Every control of the window that is on screen."""
    for child in acc:
        if child is not None and showing(child):
            yield child
            yield from walk(child)


def window(app, title):
    for top in app:
        if top is not None and top.name == title and showing(top):
            return top
    return None


class Findings:
    def __init__(self, where):
        self.where = where
        self.problems = []

    def expect(self, condition, text):
        if not condition:
            self.problems.append(text)

    def done(self):
        if self.problems:
            print(f"FAIL: {self.where}:", *self.problems, sep="\n  ")
            sys.exit(1)
        print(f"PASS: {self.where}")


def controls(win, role):
    return [c for c in walk(win) if c.getRoleName() == role]


def names(win, role):
    return [c.name for c in controls(win, role)]


def check_common(win, findings):
    """Nothing a pupil needs is unnamed: pictures, texts and buttons."""
    for control in walk(win):
        if control.getRoleName() in ("image", "label", "push button"):
            findings.expect(control.name.strip() != "",
                            f"an unnamed {control.getRoleName()} at {control.queryComponent().getExtents(0)}")


def check_selector(win, findings):
    images = names(win, "image")
    # A given picture says its views and never its body: the body's number would name the answer.
    findings.expect(any(re.fullmatch(r"(Frontalriss|Aufriss|Grundriss)((, \w+)* und \w+)?", n) for n in images),
                    f"no given view spoken by its views: {images}")
    findings.expect(not any("Körper" in n for n in images), f"a picture names its body: {images}")
    candidates = [n for n in images if re.fullmatch(r"\w+, Kandidat \d+ von \d+", n)]
    findings.expect(candidates, f"no candidate spoken as a picture: {images}")
    selectors = [c for c in controls(win, "panel") if c.name.startswith("Auswahl ")]
    findings.expect(selectors, "no selector")
    for selector in selectors:
        findings.expect(selector.name.removeprefix("Auswahl ") in candidates,
                        f"the selector '{selector.name}' does not name the candidate on screen")
        findings.expect(selector.getState().contains(pyatspi.STATE_FOCUSABLE), f"'{selector.name}' takes no focus")
    def place(acc):
        x, y, _, _ = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return y, x
    first = min(selectors, key=place, default=None)
    focused = [s.name for s in selectors if s.getState().contains(pyatspi.STATE_FOCUSED)]
    findings.expect(first is not None and focused == [first.name],
                    f"not the first selector in reading order has the focus, but {focused}")
    labels = names(win, "label")
    for counter in ("Verwendete Körper: 1", "Versuche / Körper: 0", "Versuche insgesamt: 0"):
        findings.expect(any(n.startswith(counter) for n in labels), f"no counter read as '{counter}': {labels}")
    buttons = names(win, "push button")
    for button in ("OK", "Weiter"):
        findings.expect(button in buttons, f"no button '{button}': {buttons}")
    findings.expect(any(n.endswith("nächster Kandidat") for n in buttons), f"arrow buttons unnamed: {buttons}")


def check_quiz(win, findings):
    images = names(win, "image")
    for answer in "ABCD":
        findings.expect(any(n.endswith(f"riss, Antwort {answer}") for n in images) or answer in "CD",
                        f"no picture '... Antwort {answer}' with its view: {images}")
    findings.expect(any(n in ("Grundriss", "Aufriss", "Frontalriss") for n in images), f"no given view: {images}")
    buttons = {c.name: c for c in controls(win, "push button")}
    for answer in "AB":
        findings.expect(answer in buttons, f"no answer button '{answer}': {list(buttons)}")
        if answer in buttons:
            action = buttons[answer].queryAction()
            keys = [action.getKeyBinding(i) for i in range(action.nActions)]
            findings.expect(any(answer in k for k in keys), f"button {answer} names no key: {keys}")


def check_evaluation(win, findings):
    labels = names(win, "label")
    for caption, pattern in (("Richtig", r"\d+ / \d+"), ("Falsch", r"\d+ / \d+"),
                             ("Richtig", r"\d+,\d{3} %"), ("Falsch", r"\d+,\d{3} %")):
        findings.expect(any(re.fullmatch(f"{caption}: {pattern}", n) for n in labels),
                        f"no '{caption}: {pattern}' among {labels}")
    findings.expect("Schließen" in names(win, "push button"), "no button 'Schließen'")


def check_warum(win, findings):
    """"Warum falsch?": the sentence met as an alert, its description the place of the marks."""
    alerts = wait_for("the sentence of Warum falsch?", lambda: [
        c for c in walk(win) if c.getRoleName() == "alert" and showing(c)] or None)
    findings.expect(len(alerts) == 1, f"{len(alerts)} alerts in the window")
    satz = alerts[0]
    findings.expect(re.fullmatch(r"(Zu dieser|Diese|Die|Nach deinem) .+\.", satz.name) is not None,
                    f"the alert's name is no sentence: '{satz.name}'")
    findings.expect(re.fullmatch(r"Markiert: die .+ (im|in deinem) \w+riss\.", satz.description) is not None,
                    f"the alert does not say where the marks are: '{satz.description}'")


def check_message(win, findings, text):
    findings.expect(win.getRoleName() == "alert", f"announced as {win.getRoleName()}, not as an alert")
    # Read once, from its label: the same text as the description would be spoken twice.
    findings.expect(win.description != text, f"the text is the description too: '{win.description}'")
    findings.expect(text in names(win, "label"), f"the text is not read: {names(win, 'label')}")
    findings.expect("OK" in names(win, "push button"), "no button 'OK'")


def main():
    program, kind, title = sys.argv[1:4]
    app = wait_for(f"{program} on the accessibility bus", lambda: application(program))
    win = wait_for(f"the window '{title}' of {program}", lambda: window(app, title))
    findings = Findings(f"{program}, {kind} '{title}'")
    if kind == "evaluation":
        # Read once the gauges rest: the button is there and can be used.
        wait_for("the evaluation at rest", lambda: next(
            (b for b in controls(win, "push button")
             if b.name == "Schließen" and b.getState().contains(pyatspi.STATE_ENABLED)), None))
    check_common(win, findings)
    {"selector": check_selector, "quiz": check_quiz, "evaluation": check_evaluation, "warum": check_warum}.get(
        kind, lambda w, f: check_message(w, f, sys.argv[4]))(win, findings)
    findings.done()


if __name__ == "__main__":
    main()
