# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition in headless chromium: a pupil's path through each program with a fixed
seed, checked step for step against the native core with the same seed; the quiz; pictures
pixel for pixel against the generator's files; control boxes against the desktop's layout;
keyboard and touch; bad input.

    python3 test_browser.py --site DIR --trace PATH [unittest arguments, e.g. -k Pfad]
"""

import argparse
import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from PIL import Image
from selenium.webdriver.common.keys import Keys

from kavento_browser import ENGINES, Browser, Nativ, Server

SITE = None
SEED = 4711


def daten(programm):
    with open(os.path.join(SITE, "daten", f"kavento{programm}.json"), encoding="utf-8") as f:
        return json.load(f)


def eintrag_fuer(d, klasse):
    """The launcher menu and entry that open window `klasse` (the first, the easier one)."""
    for e in d["launcher"]["eintraege"]:
        if e["fenster"] == klasse:
            for m in d["launcher"]["menues"]:
                if any(x["name"] == e["name"] for x in m["eintraege"]):
                    return m["name"], e
    raise KeyError(klasse)


def setUpModule():
    global SERVER
    SERVER = Server(SITE)


def tearDownModule():
    SERVER.stop()


class BrowserFall(unittest.TestCase):
    breite, hoehe, dichte = 1024, 768, 1

    @classmethod
    def setUpClass(cls):
        cls.b = Browser(cls.breite, cls.hoehe, cls.dichte)

    @classmethod
    def tearDownClass(cls):
        cls.b.beenden()

    def seite(self, programm, parameter="skala=1&schrittMs=0"):
        self.b.oeffne(f"{SERVER.adresse}kavento{programm}/?seed={SEED}&{parameter}")

    # The state of a selection window as the pupil sees it, in the core's terms.
    def auswahl_anzeige(self, d, klasse):
        rollen = d["fenster"][klasse]["auswahl"]
        return self.b.js("""
            const [klasse, rollen] = arguments;
            const f = document.querySelector(`.fenster[data-klasse="${klasse}"]`);
            const el = (n) => f.querySelector(`[data-name="${n}"]`);
            const sichtbar = (l) => { const s = l.eintraege.map((n, i) => el(n).hidden ? 0 : i + 1).filter((i) => i);
                                      return s.length === 1 ? s[0] : -s.length; };
            return {
                titel: f.querySelector('.menueleiste .titel').textContent,
                vorgabebild: sichtbar(rollen.vorgaben[0]),
                vorgabebilder: rollen.vorgaben.map(sichtbar),
                kandidatenbild: rollen.kandidaten.map(sichtbar),
                anzahlKoerper: el(rollen.zaehler[0]).textContent,
                anzahlVersuche: el(rollen.zaehler[1]).textContent,
                gesamtanzahl: el(rollen.zaehler[2]).textContent,
                pfeileAktiv: rollen.pfeile.map(([l, r]) => !el(l).disabled && !el(r).disabled),
                okAktiv: !el(rollen.ok).disabled,
                weiterAktiv: !el(rollen.weiter).disabled,
            };""", klasse, rollen)

    def vergleiche_anzeige(self, d, klasse, erwartet, schritt):
        ist = self.auswahl_anzeige(d, klasse)
        for feld in ("titel", "vorgabebild", "kandidatenbild", "anzahlKoerper", "anzahlVersuche", "gesamtanzahl",
                     "pfeileAktiv", "okAktiv", "weiterAktiv"):
            self.assertEqual(ist[feld], erwartet[feld], f"{klasse} nach {schritt}: {feld}")
        # Every given view shows the same body.
        self.assertEqual(set(ist["vorgabebilder"]), {erwartet["vorgabebild"]}, schritt)

    def auswertung_lesen(self):
        self.b.warte(lambda: self.b.js(
            "return document.querySelector('.dialog.auswertung')?.dataset.ruht === '1'"), "die Auswertung ruht")
        return self.b.js("""
            const d = document.querySelector('.dialog.auswertung');
            const t = (n) => d.querySelector(`[data-name="${n}"]`)?.textContent ?? null;
            const w = (n) => Number(d.querySelector(`[data-name="${n}"]`).dataset.wert);
            return {koerperzeile: t('lblAnzahl'), pnlRichtig: t('pnlRichtig'), pnlFalsch: t('pnlFalsch'),
                    lblPRichtig: t('lblPRichtig'), lblPFalsch: t('lblPFalsch'),
                    gauRichtig: w('gauRichtig'), gauFalsch: w('gauFalsch')};""")

    def vergleiche_auswertung(self, erwartet, taste=None):
        ist = self.auswertung_lesen()
        ende = erwartet["ende"]
        self.assertEqual(ist["pnlRichtig"], erwartet["pnlRichtig"])
        self.assertEqual(ist["pnlFalsch"], erwartet["pnlFalsch"])
        self.assertEqual(ist["lblPRichtig"], ende["lblPRichtig"])
        self.assertEqual(ist["lblPFalsch"], ende["lblPFalsch"])
        self.assertEqual((ist["gauRichtig"], ist["gauFalsch"]), (ende["gauRichtig"], ende["gauFalsch"]))
        if erwartet["koerperzeile"] is not None:
            self.assertEqual(ist["koerperzeile"], erwartet["koerperzeile"])
        if taste is None:
            self.b.css('.dialog.auswertung [data-name="btnSchliessen"]').click()
        else:
            # At rest, Enter and Escape close it like "Schließen".
            self.b.tasten(taste)
        self.b.warte(lambda: self.b.js("return document.querySelector('.dialog.auswertung')?.dataset.ruht !== '1'"),
                     "die Auswertung ist geschlossen")


class Pfad(BrowserFall):
    """A pupil's path: the desktop's body and start candidates for the seed, a wrong and a right
    answer, a new body, the evaluation's numbers; the window checked against the native core
    after every step."""

    # program, window, how many checks to find (a window that locks found views finds each alone)
    FAELLE = [
        (1, "TfrmKV1Fr"),
        (3, "TfrmKV2FL"),
        (4, "TfrmKV3GL"),
        (1, "TfrmKV1Gr"),
        (3, "TfrmKV2GS"),
        (4, "TfrmKV3GS"),
    ]

    def schritte_bis_richtig(self, nativ, start, selektoren, fundmerker):
        """Presses of the right arrow per selector that reach the right candidates, from the native core."""
        anzeige = nativ.lauf(SEED, start)[-1]
        maxima = anzeige["kandidatMax"]
        if fundmerker:
            loesung = []
            for i in range(selektoren):
                for k in range(1, maxima[i]):
                    r = nativ.lauf(SEED, start + [f"schritt {self.klasse} {i} 1"] * k + [f"pruefe {self.klasse}"])[-1]
                    if r["anzeige"]["gefunden"][i]:
                        loesung.append(k)
                        break
            return loesung
        if selektoren == 1:
            for k in range(1, maxima[0]):
                if nativ.lauf(SEED, start + [f"schritt {self.klasse} 0 1"] * k + [f"pruefe {self.klasse}"])[-1]["richtig"]:
                    return [k]
        return None  # several selectors judged together: this path checks a wrong answer only

    def pfad(self, programm, klasse):
        self.klasse = klasse
        d = daten(programm)
        rollen = d["fenster"][klasse]["auswahl"]
        menue, eintrag = eintrag_fuer(d, klasse)
        nativ = Nativ(programm)
        start = [f"modus {int(eintrag['leicht'])} {eintrag['aufgabenart']}", f"oeffne {klasse}"]
        fundmerker = d["fenster"][klasse]["auswahl"]["pfeile"] and programm == 4
        loesung = self.schritte_bis_richtig(nativ, start, len(rollen["pfeile"]), fundmerker)

        self.seite(programm)
        ops = list(start)
        self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
        self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]')?.dataset.offen === '1'"),
                     f"{klasse} geht auf")
        erwartet = nativ.lauf(SEED, ops)
        self.vergleiche_anzeige(d, klasse, erwartet[-1], "dem Öffnen")
        self.assertNotIn(erwartet[-1]["vorgabebild"], (0, None))

        def knopf(name):
            self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{name}"]').click()

        def pruefen():
            knopf(rollen["ok"])
            titel, text, art = self.b.meldung()
            ops.append(f"pruefe {klasse}")
            r = nativ.lauf(SEED, ops)[-1]
            self.assertEqual((art, text), (r["meldung"]["art"], r["meldung"]["text"]))
            self.assertEqual(titel, d["meldungen"][art])
            self.vergleiche_anzeige(d, klasse, r["meldung"]["anzeige"], "dem Prüfen, hinter der Meldung")
            self.b.meldung_schliessen()
            self.vergleiche_anzeige(d, klasse, r["anzeige"], "dem Prüfen")
            return r["richtig"]

        # The start candidates are never right: OK at once is wrong.
        self.assertFalse(pruefen())
        if loesung:
            for i, k in enumerate(loesung):
                for _ in range(k):
                    knopf(rollen["pfeile"][i][1])
                    ops.append(f"schritt {klasse} {i} 1")
                self.vergleiche_anzeige(d, klasse, nativ.lauf(SEED, ops)[-1], f"{k} Schritten")
            self.assertTrue(pruefen())
            knopf(rollen["weiter"])
            ops.append(f"weiter {klasse}")
            self.vergleiche_anzeige(d, klasse, nativ.lauf(SEED, ops)[-1], "Weiter")
        # Datei > Schließen: the evaluation of the run, then the launcher again.
        self.b.menue(klasse, "menDatei", "menSchliessen")
        self.vergleiche_auswertung(nativ.lauf(SEED, ops + ["auswerten"])[-1], Keys.ESCAPE)
        self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').hidden"),
                     "das Fenster geht zu")

    def test_pfade(self):
        for programm, klasse in self.FAELLE:
            with self.subTest(programm=programm, fenster=klasse):
                self.pfad(programm, klasse)


class Quiz(BrowserFall):
    """One pass of each quiz kind, every step against the native core, then the evaluation."""

    def zustand(self):
        return self.b.js("""
            const f = document.querySelector('.fenster[data-klasse="TfrmRisse"]');
            const el = (n) => f.querySelector(`[data-name="${n}"]`);
            const texte = {}, knoepfe = {}, bilder = {};
            for (const n of ['pnlText', 'pnlAufgabe', 'pnlRichtig', 'pnlUnten']) texte[n] = el(n).textContent;
            for (const n of ['btnA', 'btnB', 'btnC', 'btnD', 'btnNeu', 'btnWeiter'])
                knoepfe[n] = {sichtbar: !el(n).hidden, aktiv: !el(n).disabled};
            for (const n of ['imgLO', 'imgLU', 'imgRO1', 'imgRO2', 'imgRU1', 'imgRU2'])
                bilder[n] = el(n).hidden ? null : el(n).dataset.bild;
            return {texte, knoepfe, bilder, schritte: Number(f.dataset.schritte ?? 0)};""")

    def vergleiche(self, erwartet, wann):
        ist = self.zustand()
        for n, t in ist["texte"].items():
            self.assertEqual(t, erwartet["texte"][n], f"{n} nach {wann}")
        self.assertEqual(ist["knoepfe"], erwartet["knoepfe"], wann)
        for n, bild in ist["bilder"].items():
            if bild is not None:
                e = erwartet["bilder"][n]
                self.assertEqual(bild, f"{e['satz']}{e['nummer']}" if e else "", f"{n} nach {wann}")
        return ist

    def warte_schritt(self, vorher):
        self.b.warte(lambda: self.zustand()["schritte"] > vorher, "der Schritt des Quiz")

    def test_ein_durchgang_jeder_art(self):
        d = daten(2)
        nativ = Nativ(2)
        self.seite(2)
        ops = []
        for art in range(1, 5):
            with self.subTest(art=art):
                menue, eintrag = next((m["name"], e) for m in d["launcher"]["menues"] for e in m["eintraege"]
                                      if next(x for x in d["launcher"]["eintraege"] if x["name"] == e["name"])
                                      ["aufgabenart"] == art)
                vorher = self.zustand()["schritte"] if ops else 0
                self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
                ops += [f"modus 0 {art}", "quizAktivieren"]
                self.warte_schritt(vorher)
                self.vergleiche(nativ.lauf(SEED, ops)[-1]["fenster"], "dem Öffnen")
                auswertung_gesehen = False
                for aufgabe in range(16):
                    # Answer from A on until the task is closed; a wrong answer greys its button.
                    while True:
                        z = self.zustand()
                        if z["knoepfe"]["btnWeiter"]["aktiv"] or auswertung_gesehen:
                            break
                        knopf = next(i for i, n in enumerate(["btnA", "btnB", "btnC", "btnD"])
                                     if z["knoepfe"][n]["sichtbar"] and z["knoepfe"][n]["aktiv"])
                        name = ["btnA", "btnB", "btnC", "btnD"][knopf]
                        self.b.css(f'[data-klasse="TfrmRisse"] [data-name="{name}"]').click()
                        ops.append(f"quizAntwort {knopf}")
                        r = nativ.lauf(SEED, ops)[-1]
                        for e in r["ereignisse"]:
                            if e["art"] == "meldung":
                                titel, text, _ = self.b.meldung()
                                self.assertEqual(text, e["text"])
                                self.vergleiche(e["fenster"], f"Aufgabe {aufgabe + 1}, hinter der Meldung")
                                self.b.meldung_schliessen()
                            else:
                                ops.append("auswerten")
                                self.vergleiche_auswertung(nativ.lauf(SEED, ops)[-1], Keys.ENTER)
                                ops.append("beendet")
                                auswertung_gesehen = True
                        self.warte_schritt(z["schritte"])
                        self.vergleiche(r["fenster"], f"Aufgabe {aufgabe + 1}")
                    if aufgabe < 15:
                        z = self.zustand()
                        self.b.css('[data-klasse="TfrmRisse"] [data-name="btnWeiter"]').click()
                        ops.append("quizWeiter")
                        self.warte_schritt(z["schritte"])
                        self.vergleiche(nativ.lauf(SEED, ops)[-1]["fenster"], f"Weiter zu Aufgabe {aufgabe + 2}")
                self.assertTrue(auswertung_gesehen, "nach 16 Aufgaben zeigt das Quiz die Auswertung")
                # Closing after the evaluation of the pass shows nothing more.
                self.b.css('[data-klasse="TfrmRisse"] .schliessknopf').click()
                ops.append("quizSchliessen")
                self.assertEqual(nativ.lauf(SEED, ops)[-1]["ereignisse"], [])
                self.b.warte(lambda: self.b.js("return document.querySelector('[data-klasse=\"TfrmRisse\"]').hidden"),
                             "das Quiz geht zu")


def erwartete_boxen(controls, dx=0, dy=0):
    """Every control's box in client coordinates, from the desktop's nested boxes."""
    for c in controls:
        x, y, b, h = c["box"]
        yield c["name"], (dx + x, dy + y, b, h), c
        yield from erwartete_boxen(c["kinder"], dx + x, dy + y)


class LayoutBasis(BrowserFall):
    """At scale 1 every visible control stands where the desktop's layout puts it (within 1 px),
    and the pictures are the generator's, pixel for pixel."""

    def boxen(self, wurzel_selektor):
        return self.b.js("""
            const wurzel = document.querySelector(arguments[0]);
            const o = wurzel.getBoundingClientRect();
            const boxen = {};
            for (const el of wurzel.querySelectorAll('[data-name]')) {
                if (el.offsetParent === null) continue;  // hidden
                const r = el.getBoundingClientRect();
                boxen[el.dataset.name] = [r.left - o.left, r.top - o.top, r.width, r.height];
            }
            return boxen;""", wurzel_selektor)

    def pruefe_boxen(self, controls, wurzel_selektor, was):
        ist = self.boxen(wurzel_selektor)
        erwartet = {name: box for name, box, _ in erwartete_boxen(controls) if name}
        # Every control on display is one of the desktop's, and stands where it stands there.
        self.assertLessEqual(set(ist), set(erwartet), was)
        self.assertGreaterEqual(len(ist), 4, was)
        for name, box in ist.items():
            for a, e, feld in zip(box, erwartet[name], ("x", "y", "Breite", "Höhe")):
                self.assertLessEqual(abs(a - e), 1, f"{was}: {name} {feld} {a} statt {e}")


    def bilder_vergleichen(self, stufe):
        """The visible drawings of a window against the generator's files of the rendition."""
        d = daten(3)
        klasse = "TfrmKV2GL"
        menue, eintrag = eintrag_fuer(d, klasse)
        self.seite(3)
        self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
        # The body pictures, which lie on top (the frame beneath them is covered by them).
        rollen = d["fenster"][klasse]["auswahl"]
        namen = [n for l in rollen["vorgaben"] + rollen["kandidaten"] for n in l["eintraege"]]
        # Wait until the picture of every list entry on display has loaded (a picture not yet
        # loaded is hidden).
        sichtbar = f"""arguments[0].map((n) => document.querySelector(`.fenster[data-klasse="{klasse}"] [data-name="${{n}}"]`))
            .filter((e) => !e.hidden).map((e) => e.querySelector('img'))"""
        self.b.warte(lambda: self.b.js(f"return {sichtbar}.every((i) => i && i.dataset.geladen === '1')", namen),
                     "die Bilder laden")
        bilder = self.b.js(f"return {sichtbar}.map((i) => [i.dataset.pfad, i.getAttribute('src')])", namen)
        self.assertEqual(len(bilder), 4)  # the Frontalriss and three candidates
        self.b.gemalt()  # loaded is not yet painted (WebKit paints a frame later)
        png = self.b.bildschirm("L")
        dichte = self.b.js("return window.devicePixelRatio")
        for basis, src in bilder:
            datei = basis if stufe == 1 else basis.replace(".png", f".x{int(stufe * 100)}.png")
            self.assertTrue(src.endswith(datei.split("/")[-1]), f"{src} ist nicht die Stufe {stufe}")
            with open(os.path.join(SITE, datei), "rb") as f:
                kopf = f.read(26)
            self.assertEqual(kopf[24], 1, f"{datei} hat nicht 1 Bit je Pixel")  # IHDR bit depth
            erwartet = Image.open(os.path.join(SITE, datei)).convert("L")
            r = self.b.js(f"""const i = [...document.querySelectorAll('img')].find((i) => i.dataset.pfad === arguments[0]
                && i.offsetParent !== null); const r = i.getBoundingClientRect(); return [r.left, r.top];""", basis)
            x, y = round(r[0] * dichte), round(r[1] * dichte)
            ist = png.crop((x, y, x + erwartet.width, y + erwartet.height))
            anders = [i for i, (a, e) in enumerate(zip(ist.getdata(), erwartet.getdata())) if a != e]
            if anders:
                ist.save(os.path.join(tempfile.gettempdir(), "kavento-ist.png"))
            self.assertEqual(anders[:1], [], f"{datei}: {len(anders)} Bildpunkte weichen ab, der erste bei "
                             f"{[(i % erwartet.width, i // erwartet.width) for i in anders[:1]]} (gezeichnet bei {x},{y})")


