# SPDX-License-Identifier: GPL-3.0-or-later
"""Körper ansehen in the browser edition: a pupil solves a task, opens the body from the Hilfe
menu (and by F2), turns it into each view by its buttons and by its keys, freely by the arrows,
the mouse and one finger, and closes it by Enter and by Esc. At rest, and in the frames of a turn
into each view, the canvas holds, pixel for pixel, the native core's drawing of the same body in the
same pose (kavento-koerper-bild).

Engines: every case in Chromium and Firefox ESR; in WebKit all but the 2x case, as its driver
cannot set the pixel density (docs/browsers.md). The finger is each engine's own touch input:
Chromium's DevTools touch events, BiDi's touch actions in Firefox, a touch pointer's W3C actions
in WebKit.

    python3 test_koerper.py --site DIR --trace PATH --bild PATH [--bilder DIR] [--browser ENGINE]
                            [unittest arguments]
"""

import argparse
import json
import os
import subprocess
import sys
import time
import unittest

from selenium.webdriver.common.keys import Keys

from kavento_browser import ENGINES, Browser, Nativ, Server
from test_browser import eintrag_fuer, fenster_oeffnen

SITE = None
BILD = None  # kavento-koerper-bild
BILDER = None  # where the screenshots go, to look at
SEED = 4711
PROGRAMM, KLASSE = 3, "TfrmKV2FL"
DIALOG = ".dialog.koerper"
LEINWAND = f"{DIALOG} canvas"
# A turn's step a frame in the middle-of-a-turn case: 50 frames a turn.
DREH_MS = 20

# The canvas as rows of 0 (white) and 1 (black), as kavento-koerper-bild prints them.
ZEILEN = """const c = document.querySelector(arguments[0]);
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const zeilen = [];
    for (let y = 0; y < c.height; ++y) {
        let z = '';
        for (let x = 0; x < c.width; ++x) {
            const i = 4 * (y * c.width + x);
            z += d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0 && d[i + 3] === 255 ? '1'
                : d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255 && d[i + 3] === 255 ? '0' : '?';
        }
        zeilen.push(z);
    }
    return zeilen;"""


def nativ_bilder(datei, koerper, dichte, ansichten="", posen=None):
    """The native drawings at rest: the start view, then each view in button order; or, given
    poses (as the page reports them, separated by ";"), those, by pose."""
    aus = subprocess.run([BILD, datei, str(koerper), str(dichte), ansichten] + ([posen] if posen else []),
                         capture_output=True, text=True, check=True).stdout.split("\n")
    bilder = {}
    i = 0
    while i + 1 < len(aus) and aus[i]:
        name, breite = aus[i], int(aus[i + 1])
        bilder[name] = aus[i + 2:i + 2 + breite]
        i += 2 + breite
    return bilder


def setUpModule():
    global SERVER
    SERVER = Server(SITE)


def tearDownModule():
    SERVER.stop()


