# SPDX-License-Identifier: GPL-3.0-or-later
"""One frame of "Körper ansehen" in the browser edition, in headless chromium, never a test:
the core's lines and 1-bit drawing of the turned body in WebAssembly (WebKoerper.bild) and the
canvas's putImageData, as the page draws each frame of a turn; for the body with the most edges
(Kavento1 easy body 21, as kavento_koerper_bench). Also the bytes the bodies add to the site.

    /usr/bin/python3 bench/koerper-web.py --site build/web/site [--frames 200]
"""

import argparse
import glob
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "web", "tests"))
from kavento_browser import Browser, Server  # noqa: E402

# Each frame after one free turn step, so that no two frames draw the same pose.
MESSEN = """
const [programm, blatt, koerper, dichte, bilder, fertig] = arguments;
(async () => {
    const kern = await (await import("../kern/koerper.js")).default();
    const text = await (await fetch(`../bilder/Kavento${programm}/Koerper/${blatt}.txt`)).text();
    const k = new kern.WebKoerper(text, koerper, '');
    const c = document.createElement('canvas');
    document.body.append(c);
    const ctx = c.getContext('2d');
    const zeiten = [];
    for (let i = 0; i < bilder; ++i) {
        k.ziehen(i % 40 < 20 ? 3 : -3, i % 80 < 40 ? 1 : -1);
        const t0 = performance.now();
        const bytes = k.bild(dichte);
        const breite = k.bildBreite();
        if (c.width !== breite) { c.width = breite; c.height = breite; }
        ctx.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), breite, breite), 0, 0);
        zeiten.push(performance.now() - t0);
    }
    k.delete();
    fertig(zeiten);
})().catch((e) => fertig(String(e)));
"""


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--site", required=True)
    p.add_argument("--frames", type=int, default=200)
    p.add_argument("--programm", type=int, default=1)
    p.add_argument("--blatt", default="leicht")
    p.add_argument("--koerper", type=int, default=21)
    a = p.parse_args()
    site = os.path.abspath(a.site)
    server = Server(site)
    try:
        for dichte in (1, 2):
            b = Browser(1024, 768, dichte)
            try:
                b.oeffne(f"{server.adresse}kavento{a.programm}/?seed=1")
                b.driver.set_script_timeout(300)
                zeiten = b.driver.execute_async_script(MESSEN, a.programm, a.blatt, a.koerper, dichte, a.frames)
                if isinstance(zeiten, str):
                    raise SystemExit(zeiten)
                zeiten = zeiten[10:]  # the first frames compile and warm up
                print(f"dichte {dichte}: median {statistics.median(zeiten):.2f} ms, "
                      f"90 % {sorted(zeiten)[int(0.9 * len(zeiten))]:.2f} ms, max {max(zeiten):.2f} ms "
                      f"over {len(zeiten)} frames")
            finally:
                b.beenden()
    finally:
        server.stop()
    koerper = glob.glob(os.path.join(site, "bilder", "Kavento*", "Koerper", "*.txt"))
    print(f"bodies on the site: {sum(os.path.getsize(f) for f in koerper)} bytes in {len(koerper)} files")
    for f in ("kavento.wasm", "kavento.js", "koerper.wasm", "koerper.js"):
        print(f"{f}: {os.path.getsize(os.path.join(site, 'kern', f))} bytes")


if __name__ == "__main__":
    main()