class Layout(LayoutBasis):
    def test_boxen_aller_fenster(self):
        for programm in (1, 2, 3, 4):
            d = daten(programm)
            self.seite(programm)
            launcher = d["launcher"]
            self.pruefe_boxen(launcher["controls"], f'.fenster[data-klasse="{launcher["klasse"]}"] .client',
                              launcher["klasse"])
            for e in launcher["eintraege"]:
                klasse = e["fenster"]
                if not klasse:
                    continue
                with self.subTest(programm=programm, eintrag=e["name"]):
                    menue = next(m["name"] for m in launcher["menues"] if any(x["name"] == e["name"] for x in m["eintraege"]))
                    self.b.menue(launcher["klasse"], menue, e["name"])
                    self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]')?.dataset.offen === '1'"), klasse)
                    if klasse == "TfrmRisse":
                        # The kind's layout moves pnlLinks and the pictures; the rest stands as designed.
                        art = d["fenster"][klasse]["quizArten"][e["aufgabenart"] - 1]
                        controls = json.loads(json.dumps(d["fenster"][klasse]["controls"]))
                        for c in controls:
                            if c["name"] == "pnlLinks":
                                c["box"][1], c["box"][3] = art["pnlLinksTop"], art["pnlLinksHeight"]
                                rand = d["fenster"][klasse]["formAbstand"]
                                for k in c["kinder"]:
                                    if k["art"] == "flaeche":  # the white shape inside the bevel
                                        k["box"] = [rand, rand, c["box"][2] - 2 * rand, c["box"][3] - 2 * rand]
                            for k in c["kinder"]:
                                neu = art["kandidaten"].get(k["name"]) or art.get(k["name"])
                                if neu:
                                    k["box"] = neu
                        self.pruefe_boxen(controls, f'.fenster[data-klasse="{klasse}"] .client', klasse)
                    else:
                        self.pruefe_boxen(d["fenster"][klasse]["controls"], f'.fenster[data-klasse="{klasse}"] .client', klasse)
                    self.b.css(f'.fenster[data-klasse="{klasse}"] .schliessknopf').click()
                    self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').hidden"), "zu")


