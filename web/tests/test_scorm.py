# SPDX-License-Identifier: GPL-3.0-or-later
"""The SCORM 1.2 packages: each zip's manifest against what SCORM 1.2 requires, and a package
played inside a learning platform's page of our own that runs scorm-again's SCORM 1.2 runtime
(the library platforms embed): an exercise and a quiz pass recorded as the evaluation showed
them, nothing else written; a platform that refuses every write; no platform at all. The test
server sends the cores with a generic type, as some hosters do.

    python3 test_scorm.py --site DIR --scorm DIR --trace PATH --work DIR [unittest arguments]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from urllib.parse import quote
import xml.etree.ElementTree as ET

import test_browser as tb
from kavento_browser import Browser, Nativ, Server

HIER = os.path.dirname(os.path.abspath(__file__))
SCORM = None
ARBEIT = None
EPOCH = None  # the release's time, which every file of a package carries
CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
XSI = "{http://www.w3.org/2001/XMLSchema-instance}"
MELDUNG = "Das Ergebnis konnte nicht an Moodle übertragen werden."


def auspacken(zip_datei, ziel):
    subprocess.run(["unzip", "-q", zip_datei, "-d", ziel], check=True)
    dateien = set()
    for ordner, _, namen in os.walk(ziel):
        for name in namen:
            dateien.add(os.path.relpath(os.path.join(ordner, name), ziel))
    return dateien


def paket_schreiben(programm, ziel, **werte):
    """A package made by the build's own step, with a seed or a mastery score."""
    subprocess.run(["cmake", f"-DSITE={tb.SITE}", f"-DPROGRAMM={programm}", f"-DZIEL={ziel}",
                    f"-DZIP={shutil.which('zip')}", *(f"-D{k}={v}" for k, v in werte.items()),
                    "-P", os.path.join(HIER, "..", "scorm-paket.cmake")], check=True, capture_output=True)