class KoerperFall(unittest.TestCase):
    dichte = 1

    @classmethod
    def setUpClass(cls):
        cls.b = Browser(1024, 768, cls.dichte)

    @classmethod
    def tearDownClass(cls):
        cls.b.beenden()

    def js(self, skript, *args):
        return self.b.js(skript, *args)

    def fenster(self, name):
        return self.b.css(f'.fenster[data-klasse="{KLASSE}"] [data-name="{name}"]')

    def eintrag(self):
        return self.b.css(f'.fenster[data-klasse="{KLASSE}"] button[data-name="menKoerperAnsehen"]')

    def taste(self, taste):
        self.b.tasten(taste)

    def offen(self):
        return self.js(f"return document.querySelector('{DIALOG}') !== null")

    def ansage(self):
        return self.js(f"return document.querySelector('{LEINWAND}').getAttribute('aria-label')")

    def warte_ruhe(self, ansicht):
        self.b.warte(lambda: self.js(f"return document.querySelector('{LEINWAND}').dataset.ansicht") == ansicht,
                     f"der Körper ruht in {ansicht}")

    def vergleiche(self, ansicht, erwartet):
        self.warte_ruhe(ansicht)
        ist = self.js(ZEILEN, LEINWAND)
        self.assertEqual(len(ist), len(erwartet[ansicht]), ansicht)
        falsch = [y for y, (a, b) in enumerate(zip(ist, erwartet[ansicht])) if a != b]
        self.assertEqual(falsch, [], f"{ansicht}: Zeilen, die von der Zeichnung des Kerns abweichen")
        self.assertEqual(self.ansage(), f"Körper {self.koerper}, {ansicht}")
        self.assertEqual(self.js(f"return document.querySelector('{DIALOG} .koerperstand').textContent"), ansicht)

    def bildschirm(self, name):
        if BILDER:
            os.makedirs(BILDER, exist_ok=True)
            self.b.bildschirm().save(os.path.join(BILDER, f"koerper-{name}-{self.dichte}x.png"))

    def loesen(self, parameter=""):
        """Opens the window and turns the candidate to the right one, as the native core finds it."""
        with open(os.path.join(SITE, "daten", f"kavento{PROGRAMM}.json"), encoding="utf-8") as f:
            d = json.load(f)
        rollen = d["fenster"][KLASSE]["auswahl"]
        _, eintrag = eintrag_fuer(d, KLASSE)
        start = [f"modus {int(eintrag['leicht'])} {eintrag['aufgabenart']}", f"oeffne {KLASSE}"]
        nativ = Nativ(PROGRAMM)
        anzeige = nativ.lauf(SEED, start)[-1]
        schritte = next(k for k in range(1, anzeige["kandidatMax"][0])
                        if nativ.lauf(SEED, start + [f"schritt {KLASSE} 0 1"] * k + [f"pruefe {KLASSE}"])[-1]["richtig"])
        self.b.oeffne(f"{SERVER.adresse}kavento{PROGRAMM}/?seed={SEED}&skala=1&schrittMs=0{parameter}")
        fenster_oeffnen(self.b, d, KLASSE)
        # Before the right answer the entry and its key do nothing.
        self.assertFalse(self.eintrag().is_enabled())
        self.taste(Keys.F2)
        self.assertFalse(self.offen())
        for _ in range(schritte):
            self.fenster(rollen["pfeile"][0][1]).click()
        self.fenster(rollen["ok"]).click()
        self.b.meldung_schliessen()
        self.assertTrue(self.fenster(rollen["weiter"]).is_enabled())
        self.assertTrue(self.eintrag().is_enabled())
        return anzeige["vorgabebild"], leicht_blatt(eintrag)

    def test_ein_pupil_sieht_den_koerper(self):
        self.koerper, blatt = self.loesen()
        erwartet = nativ_bilder(os.path.join(SITE, "bilder", f"Kavento{PROGRAMM}", "Koerper", f"{blatt}.txt"),
                                self.koerper, self.dichte)
        ansichten = [n for n in erwartet if n != "Startansicht"]
        self.assertTrue(ansichten)

        # By the menu: the window over the exercise, the drawing named and drawn as the core does.
        self.b.menue(KLASSE, "menHilfe", "menKoerperAnsehen")
        self.b.warte(self.offen, "Körper ansehen geht auf")
        self.assertEqual(self.js(f"return document.querySelector('{DIALOG} .dialogtitel').textContent"),
                         f"Kavento {PROGRAMM}: Körper {self.koerper}")
        self.assertTrue(self.js(f"return document.activeElement === document.querySelector('{LEINWAND}')"))
        self.assertTrue(self.js(f"return document.querySelector('.fenster[data-klasse=\"{KLASSE}\"]').inert"))
        # One device pixel a pixel.
        self.assertEqual(self.js(f"const c = document.querySelector('{LEINWAND}'); "
                                 "return c.width / c.getBoundingClientRect().width"), self.dichte)
        self.vergleiche("Startansicht", erwartet)
        self.bildschirm("start")
        knoepfe = self.js(f"return [...document.querySelectorAll('{DIALOG} .knoepfe button')].map((b) => "
                          "[b.textContent, b.getBoundingClientRect().width, b.getBoundingClientRect().height])")
        self.assertEqual([k[0] for k in knoepfe], ansichten + ["Startansicht"])
        for text, breite, hoehe in knoepfe:
            self.assertGreaterEqual(min(breite, hoehe), 44, text)

        # By the buttons, and back to the start.
        for ansicht in ansichten:
            self.b.css(f'{DIALOG} button[data-name="btn{ansicht}"]').click()
            self.vergleiche(ansicht, erwartet)
            self.bildschirm(ansicht)
        self.b.css(f'{DIALOG} button[data-name="btnStartansicht"]').click()
        self.vergleiche("Startansicht", erwartet)

        # By the keys: a view's initial, Pos1; a letter of no view of the task does nothing.
        for ansicht in ansichten:
            self.taste(ansicht[0].lower())
            self.vergleiche(ansicht, erwartet)
        self.taste("x")
        self.vergleiche(ansichten[-1], erwartet)
        self.taste(Keys.HOME)
        self.vergleiche("Startansicht", erwartet)

        # Freely: an arrow, then turned back by the opposite one to the start's drawing.
        self.taste(Keys.ARROW_LEFT)
        self.assertEqual(self.ansage(), f"Körper {self.koerper}, frei gedreht")
        self.assertNotEqual(self.js(ZEILEN, LEINWAND), erwartet["Startansicht"])
        self.taste(Keys.ARROW_RIGHT)
        self.vergleiche("Startansicht", erwartet)

        # A mouse drag turns it; far past the bound it stops there (dragging on changes nothing).
        self.b.ziehen(LEINWAND, 0, -150)
        self.assertEqual(self.ansage(), f"Körper {self.koerper}, frei gedreht")
        gedreht = self.js(ZEILEN, LEINWAND)
        self.b.ziehen(LEINWAND, 0, -100)
        self.assertEqual(self.js(ZEILEN, LEINWAND), gedreht, "über die Grenze hinaus gezogen")

        # One finger turns it, as the mouse; then G turns it into the Grundriss from anywhere.
        self.taste(Keys.HOME)
        self.vergleiche("Startansicht", erwartet)
        self.b.wischen(LEINWAND, 60, 0)
        self.assertEqual(self.ansage(), f"Körper {self.koerper}, frei gedreht")
        self.assertNotEqual(self.js(ZEILEN, LEINWAND), erwartet["Startansicht"])
        self.bildschirm("gewischt")
        self.taste("g")
        self.vergleiche("Grundriss", erwartet)

        # Enter closes, the exercise is as it was; F2 opens it again at the start, Esc closes.
        self.taste(Keys.ENTER)
        self.b.warte(lambda: not self.offen(), "Enter schließt")
        self.assertFalse(self.js(f"return document.querySelector('.fenster[data-klasse=\"{KLASSE}\"]').inert"))
        self.assertTrue(self.fenster("btnWeiter").is_enabled())
        self.taste(Keys.F2)
        self.b.warte(self.offen, "F2 öffnet")
        self.vergleiche("Startansicht", erwartet)
        self.taste(Keys.ESCAPE)
        self.b.warte(lambda: not self.offen(), "Esc schließt")
        # After "Weiter" the next body is not solved yet: nothing to look at.
        self.fenster("btnWeiter").click()
        self.assertFalse(self.eintrag().is_enabled())
        self.taste(Keys.F2)
        self.assertFalse(self.offen())


    def test_mitten_in_der_drehung(self):
        """While it turns, each frame is the native core's drawing of the pose the page reports.
        ?drehMs moves the turn on by a fixed step a frame, so that the poses are the same in every
        run and a turn lasts long enough to be read several times."""
        self.koerper, blatt = self.loesen(f"&drehMs={DREH_MS}")
        datei = os.path.join(SITE, "bilder", f"Kavento{PROGRAMM}", "Koerper", f"{blatt}.txt")
        ansichten = [n for n in nativ_bilder(datei, self.koerper, self.dichte) if n != "Startansicht"]
        self.taste(Keys.F2)
        self.b.warte(self.offen, "Körper ansehen geht auf")
        self.warte_ruhe("Startansicht")
        gesehen = {}  # pose -> rows, in the middle of a turn
        for ansicht in ansichten + ["Startansicht"]:
            self.b.css(f'{DIALOG} button[data-name="btn{ansicht}"]').click()
            unterwegs = 0
            frist = time.monotonic() + 120
            while time.monotonic() < frist:
                # The rows read with the pose in one go, between two frames.
                ruht, pose, zeilen = self.js(f"""const l = document.querySelector('{LEINWAND}');
                    return [l.dataset.ansicht, l.dataset.pose,
                            l.dataset.ansicht === '' ? (() => {{ {ZEILEN} }})() : null];""", LEINWAND)
                if ruht == ansicht:
                    break
                self.assertEqual(ruht, "", f"auf dem Weg in {ansicht}")
                if pose not in gesehen:
                    gesehen[pose] = zeilen
                    unterwegs += 1
            self.assertEqual(ruht, ansicht, f"der Körper kommt in {ansicht} zur Ruhe")
            self.assertGreaterEqual(unterwegs, 2, f"Bilder auf dem Weg in {ansicht}")
        erwartet = nativ_bilder(datei, self.koerper, self.dichte, ",".join(ansichten), ";".join(gesehen))
        self.assertEqual(set(erwartet), set(gesehen))
        for pose, zeilen in gesehen.items():
            falsch = [y for y, (a, b) in enumerate(zip(zeilen, erwartet[pose])) if a != b]
            self.assertEqual((len(zeilen), falsch), (len(erwartet[pose]), []),
                             f"Lage {pose}: Zeilen, die von der Zeichnung des Kerns abweichen")