class Bilder1(LayoutBasis):
    def test_bilder_bei_100_prozent(self):
        self.bilder_vergleichen(1)


class Bilder2(LayoutBasis):
    dichte = 2

    def test_bilder_auf_dem_tablet_mit_2x(self):
        self.bilder_vergleichen(2)


class Eingabe(BrowserFall):
    """Keyboard and touch on a 1024 x 768 tablet, unscaled only by the stage itself; what a
    screen reader says about the candidates."""

    def test_namen_der_kandidaten(self):
        # The core names every candidate as the desktop does; the page shows the names it gets.
        d = daten(1)
        klasse = "TfrmKV1Fr"
        self.seite(1)
        fenster_oeffnen(self.b, d, klasse)
        _, eintrag = eintrag_fuer(d, klasse)
        anzeige = Nativ(1).lauf(SEED, [f"modus {int(eintrag['leicht'])} {eintrag['aufgabenart']}",
                                       f"oeffne {klasse}"])[-1]
        namen = anzeige["kandidatNamen"][0]
        self.assertEqual(namen[2], f"Frontalriss, Kandidat 3 von {anzeige['kandidatMax'][0]}")
        rollen = d["fenster"][klasse]["auswahl"]
        ist = self.b.js("""const [klasse, liste] = arguments;
            return liste.map((n) => document.querySelector(`.fenster[data-klasse="${klasse}"] [data-name="${n}"] img`)
                ?.alt);""", klasse, rollen["kandidaten"][0]["eintraege"][:len(namen)])
        self.assertEqual(ist, namen)

    def test_tastatur_in_einem_fenster(self):
        d = daten(3)
        nativ = Nativ(3)
        for klasse, selektor in (("TfrmKV2FL", 0), ("TfrmKV2GL", 1)):
            with self.subTest(fenster=klasse):
                menue, eintrag = eintrag_fuer(d, klasse)
                rollen = d["fenster"][klasse]["auswahl"]
                self.seite(3, "schrittMs=0")
                self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
                self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]')?.dataset.offen === '1'"), klasse)
                ops = [f"modus {int(eintrag['leicht'])} 0", f"oeffne {klasse}"]
                if len(rollen["pfeile"]) > 1:
                    # Tab reaches the selector's arrows; the arrow keys then step that selector.
                    ziel = rollen["pfeile"][selektor][1]
                    for _ in range(12):
                        if self.b.js("return document.activeElement.dataset.name") == ziel:
                            break
                        self.b.tasten(Keys.TAB)
                    self.assertEqual(self.b.js("return document.activeElement.dataset.name"), ziel)
                for taste, vor in ((Keys.ARROW_RIGHT, 1), (Keys.ARROW_RIGHT, 1), (Keys.ARROW_LEFT, 0), (Keys.ARROW_DOWN, 1)):
                    self.b.tasten(taste)
                    ops.append(f"schritt {klasse} {selektor} {vor}")
                    self.assertEqual(self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').dataset.kandidaten"),
                                     ",".join(map(str, nativ.lauf(SEED, ops)[-1]["kandidatenbild"])))
                # Enter is OK; Escape closes the message box.
                self.b.js("document.activeElement.blur()")
                self.b.tasten(Keys.ENTER)
                _, text, _ = self.b.meldung()
                ops.append(f"pruefe {klasse}")
                self.assertEqual(text, nativ.lauf(SEED, ops)[-1]["meldung"]["text"])
                self.b.tasten(Keys.ESCAPE)
                self.b.warte(lambda: self.b.js("return document.querySelector('.dialog.meldung') === null"), "Escape schließt")

    def test_fokus_und_tasten(self):
        # The focus the core gives: the first selector after the window opens (its arrow keys
        # work at once, no Tab), "Weiter" once solved, the first selector again after "Weiter".
        # Enter and Space press the button that has the focus, as trusted key presses.
        d = daten(3)
        nativ = Nativ(3)
        fokus = lambda: self.b.js("return document.activeElement.dataset.name ?? null")
        for klasse in ("TfrmKV2GL", "TfrmKV2FL"):
            with self.subTest(fenster=klasse):
                menue, eintrag = eintrag_fuer(d, klasse)
                rollen = d["fenster"][klasse]["auswahl"]
                erster = rollen["ersterSelektor"]
                self.seite(3, "schrittMs=0")
                fenster_oeffnen(self.b, d, klasse)
                ops = [f"modus {int(eintrag['leicht'])} {eintrag['aufgabenart']}", f"oeffne {klasse}"]
                self.assertEqual(nativ.lauf(SEED, ops)[-1]["fokus"], "ersterSelektor")
                self.assertEqual(fokus(), rollen["pfeile"][erster][1])
                self.b.tasten(Keys.ARROW_RIGHT)
                ops.append(f"schritt {klasse} {erster} 1")
                self.assertEqual(self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').dataset.kandidaten"),
                                 ",".join(map(str, nativ.lauf(SEED, ops)[-1]["kandidatenbild"])))
                # Space on the focused OK checks; Space on the box's focused OK closes it.
                self.b.js(f"document.querySelector('.fenster[data-klasse=\"{klasse}\"] [data-name=\"{rollen['ok']}\"]').focus()")
                self.b.tasten(Keys.SPACE)
                _, text, _ = self.b.meldung()
                ops.append(f"pruefe {klasse}")
                r = nativ.lauf(SEED, ops)[-1]
                self.assertEqual(text, r["meldung"]["text"])
                self.assertEqual(fokus(), None)  # the box's OK has no name of the window's
                self.b.tasten(Keys.SPACE)
                self.b.warte(lambda: self.b.js("return document.querySelector('.dialog.meldung') === null"), "Leertaste schließt")
                # One check, not two: the counters as the core's after one.
                self.assertEqual(self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"] [data-name=\"{rollen['zaehler'][2]}\"]').textContent"),
                                 r["anzeige"]["gesamtanzahl"])
                if len(rollen["pfeile"]) > 1:
                    continue
                # Solve it (the steps from the native core), then Enter on the focused "Weiter".
                ziel = next(k for k in range(1, r["anzeige"]["kandidatMax"][0] + 1)
                            if nativ.lauf(SEED, ops + [f"schritt {klasse} 0 1"] * k + [f"pruefe {klasse}"])[-1]["richtig"])
                self.b.tasten(*[Keys.ARROW_RIGHT] * ziel)
                ops += [f"schritt {klasse} 0 1"] * ziel
                self.b.js(f"document.querySelector('.fenster[data-klasse=\"{klasse}\"] [data-name=\"{rollen['ok']}\"]').focus()")
                self.b.tasten(Keys.ENTER)
                self.b.meldung()
                self.b.tasten(Keys.ENTER)
                self.b.warte(lambda: self.b.js("return document.querySelector('.dialog.meldung') === null"), "Enter schließt")
                ops.append(f"pruefe {klasse}")
                self.assertEqual(nativ.lauf(SEED, ops)[-1]["anzeige"]["fokus"], "weiter")
                self.assertEqual(fokus(), rollen["weiter"])
                self.b.tasten(Keys.ENTER)
                ops.append(f"weiter {klasse}")
                self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"] [data-name=\"{rollen['weiter']}\"]').disabled"),
                             "Weiter gedrückt")
                self.assertEqual(nativ.lauf(SEED, ops)[-1]["fokus"], "ersterSelektor")
                self.assertEqual(fokus(), rollen["pfeile"][erster][1])

    def test_beruehrungsziele_mindestens_40_pixel(self):
        d = daten(3)
        self.seite(3, "schrittMs=0")
        for klasse in ("TfrmKV2GL", "TfrmKV2FL"):
            menue, eintrag = eintrag_fuer(d, klasse)
            self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
            self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]')?.dataset.offen === '1'"), klasse)
            zu_klein = self.b.js("""
                const f = document.querySelector(`.fenster[data-klasse="${arguments[0]}"]`);
                const fehler = [];
                for (const b of f.querySelectorAll('button')) {
                    if (b.offsetParent === null) continue;
                    const r = b.getBoundingClientRect();
                    const mx = r.left + r.width / 2, my = r.top + r.height / 2;
                    // Every point of a 40 x 40 square around the centre must reach the button.
                    for (const [x, y] of [[mx - 19.5, my], [mx + 19.5, my], [mx, my - 19.5], [mx, my + 19.5]]) {
                        const t = document.elementFromPoint(x, y);
                        if (!(t === b || b.contains(t) || t?.knopf === b)) fehler.push(`${b.dataset.name ?? b.textContent} bei ${Math.round(x)},${Math.round(y)}: ${Math.round(r.width)}x${Math.round(r.height)} trifft ${t?.dataset?.name ?? t?.className}`);
                    }
                }
                return fehler;""", klasse)
            self.assertEqual(zu_klein, [], klasse)
            self.b.css(f'.fenster[data-klasse="{klasse}"] .schliessknopf').click()


# Every touch area on display: a control a finger uses, with the area that takes its touches
# (the button and the sheet beneath it that passes them on), in screen coordinates.
BERUEHRUNGSFLAECHEN = """
    const oben = arguments[0] ? document.querySelector(arguments[0]) : document;
    const flaechen = [];
    for (const b of oben.querySelectorAll('button')) {
        if (b.offsetParent === null || b.closest('[inert]')) continue;
        const r = b.getBoundingClientRect();
        const t = b.previousElementSibling?.knopf === b && !b.previousElementSibling.hidden
            ? b.previousElementSibling.getBoundingClientRect() : r;
        flaechen.push({name: b.dataset.name ?? b.textContent.trim(),
                       box: [Math.min(r.left, t.left), Math.min(r.top, t.top), Math.max(r.right, t.right), Math.max(r.bottom, t.bottom)]});
    }
    return flaechen;"""