class Manifest(unittest.TestCase):
    """Every package: imsmanifest.xml at the root, SCORM 1.2's namespaces, schema and version,
    one organisation with one item, one SCO resource whose entry page exists, and every file of
    the package listed and every listed file there; the program's part of the site alone."""

    def setUp(self):
        self.ordner = tempfile.mkdtemp(prefix="scorm-", dir=ARBEIT)

    def tearDown(self):
        shutil.rmtree(self.ordner, ignore_errors=True)

    def pruefe(self, programm, zip_datei):
        ziel = os.path.join(self.ordner, os.path.basename(zip_datei) + ".inhalt")
        dateien = auspacken(zip_datei, ziel)
        self.assertIn("imsmanifest.xml", dateien)
        wurzel = ET.parse(os.path.join(ziel, "imsmanifest.xml")).getroot()
        with open(os.path.join(ziel, "imsmanifest.xml"), encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(wurzel.tag, f"{CP}manifest")
        self.assertIn('xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"', text)
        self.assertIn("adlcp_rootv1p2.xsd", wurzel.get(f"{XSI}schemaLocation"))
        self.assertEqual(wurzel.findtext(f"{CP}metadata/{CP}schema"), "ADL SCORM")
        self.assertEqual(wurzel.findtext(f"{CP}metadata/{CP}schemaversion"), "1.2")
        organisationen = wurzel.findall(f"{CP}organizations/{CP}organization")
        self.assertEqual(len(organisationen), 1)
        self.assertEqual(wurzel.find(f"{CP}organizations").get("default"), organisationen[0].get("identifier"))
        items = organisationen[0].findall(f"{CP}item")
        self.assertEqual(len(items), 1)
        self.assertEqual(items[0].findtext(f"{CP}title"), tb.daten(programm)["launcher"]["titel"])
        ressourcen = wurzel.findall(f"{CP}resources/{CP}resource")
        self.assertEqual(len(ressourcen), 1)
        r = ressourcen[0]
        self.assertEqual(items[0].get("identifierref"), r.get("identifier"))
        self.assertEqual((r.get("type"), r.get(f"{ADLCP}scormtype")), ("webcontent", "sco"))
        start = r.get("href").split("?")[0]
        self.assertEqual(start, f"kavento{programm}/index.html")
        gelistet = [f.get("href") for f in r.findall(f"{CP}file")]
        self.assertEqual(len(gelistet), len(set(gelistet)))
        self.assertIn(start, gelistet)
        self.assertEqual(set(gelistet), dateien - {"imsmanifest.xml"})
        # The program's part of the site: no worker, no other program, the cores and data there.
        self.assertNotIn("sw.js", dateien)
        andere = {f"kavento{n}" for n in range(1, 5) if n != programm} | {f"Kavento{n}" for n in range(1, 5) if n != programm}
        self.assertEqual([d for d in dateien if any(t in andere for t in d.replace(".", "/").replace("-", "/").split("/"))], [])
        for noetig in ("kern/kavento.js", "kern/kavento.wasm", f"daten/kavento{programm}.json", "js/programm.js",
                       f"warum/Kavento{programm}.warum.gz"):
            self.assertIn(noetig, dateien)
        with open(os.path.join(ziel, start), encoding="utf-8") as f:
            seite = f.read()
        self.assertIn('data-paket="scorm"', seite)
        with open(os.path.join(tb.SITE, f"kavento{programm}", "index.html"), encoding="utf-8") as f:
            self.assertEqual(seite.replace(' data-paket="scorm"', ""), f.read())
        return wurzel

    def test_jedes_paket(self):
        for programm in range(1, 5):
            with self.subTest(programm=programm):
                wurzel = self.pruefe(programm, os.path.join(SCORM, f"Kavento{programm}.zip"))
                self.assertIsNone(wurzel.find(f".//{ADLCP}masteryscore"))

    def test_seed_und_mastery(self):
        zip_datei = os.path.join(self.ordner, "Kavento3.zip")
        paket_schreiben(3, zip_datei, SEED=17, MASTERY=60)
        wurzel = self.pruefe(3, zip_datei)
        self.assertEqual(wurzel.find(f".//{CP}resource").get("href"), "kavento3/index.html?seed=17")
        self.assertEqual(wurzel.findtext(f".//{CP}item/{ADLCP}masteryscore"), "60")
        with self.assertRaises(subprocess.CalledProcessError):
            paket_schreiben(3, zip_datei, MASTERY=101)

    def test_gleiche_seite_gleiches_paket(self):
        # Built again from the same site, a package is the same byte for byte.
        with open(os.path.join(SCORM, "Kavento4.zip"), "rb") as f:
            gebaut = f.read()
        nochmal = os.path.join(self.ordner, "Kavento4.zip")
        paket_schreiben(4, nochmal, EPOCH=EPOCH)
        with open(nochmal, "rb") as f:
            self.assertEqual(f.read(), gebaut)


class Plattform(unittest.TestCase):
    """A package inside the test platform: the platform's page, its runtime in the parent window,
    the package in a frame, all from one server that sends .wasm as application/octet-stream."""

    programm = 1

    @classmethod
    def setUpClass(cls):
        cls.ordner = tempfile.mkdtemp(prefix="lms-", dir=ARBEIT)
        for name in ("lms.html", "lms.css", "lms.js"):
            shutil.copy(os.path.join(HIER, "lms", name), cls.ordner)
        shutil.copy(os.path.join(HIER, "lms", "node_modules", "scorm-again", "dist", "scorm12.js"), cls.ordner)
        auspacken(os.path.join(SCORM, f"Kavento{cls.programm}.zip"), os.path.join(cls.ordner, "paket"))
        cls.server = Server(cls.ordner, typen={".wasm": "application/octet-stream"})
        cls.b = Browser(1024, 800, 1)
        os.makedirs(os.path.join(ARBEIT, "bilder"), exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.b.beenden()
        cls.server.stop()
        shutil.rmtree(cls.ordner, ignore_errors=True)

    def starten(self, **plattform):
        """The platform's page with the package in its frame; the driver then works in the frame."""
        start = f"paket/kavento{self.programm}/index.html?seed={tb.SEED}&schrittMs=0"
        parameter = "&".join(f"{k}={v}" for k, v in plattform.items())
        self.b.driver.switch_to.default_content()
        self.b.driver.get(f"{self.server.adresse}lms.html?start={quote(start)}&{parameter}")
        self.b.driver.switch_to.frame(self.b.css("#paket"))
        self.warte_bereit()

    def warte_bereit(self):
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.bereit") in ("1", "fehler"),
                     "das Paket ist bereit")
        self.assertEqual(self.b.js("return document.documentElement.dataset.bereit"), "1")

    def plattform(self, skript):
        self.b.driver.switch_to.default_content()
        try:
            return self.b.js(skript)
        finally:
            self.b.driver.switch_to.frame(self.b.css("#paket"))

    def daten(self):
        # The runtime's own rendering of its data model (its getters refuse write-only elements).
        cmi = self.plattform("return JSON.parse(JSON.stringify(window.runtime.cmi))")
        interaktionen = cmi["interactions"]
        cmi["interactions"] = [interaktionen[k] for k in sorted(interaktionen, key=int)] if isinstance(interaktionen, dict) \
            else interaktionen
        return cmi

    def geschrieben(self):
        return [a[1] for a in self.plattform("return window.aufrufe") if a[0] == "LMSSetValue"]

    def aufrufe(self):
        return [a[0] for a in self.plattform("return window.aufrufe") if a[0] not in ("LMSGetValue", "LMSGetLastError")]

    def uebung(self, klasse="TfrmKV1Fr", richtig=True):
        """Opens the exercise, one wrong check (the start candidates) and, with `richtig`, one
        right one, then Datei > Schließen; returns what the evaluation shows."""
        d = tb.daten(self.programm)
        tb.fenster_oeffnen(self.b, d, klasse)
        rollen = d["fenster"][klasse]["auswahl"]
        knopf = lambda name: self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{name}"]').click()
        menue, eintrag = tb.eintrag_fuer(d, klasse)
        nativ = Nativ(self.programm)
        start = [f"modus {int(eintrag['leicht'])} {eintrag['aufgabenart']}", f"oeffne {klasse}"]
        pfad = tb.Pfad("test_pfade")
        pfad.klasse = klasse
        knopf(rollen["ok"])
        self.b.meldung()
        self.b.meldung_schliessen()
        if richtig:
            for _ in range(pfad.schritte_bis_richtig(nativ, start, 1, False)[0]):
                knopf(rollen["pfeile"][0][1])
            knopf(rollen["ok"])
            self.assertEqual(self.b.meldung()[2], "Information")
            self.b.meldung_schliessen()
        self.b.menue(klasse, "menDatei", d["fenster"][klasse]["datei"]["schliessen"])
        return tb.BrowserFall.auswertung_lesen(self)

    def auswertung_schliessen(self):
        self.b.css('.dialog.auswertung [data-name="btnSchliessen"]').click()
        self.b.warte(lambda: self.b.js("return document.querySelector('.dialog.auswertung')?.dataset.ruht !== '1'"),
                     "die Auswertung ist geschlossen")


class Uebung(Plattform):
    def test_eine_uebung_mit_einer_richtigen_und_einer_falschen_pruefung(self):
        self.starten()
        # "Warum falsch?" reads the witnesses the package carries.
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.hinweise") in ("1", "fehler"),
                     "die Hinweise")
        self.assertEqual(self.b.js("return document.documentElement.dataset.hinweise"), "1")
        gezeigt = self.uebung()
        self.assertEqual((gezeigt["pnlRichtig"], gezeigt["pnlFalsch"], gezeigt["gauRichtig"]), ("1 / 2", "1 / 2", 50))
        self.auswertung_schliessen()
        cmi = self.daten()
        self.assertEqual((cmi["core"]["score"]["raw"], cmi["core"]["score"]["min"], cmi["core"]["score"]["max"]),
                         ("50", "0", "100"))
        self.assertEqual(cmi["core"]["lesson_status"], "completed")
        self.assertEqual(len(cmi["interactions"]), 1)
        i = cmi["interactions"][0]
        self.assertEqual((i["id"], i["type"], i["student_response"]), ("Frontalriss1", "performance", "1 richtig, 1 falsch"))
        self.b.driver.switch_to.default_content()
        self.b.driver.save_screenshot(os.path.join(ARBEIT, "bilder", "scorm-kavento1-launcher.png"))
        self.b.driver.switch_to.frame(self.b.css("#paket"))
        # "Beenden": the session's time, then the end; nothing written that was not asked for.
        self.b.css(f'.fenster[data-klasse="{tb.daten(1)["launcher"]["klasse"]}"] .menue[data-name="Beenden"] > button').click()
        self.b.driver.switch_to.default_content()
        self.b.warte(lambda: self.b.js("return window.aufrufe.some((a) => a[0] === 'LMSFinish')"), "LMSFinish")
        self.b.driver.switch_to.frame(self.b.css("#paket"))
        self.assertEqual(self.aufrufe(), ["LMSInitialize", *["LMSSetValue"] * 7, "LMSCommit", "LMSSetValue", "LMSFinish"])
        self.assertEqual(self.geschrieben(), [
            "cmi.core.score.raw", "cmi.core.score.min", "cmi.core.score.max", "cmi.core.lesson_status",
            "cmi.interactions.0.id", "cmi.interactions.0.type", "cmi.interactions.0.student_response",
            "cmi.core.session_time"])
        self.assertRegex(self.daten()["core"]["session_time"], r"^\d{2,4}:\d{2}:\d{2}(\.\d{1,2})?$")
        # The package loaded its own files only, the cores by the loader's way for a generic type.
        herkunft = self.server.adresse.rstrip("/")
        self.assertEqual(self.b.js("""return performance.getEntriesByType('resource').map((e) => e.name)
            .filter((n) => new URL(n).origin !== arguments[0]);""", herkunft), [])
        self.assertTrue(any("falling back to ArrayBuffer instantiation" in e["message"]
                            for e in self.b.driver.get_log("browser")))

    def test_mastery_score_der_plattform(self):
        self.starten(mastery=60)
        self.uebung()
        self.auswertung_schliessen()
        self.assertEqual(self.daten()["core"]["lesson_status"], "failed")
        # A second evaluation in the same session: a second interaction, the score of the last.
        self.uebung(richtig=False)
        gezeigt = tb.BrowserFall.auswertung_lesen(self)
        self.auswertung_schliessen()
        cmi = self.daten()
        self.assertEqual(cmi["core"]["score"]["raw"], str(gezeigt["gauRichtig"]))
        self.assertEqual(cmi["core"]["lesson_status"], "passed" if gezeigt["gauRichtig"] >= 60 else "failed")
        self.assertEqual([i["id"] for i in cmi["interactions"]], ["Frontalriss1", "Frontalriss1"])

    def test_eine_plattform_die_jedes_schreiben_verweigert(self):
        self.starten(verweigern=1)
        self.uebung()
        titel, text, art = self.b.meldung()
        self.assertEqual((text, art), (MELDUNG, "Fehler"))
        self.b.driver.switch_to.default_content()
        self.b.driver.save_screenshot(os.path.join(ARBEIT, "bilder", "scorm-verweigert.png"))
        self.b.driver.switch_to.frame(self.b.css("#paket"))
        self.b.meldung_schliessen()
        self.auswertung_schliessen()
        # The exercise goes on, and the pupil is told once only.
        self.uebung(richtig=False)
        self.auswertung_schliessen()
        self.assertFalse(self.b.js("return document.querySelector('.dialog.meldung') !== null"))

    def test_ohne_plattform(self):
        # The package's page alone: it works as the plain site does, and keeps no copy.
        self.b.driver.switch_to.default_content()
        self.b.oeffne(f"{self.server.adresse}paket/kavento1/index.html?seed={tb.SEED}&schrittMs=0")
        self.uebung()
        self.auswertung_schliessen()
        self.assertFalse(self.b.js("return document.querySelector('.dialog.meldung') !== null"))
        self.assertEqual(self.b.driver.execute_async_script(
            "navigator.serviceWorker.getRegistrations().then((r) => arguments[0](r.length))"), 0)