def leicht_blatt(eintrag):
    # Kavento3's windows: the last letter of the class says the catalogue (L easy).
    return "leicht" if KLASSE.endswith("L") else "schwer"


class Koerper1(KoerperFall):
    dichte = 1


class Koerper2(KoerperFall):
    dichte = 2


class KoerperQuiz(unittest.TestCase):
    """Kavento2's quiz: once a task is closed, the body that gives its pictures, in its views."""

    @classmethod
    def setUpClass(cls):
        cls.b = Browser(1024, 768, 1)

    @classmethod
    def tearDownClass(cls):
        cls.b.beenden()

    def test_nach_einer_aufgabe(self):
        b = self.b
        with open(os.path.join(SITE, "daten", "kavento2.json"), encoding="utf-8") as f:
            d = json.load(f)
        b.oeffne(f"{SERVER.adresse}kavento2/?seed={SEED}&skala=1&schrittMs=0")
        m = d["launcher"]["menues"][0]
        b.menue(d["launcher"]["klasse"], m["name"], m["eintraege"][0]["name"])
        quiz = '.fenster[data-klasse="TfrmRisse"]'
        b.warte(lambda: b.js(f"return document.querySelector('{quiz}')?.dataset.offen === '1'"), "das Quiz geht auf")
        eintrag = lambda: b.css(f'{quiz} button[data-name="menKoerperAnsehen"]')
        offen = lambda: b.js(f"return document.querySelector('{DIALOG}') !== null")
        self.assertFalse(eintrag().is_enabled())
        # One Hilfe menu, "Warum falsch?" first.
        self.assertEqual(b.js(f"""return [...document.querySelectorAll('{quiz} .menue')].map((m) => m.dataset.name)
            .filter((n) => n === 'menHilfe').length"""), 1)
        self.assertEqual(b.js(f"""return [...document.querySelectorAll('{quiz} .menue[data-name="menHilfe"] ul button')]
            .map((e) => e.dataset.name)"""), ["menWarumFalsch", "menKoerperAnsehen"])
        b.tasten(Keys.F2)
        self.assertFalse(offen())
        # Answers from A on until the task is closed.
        for name in ("btnA", "btnB", "btnC", "btnD"):
            if b.css(f'{quiz} [data-name="btnWeiter"]').is_enabled():
                break
            knopf = b.css(f'{quiz} [data-name="{name}"]')
            if knopf.is_displayed() and knopf.is_enabled():
                knopf.click()
                b.meldung()
                b.meldung_schliessen()
        self.assertTrue(b.css(f'{quiz} [data-name="btnWeiter"]').is_enabled())
        self.assertTrue(eintrag().is_enabled())
        gegeben = b.js(f"""return ['imgLO', 'imgLU'].map((n) => document.querySelector('{quiz} [data-name="' + n + '"]'))
            .filter((e) => !e.hidden && e.dataset.bild).map((e) => e.dataset.bild);""")
        self.assertTrue(gegeben)
        b.tasten(Keys.F2)
        b.warte(offen, "Körper ansehen geht auf")
        # The key fires once: one window, not one per handler.
        self.assertEqual(b.js(f"return document.querySelectorAll('{DIALOG}').length"), 1)
        titel = b.js(f"return document.querySelector('{DIALOG} .dialogtitel').textContent")
        koerper = int(titel.rsplit(" ", 1)[1])
        self.assertEqual(titel, f"Kavento 2: Körper {koerper}")
        datei = os.path.join(SITE, "bilder", "Kavento2", "Koerper", "quiz.txt")
        with open(datei, encoding="utf-8") as f:
            koerper_zeilen = f.read().split("\nbody ")
        gibt = next(z.split("\n")[1] for z in koerper_zeilen[1:] if z.split("\n")[0] == str(koerper)).split()[1:]
        gibt = {f"{gibt[i][3:]}{gibt[i + 1]}" for i in range(0, len(gibt), 2)}
        # The body gives the task's given pictures (imgG 3 is "G3" on the page).
        self.assertLessEqual(set(gegeben), gibt, f"Körper {koerper} gibt {sorted(gibt)}")
        ansichten = b.js(f"return [...document.querySelectorAll('{DIALOG} .knoepfe button')].map((k) => k.textContent)")
        self.assertEqual(ansichten[-1], "Startansicht")
        self.assertLess(len(ansichten) - 1, 4, "nur die Ansichten der Aufgabe")
        erwartet = nativ_bilder(datei, koerper, 1, ",".join(ansichten[:-1]))
        for ansicht in ansichten:
            b.css(f'{DIALOG} button[data-name="btn{ansicht}"]').click()
            b.warte(lambda: b.js(f"return document.querySelector('{LEINWAND}').dataset.ansicht") == ansicht, ansicht)
            self.assertEqual(b.js(ZEILEN, LEINWAND), erwartet[ansicht], ansicht)
        b.tasten(Keys.ESCAPE)
        b.warte(lambda: not offen(), "Esc schließt")
        # "Weiter": the next task is open, nothing to look at.
        b.css(f'{quiz} [data-name="btnWeiter"]').click()
        b.warte(lambda: not eintrag().is_enabled(), "der Eintrag ist gesperrt")


del KoerperFall


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--trace", required=True)
    parser.add_argument("--bild", required=True)
    parser.add_argument("--bilder")
    parser.add_argument("--browser", choices=ENGINES, default="chromium")
    eigene, rest = parser.parse_known_args()
    os.environ["KAVENTO_BROWSER"] = eigene.browser
    SITE = os.path.abspath(eigene.site)
    Nativ.programm_pfad = eigene.trace
    BILD = eigene.bild
    BILDER = eigene.bilder
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