class Tablet(BrowserFall):
    """On a 768 x 1024 tablet, upright: every control a finger uses answers a touch of 44 x 44
    pixels (the menus, their entries and the close button too), and no two touch areas
    overlap; the drawings stay where the desktop's layout puts them, scaled. Every point of
    each area takes the touch for its control (a tap lands on the topmost element there)."""

    breite, hoehe = 768, 1024
    FENSTER = [(1, "TfrmKV1Fr"), (2, "TfrmRisse"), (3, "TfrmKV2GL"), (4, "TfrmKV3GS")]

    def pruefe_flaechen(self, wurzel, was):
        flaechen = self.b.js(BERUEHRUNGSFLAECHEN, wurzel)
        self.assertGreaterEqual(len(flaechen), 2, was)
        for f in flaechen:
            l, o, r, u = f["box"]
            self.assertGreaterEqual(min(r - l, u - o), 44 - 0.01, f"{was}: {f['name']} {f['box']}")
            # Inside the viewport (a touch off the screen is no touch), each point takes it, two
            # pixels in from the edge (an engine hits a scaled edge to whole pixels: WebKit's
            # lies about a pixel off the edge it reports).
            l, o, r, u = max(l, 0) + 2, max(o, 0) + 2, min(r, self.breite) - 2, min(u, self.hoehe) - 2
            self.assertGreaterEqual(min(r - l, u - o), 40 - 0.01, f"{was}: {f['name']} auf dem Bildschirm")
            treffer = self.b.js("""const [name, punkte, wurzel] = arguments;
                return punkte.map(([x, y]) => { const e = document.elementFromPoint(x, y);
                    const b = e?.knopf ?? e?.closest('button');
                    return b ? (b.dataset.name ?? b.textContent.trim()) : (e?.className ?? null); });""",
                f["name"], [[l, o], [r, o], [l, u], [r, u], [(l + r) / 2, (o + u) / 2]], wurzel)
            self.assertEqual(treffer, [f["name"]] * 5, f"{was}: {f['name']} {f['box']}")
        for i, a in enumerate(flaechen):
            for b in flaechen[i + 1:]:
                schnitt = min(a["box"][2], b["box"][2]) - max(a["box"][0], b["box"][0]), \
                    min(a["box"][3], b["box"][3]) - max(a["box"][1], b["box"][1])
                self.assertFalse(schnitt[0] > 0.01 and schnitt[1] > 0.01, f"{was}: {a['name']} und {b['name']} überlappen")

    def test_beruehrungsflaechen(self):
        for programm, klasse in self.FENSTER:
            with self.subTest(programm=programm, fenster=klasse):
                d = daten(programm)
                self.seite(programm, "schrittMs=0")
                launcher = f'.fenster[data-klasse="{d["launcher"]["klasse"]}"]'
                self.pruefe_flaechen(launcher, "Launcher")
                menue = d["launcher"]["menues"][0]["name"]
                self.b.css(f'{launcher} .menue[data-name="{menue}"] > button').click()
                self.pruefe_flaechen(f'{launcher} .menue[data-name="{menue}"] > ul', f"Menü {menue}")
                self.b.css(f'{launcher} .menue[data-name="{menue}"] > button').click()
                self.b.warte(lambda: not self.b.js(f"return document.querySelector('{launcher} .menue.offen') !== null"),
                             "das Menü geht zu")
                fenster_oeffnen(self.b, d, klasse)
                fenster = f'.fenster[data-klasse="{klasse}"]'
                self.pruefe_flaechen(fenster, klasse)
                # The drawings where the desktop puts them, at the stage's scale (the quiz's
                # pictures move with its kind: Layout compares them).
                if klasse != "TfrmRisse":
                    skala = min(self.breite / 792, self.hoehe / 586)
                    erwartet = {name: box for name, box, _ in erwartete_boxen(d["fenster"][klasse]["controls"]) if name}
                    bilder = self.b.js(f"""const c = document.querySelector('{fenster} .client').getBoundingClientRect();
                        return [...document.querySelectorAll('{fenster} .client [data-name]')]
                            .filter((e) => e.querySelector(':scope > img') && e.checkVisibility())
                            .map((e) => {{ const r = e.getBoundingClientRect();
                                           return [e.dataset.name, [r.left - c.left, r.top - c.top, r.width, r.height]]; }});""")
                    self.assertGreaterEqual(len(bilder), 2, klasse)
                    for name, box in bilder:
                        for ist, soll in zip(box, erwartet[name]):
                            self.assertLessEqual(abs(ist - soll * skala), 1, f"{klasse}: {name} {box}")
                self.b.css(f"{fenster} .schliessknopf").click()


class Vorleser(BrowserFall):
    """What a screen reader finds, read from the accessibility tree the engine exposes (Chromium's,
    through DevTools; the WebDriver of WebKit and Firefox's BiDi give none): one image per
    picture, named as the core or the desktop's window names it; the quiz window named "Risse";
    its answer messages alerts, as the desktop's message boxes are."""

    def baum(self):
        if self.b.engine != "chromium":
            self.skipTest(f"{self.b.engine}: its driver exposes no accessibility tree")
        knoten = self.b.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        wert = lambda k, feld: (k.get(feld) or {}).get("value", "")
        return [(wert(k, "role"), wert(k, "name")) for k in knoten if not k.get("ignored")]

    def bilder_einmal(self, fenster, was):
        """Every picture on display is one image node of its alt text's name, and no other
        image carries that name (a button's icon is part of the button, unnamed)."""
        namen = self.b.js(f"""return [...document.querySelectorAll('{fenster} img')]
            .filter((i) => i.checkVisibility() && !i.closest('button')).map((i) => i.alt)""")
        self.assertGreaterEqual(len(namen), 2, was)
        self.assertNotIn("", namen, was)
        bilder = [n for r, n in self.baum() if r in ("image", "img")]
        for name in set(namen):
            self.assertEqual(bilder.count(name), namen.count(name), f"{was}: {name}")

    def test_auswahlfenster(self):
        d = daten(1)
        klasse = "TfrmKV1Fr"
        self.seite(1)
        fenster_oeffnen(self.b, d, klasse)
        self.bilder_einmal(f'.fenster[data-klasse="{klasse}"]', klasse)
        titel = self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"] .titel').textContent")
        self.assertIn(("dialog", titel), self.baum())

    def test_quiz(self):
        d = daten(2)
        self.seite(2)
        fenster_oeffnen(self.b, d, "TfrmRisse")
        self.assertIn(("dialog", "Risse"), self.baum())
        self.bilder_einmal('.fenster[data-klasse="TfrmRisse"]', "TfrmRisse")
        # Answers from A on, as the native core judges them, task after task, until a wrong and
        # a right answer's messages have been seen: both are alerts.
        _, eintrag = eintrag_fuer(d, "TfrmRisse")
        ops = [f"modus 0 {eintrag['aufgabenart']}", "quizAktivieren"]
        gesehen = set()
        schritte = lambda: self.b.js("return Number(document.querySelector('[data-klasse=\"TfrmRisse\"]').dataset.schritte ?? 0)")
        for _ in range(15):
            for k, knopf in enumerate(("btnA", "btnB", "btnC", "btnD")):
                r = Nativ(2).lauf(SEED, ops + [f"quizAntwort {k}"])[-1]
                texte = [e["text"] for e in r["ereignisse"] if e["art"] == "meldung"]
                if not texte:
                    continue
                ops.append(f"quizAntwort {k}")
                vorher = schritte()
                self.b.css(f'[data-klasse="TfrmRisse"] [data-name="{knopf}"]').click()
                titel, text, _ = self.b.meldung()
                self.assertEqual(text, texte[0])
                self.assertIn(("alertdialog", titel), self.baum())
                gesehen.add(text)
                self.b.meldung_schliessen()
                self.b.warte(lambda: schritte() > vorher, "der Schritt des Quiz")
                if r["fenster"]["knoepfe"]["btnWeiter"]["aktiv"]:
                    break
            if len(gesehen) == 2:
                break
            vorher = schritte()
            self.b.css('[data-klasse="TfrmRisse"] [data-name="btnWeiter"]').click()
            ops.append("quizWeiter")
            self.b.warte(lambda: schritte() > vorher, "Weiter im Quiz")
        self.assertEqual(len(gesehen), 2, gesehen)


