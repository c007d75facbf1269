# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of every window of the browser edition at 1024 x 768, at 1x and at 2x (a tablet),
to look at; never a test.

    python3 screenshots.py --site DIR --out DIR [--seed N]
"""

import argparse
import json
import os

from kavento_browser import Browser, Server


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--site", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--seed", default="4711")
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    server = Server(os.path.abspath(a.site))
    try:
        for dichte in (1, 2):
            b = Browser(1024, 768, dichte)
            try:
                for programm in (1, 2, 3, 4):
                    with open(os.path.join(a.site, "daten", f"kavento{programm}.json"), encoding="utf-8") as f:
                        d = json.load(f)
                    b.oeffne(f"{server.adresse}kavento{programm}/?seed={a.seed}&schrittMs=0")
                    launcher = d["launcher"]["klasse"]
                    b.warte(lambda: b.js("return [...document.querySelectorAll('img')].every((i) => i.dataset.geladen)"), "Bilder")
                    b.driver.save_screenshot(os.path.join(a.out, f"kavento{programm}-launcher-{dichte}x.png"))
                    gesehen = set()
                    for m in d["launcher"]["menues"]:
                        for e in m["eintraege"]:
                            wirkung = next(x for x in d["launcher"]["eintraege"] if x["name"] == e["name"])
                            klasse = wirkung["fenster"]
                            if not klasse or (klasse, wirkung["leicht"], wirkung["aufgabenart"]) in gesehen:
                                continue
                            gesehen.add((klasse, wirkung["leicht"], wirkung["aufgabenart"]))
                            b.menue(launcher, m["name"], e["name"])
                            b.warte(lambda: b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]')?.dataset.offen === '1'"), klasse)
                            b.warte(lambda: b.js("return [...document.querySelectorAll('img')].filter((i) => i.offsetParent).every((i) => i.dataset.geladen)"), "Bilder")
                            name = f"kavento{programm}-{klasse}-{e['name']}-{dichte}x.png"
                            b.driver.save_screenshot(os.path.join(a.out, name))
                            if klasse != "TfrmRisse":
                                b.css(f'.fenster[data-klasse="{klasse}"] [data-name="btnOk"]').click()
                                b.meldung()
                                b.driver.save_screenshot(os.path.join(a.out, f"kavento{programm}-{klasse}-meldung-{dichte}x.png"))
                                b.meldung_schliessen()
                                b.menue(klasse, "menDatei", "menSchliessen")
                            else:
                                b.css('[data-klasse="TfrmRisse"] [data-name="btnA"]').click()
                                b.meldung()
                                b.meldung_schliessen()
                                b.css('[data-klasse="TfrmRisse"] .schliessknopf').click()
                            if b.js("return document.querySelector('.dialog.auswertung') !== null && !document.querySelector('.dialog.auswertung').closest('.deckel').hidden"):
                                b.warte(lambda: b.js("return document.querySelector('.dialog.auswertung').dataset.ruht === '1'"), "Auswertung")
                                b.driver.save_screenshot(os.path.join(a.out, f"kavento{programm}-auswertung-{e['name']}-{dichte}x.png"))
                                b.css('.dialog.auswertung [data-name="btnSchliessen"]').click()
                            b.warte(lambda: b.js(f"return document.querySelector('.fenster[data-klasse=\"{klasse}\"]').hidden"), "zu")
            finally:
                b.beenden()
    finally:
        server.stop()


if __name__ == "__main__":
    main()
