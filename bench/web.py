# SPDX-License-Identifier: GPL-3.0-or-later
"""What one program of the browser edition costs to load, never a test: the bytes transferred
for its launcher plus its first exercise window, the time to the launcher's first paint against
a floor page (the same title picture on a static page) in the same run, and the wasm size.

    /usr/bin/python3 bench/web.py --site build/web/site [--programm 3] [--runden 9]
"""

import argparse
import json
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "web", "tests"))
from kavento_browser import Browser, Server  # noqa: E402

# The floor: nothing but the launcher's title picture, the same rendition chosen the same way.
BODEN = """<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Boden</title>
</head>
<body><img id="bild" elementtiming="titelbild" src="../bilder/Kavento{n}/imgBld.jpg" width="792" height="554" alt=""
  srcset="../bilder/Kavento{n}/imgBld.jpg 792w, ../bilder/Kavento{n}/imgBld.x125.jpg 990w, ../bilder/Kavento{n}/imgBld.x150.jpg 1188w, ../bilder/Kavento{n}/imgBld.x200.jpg 1584w"
  sizes="min(100vw, calc(100vh * 792 / 586))"></body></html>
"""
# Both pages count as painted when the browser reports the title picture painted (Element
# Timing, the same measure for both); the launcher is ready once the cores are loaded and seeded
# too (its menus then open the windows).
GEMALT = """
const [mitKern, fertig] = arguments;
const html = document.documentElement;
let gemalt = null;
const pruefen = () => {
    if (gemalt !== null && (!mitKern || html.dataset.bereit === '1')) {
        fertig([gemalt, performance.now()]);
    }
};
new PerformanceObserver((liste) => {
    for (const e of liste.getEntries()) {
        if (e.identifier === 'titelbild' && gemalt === null) {
            gemalt = e.renderTime;
            pruefen();
        }
    }
}).observe({ type: 'element', buffered: true });
new MutationObserver(pruefen).observe(html, { attributes: true, attributeFilter: ['data-bereit'] });
"""

def main():
    p = argparse.ArgumentParser()
    p.add_argument("--site", required=True)
    p.add_argument("--programm", type=int, default=3)
    p.add_argument("--runden", type=int, default=9)
    a = p.parse_args()
    site = os.path.abspath(a.site)
    with tempfile.TemporaryDirectory() as wurzel:
        for name in os.listdir(site):
            os.symlink(os.path.join(site, name), os.path.join(wurzel, name))
        os.mkdir(os.path.join(wurzel, "boden"))
        with open(os.path.join(wurzel, "boden", "index.html"), "w", encoding="utf-8") as f:
            f.write(BODEN.format(n=a.programm))
        server = Server(wurzel)
        b = Browser(1024, 768, 1)
        try:
            d = b.driver
            d.execute_cdp_cmd("Network.enable", {})
            d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            d.set_script_timeout(60)
            boden, launcher, bereit = [], [], []
            for _ in range(a.runden):
                d.get(f"{server.adresse}boden/")
                boden.append(d.execute_async_script(GEMALT, False)[0])
                d.get(f"{server.adresse}kavento{a.programm}/?seed=1")
                gemalt, fertig = d.execute_async_script(GEMALT, True)
                launcher.append(gemalt)
                bereit.append(fertig)
            # Bytes: the launcher and its first exercise window, every picture it shows loaded.
            with open(os.path.join(site, "daten", f"kavento{a.programm}.json"), encoding="utf-8") as f:
                daten = json.load(f)
            eintrag = next(e for e in daten["launcher"]["eintraege"] if e["fenster"])
            menue = next(m["name"] for m in daten["launcher"]["menues"]
                         if any(x["name"] == eintrag["name"] for x in m["eintraege"]))
            d.get(f"{server.adresse}kavento{a.programm}/?seed=1")
            b.warte(lambda: b.js("return document.documentElement.dataset.bereit === '1'"), "bereit")
            b.menue(daten["launcher"]["klasse"], menue, eintrag["name"])
            b.warte(lambda: b.js("""return [...document.querySelectorAll('img')].filter((i) => i.offsetParent)
                .every((i) => i.dataset.geladen === '1')"""), "die Bilder des Fensters")
            eintraege = b.js("""return [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
                .map((e) => [e.name, e.transferSize]);""")
            summe = sum(t for _, t in eintraege)
            wasm = os.path.getsize(os.path.join(site, "kern", "kavento.wasm"))
            lader = os.path.getsize(os.path.join(site, "kern", "kavento.js"))
            mb, ml = statistics.median(boden), statistics.median(launcher)
            print(f"Programm Kavento{a.programm}, {a.runden} Runden, Cache aus, 1024 x 768, chromium headless")
            print(f"Boden (Titelbild allein): Median {mb:.1f} ms (min {min(boden):.1f}, max {max(boden):.1f})")
            print(f"Launcher gemalt:          Median {ml:.1f} ms (min {min(launcher):.1f}, max {max(launcher):.1f})")
            print(f"Verhältnis:               {ml / mb:.2f}")
            print(f"Launcher bereit (Kern geladen, Menüs wirken): Median {statistics.median(bereit):.1f} ms")
            print(f"Übertragen (Launcher + {eintrag['fenster']}): {summe} Bytes in {len(eintraege)} Antworten")
            print(f"wasm: {wasm} Bytes, Lader kavento.js: {lader} Bytes")
            for name, t in sorted(eintraege, key=lambda e: -e[1])[:8]:
                print(f"  {t:8d}  {name.replace(server.adresse, '/')}")
        finally:
            b.beenden()
            server.stop()


if __name__ == "__main__":
    main()