class ErstesBild(BrowserFall):
    """Before any module has loaded, the page shows its launcher as the modules then build it:
    the same picture, pixel for pixel, scaled to the viewport by the head's script (no module)."""

    def test_seite_zeigt_den_launcher_vor_den_modulen(self):
        titelbild_da = "const i = document.querySelector('#buehne img'); return i.complete && i.naturalWidth > 0"
        for programm in (1, 2, 3, 4):
            with self.subTest(programm=programm):
                adresse = f"{SERVER.adresse}kavento{programm}/?seed={SEED}"
                # Every module held back; the head's script that scales the stage is no module.
                SERVER.gesperrt = [f"*/js/{n}" for n in os.listdir(os.path.join(SITE, "js")) if n != "skala.js"]
                try:
                    self.b.driver.get(adresse)
                    self.b.warte(lambda: self.b.js(titelbild_da), "das Titelbild der Seite")
                    self.assertIsNone(self.b.js("return document.documentElement.dataset.bereit ?? null"))
                    # Letterboxed in the 1024 x 768 viewport: as wide as it, centred in its height.
                    links, oben, breite = self.b.js(
                        "const r = document.querySelector('#buehne img').getBoundingClientRect(); return [r.left, r.top, r.width]")
                    skala = min(self.breite / 792, self.hoehe / 586)
                    self.assertAlmostEqual(breite, 792 * skala, delta=0.5)
                    self.assertEqual(links, 0)
                    self.assertAlmostEqual(oben, (self.hoehe - 586 * skala) // 2 + 32 * skala, delta=0.01)
                    self.b.gemalt()
                    vorab = self.b.ruhiges_bild()
                finally:
                    SERVER.gesperrt = []
                self.b.oeffne(adresse)
                self.assertEqual(self.b.js("return document.querySelectorAll('.launcher').length"), 1)
                self.b.warte(lambda: self.b.js("return document.querySelector('#buehne img').dataset.geladen === '1'"),
                             "das Titelbild des Launchers")
                self.b.js("document.activeElement.blur()")
                self.b.gemalt()
                lebendig = self.b.ruhiges_bild()
                toleranz = self.b.TOLERANZ[self.b.engine]
                unterschied = [i for i, (a, b) in enumerate(zip(vorab.getdata(), lebendig.getdata()))
                               if max(abs(x - y) for x, y in zip(a, b)) > toleranz]
                if unterschied:
                    vorab.save(os.path.join(tempfile.gettempdir(), f"kavento{programm}-vorab.png"))
                    lebendig.save(os.path.join(tempfile.gettempdir(), f"kavento{programm}-lebendig.png"))
                self.assertEqual(len(unterschied), 0, f"{len(unterschied)} Bildpunkte weichen ab, der erste bei "
                                 f"{[(i % vorab.width, i // vorab.width) for i in unterschied[:1]]}")


class Skala(unittest.TestCase):
    """The stage fills the viewport, letterboxed, in every engine: the lesser scale of width and
    height, centred on whole CSS pixels, before any module has run and after."""

    # viewport, the limiting side: a desktop screen, a tablet upright, a wide one
    FAELLE = [(1024, 768), (768, 1024), (1366, 768), (800, 600)]

    def test_buehne_passt_in_jeden_viewport(self):
        b = Browser(*self.FAELLE[0])
        try:
            for breite, hoehe in self.FAELLE:
                with self.subTest(viewport=f"{breite}x{hoehe}"):
                    b.viewport(breite, hoehe)
                    skala = min(breite / 792, hoehe / 586)
                    links, oben = (breite - 792 * skala) // 2, (hoehe - 586 * skala) // 2
                    for bereit in (False, True):
                        SERVER.gesperrt = [] if bereit else ["*/js/programm*"]
                        try:
                            if bereit:
                                b.oeffne(f"{SERVER.adresse}kavento2/?seed={SEED}")
                            else:
                                b.driver.get(f"{SERVER.adresse}kavento2/?seed={SEED}")
                        finally:
                            SERVER.gesperrt = []
                        matrix, rechteck = b.js("""const e = document.getElementById('buehne');
                            const m = new DOMMatrixReadOnly(getComputedStyle(e).transform);
                            const r = e.getBoundingClientRect();
                            return [[m.a, m.b, m.c, m.d, m.e, m.f], [r.left, r.top, r.width, r.height]];""")
                        wann = "mit den Modulen" if bereit else "vor den Modulen"
                        for ist, soll, was in zip(matrix, (skala, 0, 0, skala, links, oben), "abcdef"):
                            self.assertAlmostEqual(ist, soll, delta=1e-4, msg=f"{wann}: matrix.{was} {matrix}")
                        self.assertAlmostEqual(rechteck[2], 792 * skala, delta=0.01, msg=wann)
                        self.assertAlmostEqual(rechteck[3], 586 * skala, delta=0.01, msg=wann)
                        self.assertEqual(rechteck[:2], [links, oben], wann)
        finally:
            b.beenden()


class Konsole(BrowserFall):
    """A pupil's visit asks for nothing the site lacks (the icon included) and logs no error.
    WebKit's driver gives no console: there the server's side alone is checked."""

    def test_kein_fehler_bei_einem_besuch(self):
        for programm in (1, 2, 3, 4):
            with self.subTest(programm=programm):
                d = daten(programm)
                SERVER.nicht_gefunden.clear()
                if self.b.engine != "webkit":
                    self.b.driver.get_log("browser")
                self.seite(programm)
                fenster_oeffnen(self.b, d, next(e["fenster"] for e in d["launcher"]["eintraege"] if e["fenster"]))
                self.assertEqual(SERVER.nicht_gefunden, [])
                if self.b.engine != "webkit":
                    # The test server keeps the service worker's script away (Server): its
                    # registration's failure is the server's, not the site's.
                    fehler = [e["message"] for e in self.b.driver.get_log("browser")
                              if e["level"] in ("SEVERE", "error") and "when fetching the script" not in e["message"]]
                    self.assertEqual(fehler, [])


class Fehler(BrowserFall):
    """Bad input: a malformed seed and a picture that cannot be loaded."""

    def test_falscher_seed(self):
        d = daten(1)
        # The last one is shown as typed: "$'" and "$&" are no replacement patterns.
        for wert in ("abc", "4294967296", "-1", "1$'$&"):
            with self.subTest(seed=wert):
                self.b.oeffne(f"{SERVER.adresse}kavento1/?seed={urllib.parse.quote(wert)}&skala=1")
                titel, text, art = self.b.meldung()
                self.assertEqual((titel, art), (d["meldungen"]["Fehler"], "Fehler"))
                self.assertTrue(text.startswith(d["seedFehler"].replace("{wert}", wert)), text)
                self.assertTrue(text.endswith(d["meldungen"]["uhrHinweis"]), text)
                # The clock seeded the generator instead, and the launcher works.
                self.assertRegex(self.b.js("return document.documentElement.dataset.seed"), r"^\d+$")
                self.b.meldung_schliessen()
                menue, eintrag = eintrag_fuer(d, "TfrmKV1Fr")
                self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
                self.b.warte(lambda: self.b.js("return document.querySelector('.fenster[data-klasse=\"TfrmKV1Fr\"]')?.dataset.offen === '1'"), "das Fenster geht auf")

    def test_bild_laedt_nicht(self):
        d = daten(3)
        klasse = "TfrmKV2FL"
        SERVER.gesperrt = [f"*{klasse}/BL*"]
        try:
            self.seite(3)
            menue, eintrag = eintrag_fuer(d, klasse)
            self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
            titel, text, art = self.b.meldung()
            self.assertEqual(art, "Fehler")
            self.assertIn(f"{klasse}/BL", text)
            self.b.meldung_schliessen()
            # No broken picture on display, and the window goes on working.
            self.assertEqual(self.b.js("return [...document.querySelectorAll('img')].filter((i) => i.offsetParent !== null && i.dataset.geladen === 'fehler').length"), 0)
            vorher = self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').dataset.kandidaten")
            rechts = d["fenster"][klasse]["auswahl"]["pfeile"][0][1]
            self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{rechts}"]').click()
            self.assertNotEqual(self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').dataset.kandidaten"), vorher)
            self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="btnOk"]').click()
            self.b.meldung()
            self.b.meldung_schliessen()
        finally:
            SERVER.gesperrt = []

    def test_titelbild_laedt_nicht(self):
        # The page's own launcher shows it first; the modules, started anyway, name it.
        d = daten(3)
        SERVER.gesperrt = ["*imgBld*"]
        try:
            self.seite(3)
            titel, text, art = self.b.meldung()
            self.assertEqual(art, "Fehler")
            self.assertIn("imgBld", text)
            self.b.meldung_schliessen()
            self.assertEqual(self.b.js("return [...document.querySelectorAll('img')].filter((i) => i.offsetParent !== null).length"), 0)
            fenster_oeffnen(self.b, d, "TfrmKV2FL")
        finally:
            SERVER.gesperrt = []


class HinweisFall(BrowserFall):
    """A case that needs the witnesses the native core reads: the site's file, unpacked."""

    def hinweise_datei(self, programm):
        import gzip
        with gzip.open(os.path.join(SITE, "warum", f"Kavento{programm}.warum.gz"), "rb") as f:
            text = f.read()
        datei = tempfile.NamedTemporaryFile(suffix=".warum", delete=False)
        datei.write(text)
        datei.close()
        self.addCleanup(os.unlink, datei.name)
        return datei.name

    def auswahl_mit_hinweis(self, klasse="TfrmKV2FS"):
        """Kavento3's window `klasse` open with the hints loaded; the native core's explanation of
        its first, wrong check."""
        self.seite(3)
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.hinweise === '1'"), "die Hinweise")
        fenster_oeffnen(self.b, daten(3), klasse)
        erwartet = Nativ(3).lauf(SEED, [f"hinweise {self.hinweise_datei(3)}", f"oeffne {klasse}",
                                        f"pruefe {klasse}", f"warum {klasse}"])[-1]
        self.assertIsNotNone(erwartet)
        return erwartet


class Warum(HinweisFall):
    """"Warum falsch?" in the page: after a wrong check F1 (and the Hilfe menu) shows the marks and
    the sentence the native core gives for the same seed and steps; a step takes them away;
    ?hinweise=0 offers nothing. The same in the quiz after a wrong answer."""

    def gezeigt(self, klasse):
        return self.b.js("""
            const f = document.querySelector(`.fenster[data-klasse="${arguments[0]}"]`);
            const satz = f.querySelector('.warum-satz');
            return {warum: f.dataset.warum ?? null, satz: satz.hidden ? null : satz.textContent,
                    ansage: satz.getAttribute('aria-label'), rolle: satz.getAttribute('role'),
                    linien: [...f.querySelectorAll('.warum-marken line')].map((l) =>
                        ['x1', 'y1', 'x2', 'y2'].map((a) => Number(l.getAttribute(a)) - 0.5)),
                    bilder: [...f.querySelectorAll('.warum-marken')].map((s) => s.parentElement.dataset.name),
                    eintrag: f.querySelector('[data-name="menWarumFalsch"]')?.disabled ?? null};""", klasse)

    def pruefe_erklaerung(self, klasse, erwartet):
        self.b.warte(lambda: self.gezeigt(klasse)["warum"] is not None, "die Marken")
        ist = self.gezeigt(klasse)
        self.assertEqual(ist["satz"], erwartet["satz"])
        self.assertEqual(ist["ansage"], erwartet["ansage"])
        self.assertEqual(ist["rolle"], "alert")
        self.assertEqual(sorted(ist["linien"]),
                         sorted([[m["x1"], m["y1"], m["x2"], m["y2"]] for m in erwartet["marken"]]))
        return ist

    def test_auswahlfenster(self):
        klasse = "TfrmKV2FS"
        erwartet = self.auswahl_mit_hinweis(klasse)
        self.assertTrue(self.gezeigt(klasse)["eintrag"], "offered before any check")
        self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="btnOk"]').click()
        self.b.meldung_schliessen()
        self.b.warte(lambda: self.gezeigt(klasse)["eintrag"] is False, "der Eintrag wird angeboten")
        self.b.tasten(Keys.F1)
        ist = self.pruefe_erklaerung(klasse, erwartet)
        self.assertEqual(ist["bilder"], ["BR" + str(self.b.js(
            f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').dataset.kandidaten"))])
        self.b.bildschirm().save(os.path.join(tempfile.gettempdir(), "warum-falsch-browser.png"))
        # A step of the selector takes the marks away and withdraws the entry.
        self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="btnRechts"]').click()
        self.b.warte(lambda: self.gezeigt(klasse)["warum"] is None, "die Marken sind weg")
        ist = self.gezeigt(klasse)
        self.assertEqual((ist["satz"], ist["linien"], ist["eintrag"]), (None, [], True))

    def test_per_finger(self):
        """On a tablet: the check, the message's button, the Hilfe menu and its entry each by a
        finger's tap; the marks appear as by the key."""
        klasse = "TfrmKV2FS"
        fenster = f'.fenster[data-klasse="{klasse}"]'
        erwartet = self.auswahl_mit_hinweis(klasse)
        self.b.tippen_auf(f'{fenster} [data-name="btnOk"]')
        self.b.meldung()
        self.b.tippen_auf(".dialog.meldung .knoepfe button")
        self.b.warte(lambda: self.gezeigt(klasse)["eintrag"] is False, "der Eintrag wird angeboten")
        self.b.tippen_auf(f'{fenster} .menue[data-name="menHilfe"] > button')
        eintrag = f'{fenster} .menue[data-name="menHilfe"] button[data-name="menWarumFalsch"]'
        self.b.warte(lambda: self.b.css(eintrag).is_displayed(), "das Menü geht auf")
        self.b.tippen_auf(eintrag)
        self.pruefe_erklaerung(klasse, erwartet)
        self.assertFalse(self.b.css(eintrag).is_displayed(), "das Menü bleibt offen")

    def test_ohne_hinweise(self):
        d = daten(3)
        self.seite(3, "skala=1&schrittMs=0&hinweise=0")
        fenster_oeffnen(self.b, d, "TfrmKV2FS")
        self.assertIsNone(self.gezeigt("TfrmKV2FS")["eintrag"], "a Hilfe entry with ?hinweise=0")
        self.b.css('.fenster[data-klasse="TfrmKV2FS"] [data-name="btnOk"]').click()
        self.b.meldung_schliessen()
        self.b.tasten(Keys.F1)
        self.assertIsNone(self.gezeigt("TfrmKV2FS")["warum"])

    def quiz_mit_hinweis(self):
        """Kavento2's quiz open with the hints loaded: its kind, the first answer (0 for A, 1 for
        B) the native core finds wrong in the first task, and the core's explanation of it."""
        d = daten(2)
        self.seite(2)
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.hinweise === '1'"), "die Hinweise")
        fenster_oeffnen(self.b, d, "TfrmRisse")
        art = eintrag_fuer(d, "TfrmRisse")[1]["aufgabenart"]
        operationen = [f"hinweise {self.hinweise_datei(2)}", f"modus 0 {art}", "quizAktivieren"]
        for knopf in range(2):
            ergebnis = Nativ(2).lauf(SEED, operationen + [f"quizAntwort {knopf}", "quizWarum"])
            if ergebnis[-1] is not None:
                return art, knopf, ergebnis[-1]
        self.fail("no wrong answer with an explanation in the first task")

    def test_quiz(self):
        art, knopf, erwartet = self.quiz_mit_hinweis()
        self.b.css(f'.fenster[data-klasse="TfrmRisse"] [data-name="btn{"AB"[knopf]}"]').click()
        self.b.meldung_schliessen()
        self.b.warte(lambda: self.gezeigt("TfrmRisse")["eintrag"] is False, "der Eintrag wird angeboten")
        self.b.tasten(Keys.F1)
        self.pruefe_erklaerung("TfrmRisse", erwartet)
        # Kind 1 goes on with "Weiter"; the other kinds take a second answer first.
        if art == 1:
            self.b.css('.fenster[data-klasse="TfrmRisse"] [data-name="btnWeiter"]').click()
        else:
            self.b.css(f'.fenster[data-klasse="TfrmRisse"] [data-name="btn{"AB"[1 - knopf]}"]').click()
            self.b.meldung_schliessen()
        self.b.warte(lambda: self.gezeigt("TfrmRisse")["warum"] is None, "der nächste Schritt nimmt die Marken weg")

    def test_quiz_per_finger(self):
        """On a tablet in the quiz: a wrong answer, the message's button, the Hilfe menu and its
        entry each by a finger's tap; the marks appear as by the key."""
        fenster = '.fenster[data-klasse="TfrmRisse"]'
        _, knopf, erwartet = self.quiz_mit_hinweis()
        self.b.tippen_auf(f'{fenster} [data-name="btn{"AB"[knopf]}"]')
        self.b.meldung()
        self.b.tippen_auf(".dialog.meldung .knoepfe button")
        self.b.warte(lambda: self.gezeigt("TfrmRisse")["eintrag"] is False, "der Eintrag wird angeboten")
        self.b.tippen_auf(f'{fenster} .menue[data-name="menHilfe"] > button')
        eintrag = f'{fenster} .menue[data-name="menHilfe"] button[data-name="menWarumFalsch"]'
        self.b.warte(lambda: self.b.css(eintrag).is_displayed(), "das Menü geht auf")
        self.b.tippen_auf(eintrag)
        self.pruefe_erklaerung("TfrmRisse", erwartet)
        self.assertFalse(self.b.css(eintrag).is_displayed(), "das Menü bleibt offen")


class WarumDichte(HinweisFall):
    """The marks of "Warum falsch?" at 100, 125, 150 and 200 % device pixels: every black device
    pixel of a marked line in the picture's rendition for that density shows the mark's colour,
    and so do its neighbours across the line (the mark lies on the drawn line, not beside it).
    WebKit at 100 % only: its driver sets no pixel density."""

    def marken_auf_den_linien(self, dichte):
        klasse = "TfrmKV2FS"
        self.b.dichte = dichte
        self.b.viewport(self.breite, self.hoehe)
        # Where the marks belong: the native core's, all on the one candidate's picture.
        erwartet = self.auswahl_mit_hinweis(klasse)
        self.assertEqual({m["selektor"] for m in erwartet["marken"]}, {0})
        self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="btnOk"]').click()
        self.b.meldung_schliessen()
        self.b.warte(lambda: self.b.js(f"return !document.querySelector('.fenster[data-klasse=\"{klasse}\"] "
                                       "[data-name=\"menWarumFalsch\"]').disabled"), "der Eintrag wird angeboten")
        self.b.tasten(Keys.F1)
        self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]')"
                                       ".dataset.warum !== undefined"), "die Marken")
        self.assertEqual(self.b.js("return window.devicePixelRatio"), dichte)
        bilder = self.b.js(f"""return [...document.querySelectorAll('.fenster[data-klasse="{klasse}"] .warum-marken')]
            .map((svg) => {{ const i = svg.parentElement.querySelector('img'); const r = i.getBoundingClientRect();
                return {{src: i.getAttribute('src'), stufe: Number(i.dataset.stufe), x: r.left, y: r.top}}; }})""")
        self.assertEqual(len(bilder), 1)
        bilder[0]["linien"] = [[m["x1"], m["y1"], m["x2"], m["y2"]] for m in erwartet["marken"]]
        self.b.gemalt()
        png = self.b.bildschirm()
        png.save(os.path.join(tempfile.gettempdir(), f"kavento-warum-{self.b.engine}-{dichte}x.png"))
        farbig = lambda p: p[0] > p[1] + 40 and abs(p[1] - p[2]) <= 8
        for bild in bilder:
            self.assertEqual(bild["stufe"], dichte, f"{bild['src']}: nicht die Stufe der Dichte")
            rendition = Image.open(os.path.join(SITE, bild["src"].removeprefix("../"))).convert("L")
            s = rendition.width / Image.open(os.path.join(SITE, re.sub(r"\.x\d+\.", ".",
                                                                       bild["src"].removeprefix("../")))).width
            ox, oy = round(bild["x"] * dichte), round(bild["y"] * dichte)
            for x1, y1, x2, y2 in bild["linien"]:
                x0, y0 = (x1 + 0.5) * s, (y1 + 0.5) * s
                dx, dy = (x2 - x1) * s, (y2 - y1) * s
                laenge = (dx * dx + dy * dy) ** 0.5
                ux, uy = dx / laenge, dy / laenge
                quer = (round(-uy), round(ux))
                ende = min(s, laenge / 3)
                gezeichnet, verfehlt, daneben = 0, [], []
                for y in range(max(0, int(min(y0, y0 + dy) - s - 2)), min(rendition.height, int(max(y0, y0 + dy) + s + 3))):
                    for x in range(max(0, int(min(x0, x0 + dx) - s - 2)), min(rendition.width, int(max(x0, x0 + dx) + s + 3))):
                        px, py = x + 0.5 - x0, y + 0.5 - y0
                        laengs, abstand = px * ux + py * uy, abs(-px * uy + py * ux)
                        if laengs < ende or laengs > laenge - ende or abstand > s / 2 + 0.5 or rendition.getpixel((x, y)):
                            continue
                        gezeichnet += 1
                        p = (ox + x, oy + y)
                        if not farbig(png.getpixel(p)):
                            verfehlt.append((x, y))
                        if not (farbig(png.getpixel((p[0] + quer[0], p[1] + quer[1])))
                                and farbig(png.getpixel((p[0] - quer[0], p[1] - quer[1])))):
                            daneben.append((x, y))
                linie = f"{bild['src']} {[x1, y1, x2, y2]} bei {dichte}"
                self.assertGreater(gezeichnet, 0, f"{linie}: keine gezeichneten Bildpunkte unter der Marke")
                self.assertEqual(verfehlt[:3], [], f"{linie}: {len(verfehlt)} gezeichnete Bildpunkte ohne Marke")
                self.assertEqual(daneben[:3], [], f"{linie}: {len(daneben)} am Rand der Marke")

    def test_marken_bei_jeder_dichte(self):
        for dichte in (1,) if self.b.engine == "webkit" else (1, 1.25, 1.5, 2):
            with self.subTest(dichte=dichte):
                self.marken_auf_den_linien(dichte)