class Quiz(Plattform):
    programm = 2

    def zustand(self):
        return self.b.js("""
            const f = document.querySelector('.fenster[data-klasse="TfrmRisse"]');
            const el = (n) => f.querySelector(`[data-name="${n}"]`);
            return {schritte: Number(f.dataset.schritte ?? 0), weiter: !el('btnWeiter').hidden && !el('btnWeiter').disabled,
                    knoepfe: ['btnA', 'btnB', 'btnC', 'btnD'].filter((n) => !el(n).hidden && !el(n).disabled),
                    meldung: document.querySelector('.dialog.meldung') !== null,
                    auswertung: document.querySelector('.dialog.auswertung')?.dataset.ruht === '1'};""")

    def test_ein_quizdurchgang(self):
        self.starten()
        d = tb.daten(2)
        menue, eintrag = next((m["name"], e) for m in d["launcher"]["menues"] for e in m["eintraege"]
                              if e["name"] == "menRisse1")
        self.b.menue(d["launcher"]["klasse"], menue, eintrag["name"])
        self.b.warte(lambda: self.zustand()["schritte"] > 0, "das Quiz geht auf")
        # Always the first answer still open: some right at once, some after wrong ones.
        handelbar = lambda z: z["auswertung"] or z["meldung"] or z["weiter"] or z["knoepfe"]
        while True:
            self.b.warte(lambda: handelbar(self.zustand()), "das Quiz wartet auf den Schüler")
            z = self.zustand()
            if z["auswertung"]:
                break
            if z["meldung"]:
                self.b.meldung_schliessen()
                continue
            name = "btnWeiter" if z["weiter"] else z["knoepfe"][0]
            self.b.css(f'[data-klasse="TfrmRisse"] [data-name="{name}"]').click()
            self.b.warte(lambda: self.zustand() != z, "der Schritt des Quiz")
        gezeigt = tb.BrowserFall.auswertung_lesen(self)
        self.auswertung_schliessen()
        cmi = self.daten()
        richtig, nenner = (int(x) for x in gezeigt["pnlRichtig"].split(" / "))
        self.assertEqual(cmi["core"]["score"]["raw"], str(gezeigt["gauRichtig"]))
        self.assertEqual(cmi["core"]["lesson_status"], "completed")
        self.assertEqual([(i["id"], i["student_response"]) for i in cmi["interactions"]],
                         [("menRisse1", f"{richtig} richtig, {nenner - richtig} falsch")])
        self.b.driver.switch_to.default_content()
        self.b.driver.save_screenshot(os.path.join(ARBEIT, "bilder", "scorm-kavento2-quiz.png"))
        self.b.driver.switch_to.frame(self.b.css("#paket"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--scorm", required=True)
    parser.add_argument("--trace", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--epoch", required=True)
    eigene, rest = parser.parse_known_args()
    tb.SITE = os.path.abspath(eigene.site)
    SCORM = os.path.abspath(eigene.scorm)
    Nativ.programm_pfad = eigene.trace
    os.makedirs(eigene.work, exist_ok=True)
    ARBEIT = os.path.abspath(eigene.work)
    EPOCH = eigene.epoch
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
