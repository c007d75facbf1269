# SPDX-License-Identifier: GPL-3.0-or-later
"""What the browser tests share: the site served on a free 127.0.0.1 port, headless chromium
driven by selenium, and the native session (kavento-web-trace) that gives the expected values."""

import http.server
import io
import json
import shutil
import subprocess
import tempfile
import threading

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

WARTEN = 30  # seconds a condition may take before the test fails


class _LeiseHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """The site folder served by Python's static server, as a teacher's web server would.
    `ordner` may be changed while it runs (a new version of the site on the same address);
    `anfragen` counts the requests it has had. Without `offline` the service worker's script is
    not found, so the site's caching runs only in the tests that are about it and every other
    test (and the bench) sees the network's answers. `typen` gives file endings the server
    sends with another type ({".wasm": "application/octet-stream"})."""

    def __init__(self, ordner, offline=False, typen=None):
        self.ordner = ordner
        self.anfragen = 0
        server = self

        class Handler(_LeiseHandler):
            extensions_map = {**_LeiseHandler.extensions_map, **(typen or {})}

            def __init__(self, *args, **kwargs):
                server.anfragen += 1
                super().__init__(*args, directory=server.ordner, **kwargs)

            def do_GET(self):
                if not offline and self.path.split("?")[0].endswith("/sw.js"):
                    self.send_error(404)
                else:
                    super().do_GET()

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.adresse = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless chromium with a fresh profile; `dichte` is the device pixel ratio, `argumente`
    more of chromium's switches (a certificate it is to trust, say)."""

    def __init__(self, breite=1024, hoehe=768, dichte=1, argumente=()):
        self.profil = tempfile.mkdtemp(prefix="kavento-chromium-")
        o = Options()
        o.binary_location = "/usr/bin/chromium"
        for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  f"--user-data-dir={self.profil}", "--lang=de-DE", f"--window-size={breite},{hoehe + 200}",
                  "--hide-scrollbars", *argumente):
            o.add_argument(a)
        o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
        # The viewport exactly as a tablet's, with its pixel density.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": breite, "height": hoehe, "deviceScaleFactor": dichte, "mobile": False})

    def sperren(self, muster):
        """Lets requests to addresses matching `muster` fail."""
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": list(muster)})

    def beenden(self):
        self.driver.quit()
        shutil.rmtree(self.profil, ignore_errors=True)

    def warte(self, bedingung, was, sekunden=WARTEN):
        return WebDriverWait(self.driver, sekunden).until(lambda d: bedingung(), message=was)

    def js(self, skript, *args):
        return self.driver.execute_script(skript, *args)

    def oeffne(self, adresse):
        self.driver.get(adresse)
        self.warte(lambda: self.js("return document.documentElement.dataset.bereit") in ("1", "fehler"),
                   "die Seite wird bereit")
        assert self.js("return document.documentElement.dataset.bereit") == "1", self.driver.page_source[:2000]

    def bildschirm(self, modus="RGB"):
        """The viewport as the pupil sees it, as a picture."""
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert(modus)

    def css(self, selektor):
        return self.driver.find_element(By.CSS_SELECTOR, selektor)

    def menue(self, fenster, menue, eintrag):
        """Opens a menu of the window `fenster` (data-klasse) and clicks an entry, by their names."""
        self.css(f'.fenster[data-klasse="{fenster}"] .menue[data-name="{menue}"] > button').click()
        self.css(f'.fenster[data-klasse="{fenster}"] .menue[data-name="{menue}"] button[data-name="{eintrag}"]').click()

    def meldung(self):
        """Waits for a message box; returns its title and text (not closing it)."""
        self.warte(lambda: self.js("return document.querySelector('.dialog.meldung') !== null"), "eine Meldung")
        return self.js("""const d = document.querySelector('.dialog.meldung');
            return [d.querySelector('.dialogtitel').textContent, d.querySelector('.text').textContent,
                    d.classList.contains('Fehler') ? 'Fehler' : 'Information'];""")

    def meldung_schliessen(self):
        self.css(".dialog.meldung .knoepfe button").click()
        self.warte(lambda: self.js("return document.querySelector('.dialog.meldung') === null"),
                   "die Meldung geht zu")


class Nativ:
    """The native build of the pages' session: the same operations, the expected results."""

    def __init__(self, programm):
        self.programm = programm

    def lauf(self, seed, operationen):
        zeilen = [f"sitzung {self.programm}", f"seed {seed}", *operationen]
        aus = subprocess.run([Nativ.programm_pfad], input="\n".join(zeilen) + "\n", capture_output=True,
                             text=True, check=True).stdout.splitlines()
        return [None if z == "-" else json.loads(z) if z[:1] in "{[" else z for z in aus[2:]]

    programm_pfad = None