def fenster_oeffnen(b, d, klasse):
    menue, eintrag = eintrag_fuer(d, klasse)
    b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
    b.warte(lambda: b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]')?.dataset.offen === '1'"),
            f"{klasse} geht auf")
    b.warte(lambda: b.js(f"""return [...document.querySelectorAll('.fenster[data-klasse="{klasse}"] img')]
        .filter((i) => i.parentElement.getClientRects().length > 0).every((i) => i.dataset.geladen === '1')"""),
        f"die Bilder in {klasse}")


SW_BEREIT = "return navigator.serviceWorker.controller !== null"
# The service worker fetches the whole site (about 2200 files) before it takes over.
SW_WARTEN = 180
CACHES = "const fertig = arguments[arguments.length - 1]; caches.keys().then(fertig);"


def fassung(ziel, titel=None):
    """Kavento1's part of the site as a version of its own, its service worker written for it by
    the build's own step (a quarter of the files: the worker fetches them all). With `titel`, a
    new version: another launcher title and style."""
    andere = {f"kavento{n}" for n in (2, 3, 4)} | {f"Kavento{n}" for n in (2, 3, 4)}
    shutil.copytree(SITE, ziel, ignore=lambda ordner, namen: [n for n in namen if n in andere])
    if titel:
        pfad = os.path.join(ziel, "daten", "kavento1-launcher.json")
        with open(pfad, encoding="utf-8") as f:
            d = json.load(f)
        d["launcher"]["titel"] = titel
        with open(pfad, "w", encoding="utf-8") as f:
            json.dump(d, f, ensure_ascii=False)
        with open(os.path.join(ziel, "css", "kavento.css"), "a", encoding="utf-8") as f:
            f.write("\n/* Fassung 2 */\n")
    hier = os.path.dirname(os.path.abspath(__file__))
    subprocess.run(["cmake", f"-DSITE={ziel}", f"-DTEMPLATE={os.path.join(hier, '..', 'site', 'sw.js.in')}",
                    "-P", os.path.join(hier, "..", "site-cache.cmake")], check=True)
    if titel:
        # A new version is written after the old one: the server's "not modified" (by the second)
        # must not take the new files for the old.
        spaeter = time.time() + 60
        for ordner, _, namen in os.walk(ziel):
            for name in namen:
                os.utime(os.path.join(ordner, name), (spaeter, spaeter))


class Offline(unittest.TestCase):
    """The service worker: the site works with the network gone, and a new version replaces the
    old whole. Each case has its own server and a fresh browser profile."""

    def setUp(self):
        self.b = Browser(1024, 768, 1)
        self.ordner = tempfile.mkdtemp(prefix="kavento-site-")
        self.server = None

    def tearDown(self):
        self.b.beenden()
        if self.server:
            self.server.stop()
        shutil.rmtree(self.ordner, ignore_errors=True)

    def test_ohne_netz(self):
        self.server = Server(SITE, offline=True)
        adresse = f"{self.server.adresse}kavento3/?seed={SEED}&skala=1&schrittMs=0"
        self.b.oeffne(adresse)
        self.b.warte(lambda: self.b.js(SW_BEREIT), "der Service Worker hat die Seite", SW_WARTEN)
        self.server.weg = True
        self.b.netz(False)
        try:
            self.b.oeffne(adresse)
            d = daten(3)
            klasse = "TfrmKV2FL"
            fenster_oeffnen(self.b, d, klasse)
            rollen = d["fenster"][klasse]["auswahl"]
            vorher = self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').dataset.kandidaten")
            self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{rollen["pfeile"][0][1]}"]').click()
            self.assertNotEqual(vorher, self.b.js(
                f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').dataset.kandidaten"))
            self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{rollen["ok"]}"]').click()
            self.b.meldung()
            self.b.meldung_schliessen()
        finally:
            self.b.netz(True)

    def test_neue_fassung_ersetzt_die_alte_ganz(self):
        eins = os.path.join(self.ordner, "eins")
        zwei = os.path.join(self.ordner, "zwei")
        zweiter_titel = "Kavento – zweite Fassung"
        fassung(eins)
        fassung(zwei, zweiter_titel)
        self.server = Server(eins, offline=True)
        adresse = f"{self.server.adresse}kavento1/?seed={SEED}&skala=1"
        self.b.oeffne(adresse)
        self.b.warte(lambda: self.b.js(SW_BEREIT), "der Service Worker hat die Seite", SW_WARTEN)
        erster_titel = self.b.js("return document.title")
        self.assertNotEqual(erster_titel, zweiter_titel)
        alte = self.b.driver.execute_async_script(CACHES)

        self.server.ordner = zwei
        self.b.driver.get(adresse)
        # The page starts from the old cache, finds the new version and switches to it whole.
        self.b.warte(lambda: self.b.js("return document.title") == zweiter_titel, "die zweite Fassung", SW_WARTEN)
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.bereit") == "1", "bereit")
        neue = self.b.driver.execute_async_script(CACHES)
        self.assertEqual(len(neue), 1)
        self.assertNotEqual(neue, alte)
        # Every file the page has, and the cache, are the second version's.
        gelesen = self.b.driver.execute_async_script("""
            const fertig = arguments[arguments.length - 1];
            Promise.all(['../css/kavento.css', '../daten/kavento1-launcher.json', '../sw.js']
                .map((a) => fetch(a).then((r) => r.text()))).then(fertig);""")
        for name, inhalt in zip(("css/kavento.css", "daten/kavento1-launcher.json", "sw.js"), gelesen):
            with open(os.path.join(zwei, name), encoding="utf-8") as f:
                self.assertEqual(inhalt, f.read(), name)
        with open(os.path.join(eins, "sw.js"), encoding="utf-8") as f:
            self.assertNotEqual(gelesen[2], f.read())


def jpeg_bereiche(jpeg, bereiche):
    """Per picture control: the mean difference and the share of pixels off by more than a
    quarter of the range, between the JPEG's area and the generator's picture."""
    ergebnis = []
    for box, pfad in bereiche:
        x, y, b, h = (round(v) for v in box)
        ist = jpeg.crop((x, y, x + b, y + h)).convert("L")
        with Image.open(os.path.join(SITE, pfad)) as bild:
            soll = bild.convert("L")
        ist = ist.crop((0, 0, *soll.size))
        p_ist, p_soll = ist.tobytes(), soll.tobytes()
        diff = [abs(a - c) for a, c in zip(p_ist, p_soll)]
        ergebnis.append((pfad, sum(diff) / len(diff), sum(1 for v in diff if v > 64) / len(diff)))
    return ergebnis


def jpeg_ganz(datei):
    try:
        with Image.open(datei) as geladen:
            geladen.load()
            return geladen.format == "JPEG"
    except (OSError, SyntaxError):
        return False


def unscharf(flaeche):
    """The black pixels of a greyscale picture, and its grey pixels with grey neighbours both
    across and along (a blurred edge)."""
    b, h = flaeche.size
    p = flaeche.load()
    grau = [[60 <= p[x, y] <= 200 for x in range(b)] for y in range(h)]
    dunkel = sum(1 for v in flaeche.getdata() if v < 128)
    weich = sum(1 for y in range(1, h - 1) for x in range(1, b - 1)
                if grau[y][x] and (grau[y][x - 1] or grau[y][x + 1]) and (grau[y - 1][x] or grau[y + 1][x]))
    return dunkel, weich


class Datei(BrowserFall):
    """Datei > Bild speichern and Datei > Drucken of an exercise window."""

    KLASSE = "TfrmKV1Fr"

    def setUp(self):
        self.d = daten(1)
        self.seite(1)
        fenster_oeffnen(self.b, self.d, self.KLASSE)

    def speichern_als(self, name):
        self.b.menue(self.KLASSE, "menDatei", self.d["fenster"][self.KLASSE]["datei"]["grafik"])
        self.b.warte(lambda: self.b.js("return document.querySelector('.dialog.speichern input') !== null"),
                     "der Speichern-Dialog")
        feld = self.b.css(".dialog.speichern input")
        feld.send_keys(name)
        self.b.css('.dialog.speichern [data-name="speichern"]').click()

    def test_bild_speichern(self):
        # Where the browser offers a save-file picker, the file goes there: a recording one here.
        self.b.js("""window.gespeichert = [];
            window.showSaveFilePicker = async (optionen) => ({
                createWritable: async () => ({
                    write: async (blob) => { window.gespeichert.push([optionen.suggestedName, blob]); },
                    close: async () => {} }) });""")
        fenster = f'.fenster[data-klasse="{self.KLASSE}"]'
        # The name rule of the core: the typed name cut at its first dot, ".jpg" added.
        for getippt, erwartet in [("Aufgabe 1", "Aufgabe 1.jpg"), ("Klasse 4.b", "Klasse 4.jpg"),
                                  ("Ordner/Bild.png", "Bild.jpg"), ("Übung.jpg", "Übung.jpg")]:
            with self.subTest(getippt=getippt):
                self.speichern_als(getippt)
                self.b.warte(lambda: self.b.js(f"return document.querySelector('{fenster}').dataset.gespeichert")
                             == erwartet, f"gespeichert als {erwartet}")
                self.assertEqual(self.b.js("return window.gespeichert.at(-1)[0]"), erwartet)
        # Nothing before the first dot: the desktop's German error, quoting the name as typed
        # without its folder (as the native session words it), nothing saved.
        anzahl = self.b.js("return window.gespeichert.length")
        for getippt, zitiert in [(".jpg", ".jpg"), ("Ordner/.Bild", ".Bild"), (".$&", ".$&")]:
            with self.subTest(getippt=getippt):
                self.speichern_als(getippt)
                titel, text, art = self.b.meldung()
                self.assertEqual(art, "Fehler")
                self.assertEqual(text, Nativ(1).lauf(SEED, [f"export {getippt}"])[-1]["keinName"])
                self.assertIn(f"„{zitiert}“", text)
                self.b.meldung_schliessen()
                self.assertEqual(self.b.js("return window.gespeichert.length"), anzahl)

        # A picker the pupil cancels, and one that cannot write: the marker stays the last real
        # save's; a cancel says nothing, a failure names the file (as the native session words it,
        # whatever the name holds).
        for ausgang, getippt in (("AbortError", "Abbruch"), ("NotAllowedError", "Abbruch"),
                                 ("NotAllowedError", "$& Abbruch")):
            with self.subTest(ausgang=ausgang, getippt=getippt):
                self.b.js("""window.echterPicker ??= window.showSaveFilePicker;
                    window.gefragt = false;
                    window.showSaveFilePicker = async () => { window.gefragt = true; throw new DOMException('', arguments[0]); };""", ausgang)
                self.speichern_als(getippt)
                if ausgang != "AbortError":
                    titel, text, art = self.b.meldung()
                    self.assertEqual((art, text), ("Fehler", Nativ(1).lauf(SEED, [f"export {getippt}"])[-1]["nichtErstellt"]))
                    self.assertIn(f"Datei {getippt}.jpg ", text)
                    self.b.meldung_schliessen()
                else:
                    self.b.warte(lambda: self.b.js("return window.gefragt"), "der Picker ist gefragt")
                    # What follows the picker's answer runs within the next frames.
                    self.b.gemalt()
                    self.assertIsNone(self.b.js("return document.querySelector('.dialog.meldung')"))
                self.assertEqual(self.b.js(f"return document.querySelector('{fenster}').dataset.gespeichert"),
                                 "Übung.jpg")
        self.b.js("window.showSaveFilePicker = window.echterPicker;")

        # The JPEG holds the window's own pixels: each drawing where the window shows it.
        daten_url = self.b.driver.execute_async_script("""
            const fertig = arguments[arguments.length - 1];
            const r = new FileReader(); r.onload = () => fertig(r.result); r.readAsDataURL(window.gespeichert[0][1]);""")
        self.assertTrue(daten_url.startswith("data:image/jpeg;base64,"))
        jpeg = Image.open(io.BytesIO(base64.b64decode(daten_url.split(",", 1)[1])))
        self.assertEqual(jpeg.size, (792, 554 + 32))
        bereiche = self.b.js(f"""
            const f = document.querySelector('{fenster}');
            const o = f.getBoundingClientRect();
            return [...f.querySelectorAll('.bild img')].filter((i) => i.dataset.geladen === '1' && i.checkVisibility())
                .map((i) => {{ const r = i.getBoundingClientRect();
                              return [[r.left - o.left, r.top - o.top, r.width, r.height], i.dataset.pfad]; }});""")
        # A frame picture holds others; only pictures that nothing is drawn over compare whole.
        innen = lambda a, b: a is not b and b[0][0] >= a[0][0] and b[0][1] >= a[0][1] and \
            b[0][0] + b[0][2] <= a[0][0] + a[0][2] and b[0][1] + b[0][3] <= a[0][1] + a[0][3]
        bereiche = [a for a in bereiche if not any(innen(a, b) for b in bereiche)]
        self.assertGreaterEqual(len(bereiche), 2)
        for pfad, mittel, abweichend in jpeg_bereiche(jpeg, bereiche):
            self.assertLess(mittel, 6, pfad)
            self.assertLess(abweichend, 0.01, pfad)
        # Elsewhere, a download under the formed name.
        self.b.js("delete window.showSaveFilePicker; window.showSaveFilePicker = undefined;")
        self.speichern_als("Klasse 4.b")
        datei = os.path.join(self.b.downloads, "Klasse 4.jpg")
        self.b.warte(lambda: os.path.exists(datei), "der Download")
        # A download is complete once the browser has given it its name and the picture reads whole.
        self.b.warte(lambda: jpeg_ganz(datei), "der Download ist ganz")

    def test_drucken(self):
        self.b.js("window.print = () => { document.documentElement.dataset.gedruckt = '1'; };")
        self.b.menue(self.KLASSE, "menDatei", self.d["fenster"][self.KLASSE]["datei"]["drucken"])
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.gedruckt === '1'"), "gedruckt")
        # The drawings' boxes in the client area, and the scale the print stylesheet gives it.
        bereiche = self.b.js(f"""
            const c = document.querySelector('.fenster[data-klasse="{self.KLASSE}"] .client').getBoundingClientRect();
            return [...document.querySelectorAll('.fenster[data-klasse="{self.KLASSE}"] .bild img')]
                .filter((i) => i.dataset.geladen === '1' && i.checkVisibility())
                .map((i) => {{ const r = i.getBoundingClientRect(); return [r.left - c.left, r.top - c.top, r.width, r.height]; }});""")
        self.assertGreaterEqual(len(bereiche), 2)
        with open(os.path.join(SITE, "css", "kavento.css"), encoding="utf-8") as f:
            stil = f.read().split("@media print", 1)[1]
        massstab = float(re.search(r"scale\(([\d.]+)\)", stil).group(1))
        ordner = tempfile.mkdtemp(prefix="kavento-druck-")
        try:
            if self.b.engine == "webkit":
                # WebKit's driver has no print command, and its print() shows nothing headless. The
                # nearest a pupil sees: the print stylesheet's page on the screen, its rules made to
                # apply to the screen, the viewport the printable area of an A4 landscape page
                # (277 x 190 mm at 96 dpi); the client area lies at its corner.
                self.assertGreater(self.b.js("""let n = 0;
                    for (const blatt of document.styleSheets) for (const r of blatt.cssRules)
                        if (r instanceof CSSMediaRule && r.media.mediaText === 'print') { r.media.mediaText = 'all'; n++; }
                    return n;"""), 0)
                self.b.viewport(1047, 718)
                self.b.gemalt()
                seite = self.b.bildschirm("L")
                # The window alone: nothing of the launcher's menu bar, the stage's background white.
                self.assertEqual(self.b.js("""return [...document.querySelectorAll('#buehne > *')]
                    .filter((e) => e.checkVisibility()).map((e) => e.dataset.klasse ?? e.className)"""), [self.KLASSE])
                rand, dpi = 0, 96
            else:
                datei = os.path.join(ordner, "seite.pdf")
                with open(datei, "wb") as f:
                    f.write(self.b.pdf())
                info = subprocess.run(["pdfinfo", datei], capture_output=True, text=True, check=True).stdout
                self.assertRegex(info, r"Pages:\s+1\n")
                breite, hoehe = (float(v) for v in re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info).groups())
                self.assertGreater(breite, hoehe)
                subprocess.run(["pdftoppm", "-r", "300", "-png", "-singlefile", datei, os.path.join(ordner, "seite")],
                               check=True)
                seite = Image.open(os.path.join(ordner, "seite.png")).convert("L")
                rand, dpi = 10 / 25.4 * 300, 300
            if os.environ.get("KAVENTO_DRUCK_BILD"):
                seite.save(os.environ["KAVENTO_DRUCK_BILD"])
            # Crisp lines: inside the drawings, a line's edge is at most one grey pixel wide, where
            # an enlarged small rendition would blur it over several. A grey pixel with a grey
            # neighbour across as well as along the line counts as blurred. The client area lies
            # at the page's margin, scaled as the print stylesheet scales it.
            skala = massstab * dpi / 96
            dunkel = weich = 0
            for x, y, b, h in bereiche:
                flaeche = seite.crop((round(rand + (x + 3) * skala), round(rand + (y + 3) * skala),
                                      round(rand + (x + b - 3) * skala), round(rand + (y + h - 3) * skala)))
                d, w = unscharf(flaeche)
                dunkel += d
                weich += w
            self.assertGreater(dunkel, 5000 * dpi / 300)
            self.assertLess(weich / dunkel, 0.15, f"{weich} unscharfe auf {dunkel} schwarze Pixel")
        finally:
            shutil.rmtree(ordner, ignore_errors=True)


class Herkunft(BrowserFall):
    """Nothing leaves the site's own origin: the Content-Security-Policy refuses an inline script
    and a foreign request, and a walk through a program asks nothing of any other address."""

    def setUp(self):
        self.fremd = Server(tempfile.gettempdir())

    def tearDown(self):
        self.fremd.stop()

    def test_fremdes_wird_abgewiesen(self):
        self.seite(1)
        # The browser reports each refusal to the page (the same event in every engine).
        self.b.js("""window.verweigert = [];
            document.addEventListener('securitypolicyviolation', (e) => window.verweigert.push(e.effectiveDirective));""")
        self.b.js(f"""
            const s = document.createElement('script');
            s.textContent = 'document.documentElement.dataset.eingeschleust = "1"';
            document.head.append(s);
            fetch('{self.fremd.adresse}x.json').catch(() => {{}});
            const i = new Image(); i.src = '{self.fremd.adresse}x.png'; document.body.append(i);""")
        self.b.warte(lambda: len(self.b.js("return window.verweigert")) >= 3, "drei Verweigerungen")
        # An inline script is refused by script-src-elem, or script-src where a browser reports that.
        self.assertEqual({"script-src" if r.startswith("script-src") else r for r in self.b.js("return window.verweigert")},
                         {"script-src", "connect-src", "img-src"})
        self.assertIsNone(self.b.js("return document.documentElement.dataset.eingeschleust ?? null"))
        self.assertEqual(self.fremd.anfragen, 0)
        # The README's server examples send the pages' own policy as a header.
        regel = self.b.js("return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md"),
                  encoding="utf-8") as f:
            beispiele = re.findall(r'Content-Security-Policy "([^"]*)"', f.read())
        self.assertEqual(len(beispiele), 2)
        self.assertEqual(set(beispiele), {regel})

    def test_ein_gang_durch_ein_programm_bleibt_daheim(self):
        d = daten(1)
        self.seite(1)
        # Installable: the program's manifest, German, full screen, its icons on the site.
        manifest = self.b.driver.execute_async_script("""
            const fertig = arguments[arguments.length - 1];
            (async () => {
                const m = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
                const da = await Promise.all(m.icons.map((i) => fetch(i.src).then((r) => r.ok && r.headers.get('content-type'))));
                fertig([m, da]);
            })();""")
        self.assertEqual((manifest[0]["lang"], manifest[0]["display"]), ("de", "fullscreen"))
        self.assertIn("Kavento 1", manifest[0]["name"])
        self.assertEqual(set(manifest[1]), {"image/png"})
        for klasse in dict.fromkeys(e["fenster"] for e in d["launcher"]["eintraege"] if e["fenster"]):
            fenster_oeffnen(self.b, d, klasse)
            rollen = d["fenster"][klasse]["auswahl"]
            self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{rollen["pfeile"][0][1]}"]').click()
            self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{rollen["ok"]}"]').click()
            self.b.meldung()
            self.b.meldung_schliessen()
            self.b.menue(klasse, "menDatei", d["fenster"][klasse]["datei"]["schliessen"])
            self.auswertung_lesen()
            self.b.css('.dialog.auswertung [data-name="btnSchliessen"]').click()
            self.b.warte(lambda: self.b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').hidden"),
                         "das Fenster geht zu")
        herkunft = SERVER.adresse.rstrip("/")
        fremde = """return performance.getEntriesByType('resource').map((e) => e.name)
            .filter((n) => new URL(n).origin !== arguments[0]);"""
        self.assertGreater(self.b.js("return performance.getEntriesByType('resource').length"), 20)
        self.assertEqual(self.b.js(fremde, herkunft), [])
        self.assertEqual(self.b.js("return [document.cookie, localStorage.length, sessionStorage.length]"), ["", 0, 0])
        # "Beenden" goes back to the start page, on the same site.
        self.b.css(f'.fenster[data-klasse="{d["launcher"]["klasse"]}"] .menue[data-name="Beenden"] > button').click()
        self.b.warte(lambda: self.b.driver.current_url == SERVER.adresse, "die Startseite")
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.bereit") == "1", "die Startseite ist bereit")
        self.assertEqual(self.b.js(fremde, herkunft), [])
        self.assertEqual(self.fremd.anfragen, 0)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--trace", required=True)
    parser.add_argument("--browser", choices=ENGINES, default="chromium")
    eigene, rest = parser.parse_known_args()
    os.environ["KAVENTO_BROWSER"] = eigene.browser
    SITE = os.path.abspath(eigene.site)
    Nativ.programm_pfad = eigene.trace
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
