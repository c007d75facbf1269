# SPDX-License-Identifier: GPL-3.0-or-later
"""What the browser tests share: the site served on a free 127.0.0.1 port, a browser of one of
the engines driven over W3C WebDriver by selenium (headless chromium through chromedriver;
WebKit's MiniBrowser through WebKitWebDriver on a private X screen), and the native session
(kavento-web-trace) that gives the expected values. Firefox ESR is driven over WebDriver BiDi
by puppeteer-core (bidi/bruecke.mjs, installed by scripts/deps) behind the same small subset of
selenium's driver that the tests use. The engine is chosen by KAVENTO_BROWSER (chromium,
webkit or firefox; chromium by default)."""

import base64
import fnmatch
import http.server
import io
import json
import os
import shutil
import subprocess
import tempfile
import threading

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

WARTEN = 30  # seconds a condition may take before the test fails
ENGINES = ("chromium", "webkit", "firefox")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class _LeiseHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """The site folder served by Python's static server, as a teacher's web server would.
    `ordner` may be changed while it runs (a new version of the site on the same address);
    `anfragen` counts the requests it has had. Without `offline` the service worker's script is
    not found, so the site's caching runs only in the tests that are about it and every other
    test (and the bench) sees the network's answers. Addresses matching a pattern of `gesperrt`
    (fnmatch, on the path) are not found either, in every engine alike; every answer must be
    revalidated (no-cache), so that a file the browser has seen is asked for again. `typen` gives
    file endings the server sends with another type ({".wasm": "application/octet-stream"})."""

    def __init__(self, ordner, offline=False, typen=None):
        self.ordner = ordner
        self.anfragen = 0
        self.gesperrt = []
        self.nicht_gefunden = []  # what was asked for and is not on the site
        self.weg = False  # True: every request is dropped unanswered, as with the network gone
        server = self

        class Handler(_LeiseHandler):
            extensions_map = {**_LeiseHandler.extensions_map, **(typen or {})}

            def __init__(self, *args, **kwargs):
                server.anfragen += 1
                super().__init__(*args, directory=server.ordner, **kwargs)

            def handle(self):
                if not server.weg:
                    super().handle()

            def end_headers(self):
                self.send_header("Cache-Control", "no-cache")
                super().end_headers()

            def do_GET(self):
                pfad = self.path.split("?")[0]
                if (not offline and pfad.endswith("/sw.js")) or any(fnmatch.fnmatch(pfad, m) for m in server.gesperrt):
                    self.send_error(404)
                else:
                    if not os.path.exists(self.translate_path(self.path)):
                        server.nicht_gefunden.append(pfad)
                    super().do_GET()

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.adresse = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _Bildschirm:
    """A private X screen of its own (Xvfb, no window manager), for an engine that needs one."""

    def __init__(self):
        lesen, schreiben = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(schreiben), "-screen", "0", "2048x2048x24",
                                      "-nolisten", "tcp"], pass_fds=(schreiben,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(schreiben)
        with os.fdopen(lesen) as f:
            nummer = f.readline().strip()  # Xvfb writes it once the screen takes clients
        if not nummer:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{nummer}"

    def beenden(self):
        self.xvfb.terminate()
        self.xvfb.wait()


# Selenium's key codes (Keys.*) by the names BiDi's key actions take.
_TASTEN = {Keys.ENTER: "Enter", Keys.RETURN: "Enter", Keys.ESCAPE: "Escape", Keys.TAB: "Tab", Keys.SPACE: " ",
           Keys.ARROW_LEFT: "ArrowLeft", Keys.ARROW_RIGHT: "ArrowRight", Keys.ARROW_UP: "ArrowUp",
           Keys.ARROW_DOWN: "ArrowDown", Keys.HOME: "Home", Keys.END: "End", Keys.F1: "F1", Keys.F2: "F2"}
BRUECKE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bidi", "bruecke.mjs")


class _BidiElement:
    def __init__(self, driver, selektor):
        self.driver, self.selektor = driver, selektor

    def click(self):
        self.driver.befehl("klick", selektor=self.selektor)

    def send_keys(self, text):
        self.driver.befehl("tippen", selektor=self.selektor, text=text)

    # As selenium's: a disabled control (or one in a disabled fieldset) is not enabled; an
    # element is displayed when it has a box and is not hidden by its style.
    def is_enabled(self):
        return self.driver.execute_script("return !document.querySelector(arguments[0]).matches(':disabled')",
                                          self.selektor)

    def is_displayed(self):
        return self.driver.execute_script("""const e = document.querySelector(arguments[0]);
            return e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';""", self.selektor)


class _BidiWechsel:
    """selenium's driver.switch_to: scripts and elements in a frame, or in the page again."""

    def __init__(self, driver):
        self.driver = driver

    def frame(self, element):
        self.driver.befehl("frame", selektor=element.selektor)

    def default_content(self):
        self.driver.befehl("seite")


class _BidiDriver:
    """Firefox through the BiDi bridge, with the few calls of selenium's driver the tests make."""

    def __init__(self, profil, breite, hoehe):
        self.switch_to = _BidiWechsel(self)
        self.prozess = subprocess.Popen(["node", BRUECKE, profil, str(breite), str(hoehe)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.antwort()

    def antwort(self):
        zeile = self.prozess.stdout.readline()
        if not zeile:
            raise RuntimeError("the BiDi bridge to Firefox has ended")
        a = json.loads(zeile)
        if "fehler" in a:
            raise RuntimeError(f"Firefox: {a['fehler']}")
        return a["ok"]

    def befehl(self, name, **werte):
        self.prozess.stdin.write(json.dumps({"name": name, **werte}) + "\n")
        self.prozess.stdin.flush()
        return self.antwort()

    def get(self, adresse):
        self.befehl("get", adresse=adresse)

    def execute_script(self, skript, *args):
        return self.befehl("js", skript=skript, args=list(args))

    def execute_async_script(self, skript, *args):
        return self.befehl("jsAsync", skript=skript, args=list(args))

    def find_element(self, _art, selektor):
        return _BidiElement(self, selektor)

    def get_screenshot_as_png(self):
        return base64.b64decode(self.befehl("bildschirm"))

    def save_screenshot(self, datei):
        with open(datei, "wb") as f:
            f.write(self.get_screenshot_as_png())

    @property
    def current_url(self):
        return self.befehl("adresse")

    @property
    def page_source(self):
        return self.befehl("quelle")

    def get_log(self, _art):
        return self.befehl("protokoll")

    def quit(self):
        self.prozess.stdin.write(json.dumps({"name": "ende"}) + "\n")
        self.prozess.stdin.close()
        self.prozess.wait(timeout=60)


class Browser:
    """A browser of the engine `engine` (KAVENTO_BROWSER by default) with a fresh profile, its
    viewport `breite` x `hoehe` CSS pixels; `dichte` is the device pixel ratio (not in WebKit,
    whose driver cannot set it). Downloads go into the folder `downloads`. `argumente` are more of
    Chromium's switches (a certificate it is to trust, say)."""

    def __init__(self, breite=1024, hoehe=768, dichte=1, engine=None, argumente=()):
        self.engine = engine or os.environ.get("KAVENTO_BROWSER", "chromium")
        if self.engine not in ENGINES:
            raise ValueError(f"unknown engine {self.engine} (one of {', '.join(ENGINES)})")
        self.bildschirm_x = None
        self.dichte = dichte
        if self.engine == "webkit":
            self._webkit(breite, hoehe, dichte)
        elif self.engine == "firefox":
            self.profil = tempfile.mkdtemp(prefix="kavento-firefox-")
            self.downloads = os.path.join(self.profil, "downloads")
            self.driver = _BidiDriver(self.profil, breite, hoehe)
            self.viewport(breite, hoehe)
        else:
            self._chromium(breite, hoehe, dichte, argumente)

    def _webkit(self, breite, hoehe, dichte):
        if dichte != 1:
            raise ValueError("WebKit's driver cannot set the pixel density")
        self.profil = tempfile.mkdtemp(prefix="kavento-webkit-")
        self.downloads = self.profil  # WebKit's MiniBrowser writes a download into $HOME
        self.bildschirm_x = _Bildschirm()
        o = WebKitOptions()
        o.binary_location = MINIBROWSER
        o.add_argument("--automation")
        umgebung = {**os.environ, "DISPLAY": self.bildschirm_x.display, "HOME": self.profil,
                    "XDG_CACHE_HOME": os.path.join(self.profil, "cache"),
                    "XDG_DATA_HOME": os.path.join(self.profil, "daten"), "LANGUAGE": "de", "LANG": "de_DE.UTF-8"}
        self.dienst = WebKitService("/usr/bin/WebKitWebDriver", env=umgebung)
        self.dienst.start()
        self.driver = webdriver.Remote(command_executor=self.dienst.service_url, options=o)
        self.viewport(breite, hoehe)

    def viewport(self, breite, hoehe):
        """Sets the viewport's size in CSS pixels (the window's, less its own frame)."""
        if self.engine == "chromium":
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": breite, "height": hoehe, "deviceScaleFactor": self.dichte, "mobile": False})
            return
        if self.engine == "firefox":
            self.driver.befehl("viewport", breite=breite, hoehe=hoehe, dichte=self.dichte)
            return
        # The window's frame is the difference between its size and the viewport's; the window
        # manager-less screen applies a size asynchronously, so each step waits for the answer.
        aussen = [breite, hoehe]
        for _ in range(4):
            self.driver.set_window_size(*aussen)
            try:
                WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
                    "return [window.outerWidth, window.outerHeight]") == aussen)
            except TimeoutException:
                pass
            innen = self.driver.execute_script("return [window.innerWidth, window.innerHeight]")
            if innen == [breite, hoehe]:
                return
            aussen = [aussen[0] + breite - innen[0], aussen[1] + hoehe - innen[1]]
        raise RuntimeError(f"the viewport is {innen}, not {breite} x {hoehe}")

    def _chromium(self, breite, hoehe, dichte, argumente):
        self.profil = tempfile.mkdtemp(prefix="kavento-chromium-")
        self.downloads = os.path.join(self.profil, "downloads")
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
        self.viewport(breite, hoehe)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def netz(self, da):
        """Takes the network away or gives it back. Chromium's own emulation, and its HTTP cache
        emptied, as it may answer a request from a socket it opened before; the other engines
        rely on the test server's refusing every request (Server.weg)."""
        if self.engine != "chromium":
            return
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": not da, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        if not da:
            self.driver.execute_cdp_cmd("Network.clearBrowserCache", {})

    def pdf(self):
        """The page printed as the print dialog would, as PDF bytes (not in WebKit: its driver
        has no print command)."""
        if self.engine == "chromium":
            return base64.b64decode(self.driver.execute_cdp_cmd(
                "Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})["data"])
        if self.engine == "firefox":
            return base64.b64decode(self.driver.befehl("pdf"))
        raise NotImplementedError("WebKit's driver has no print command")

    def beenden(self):
        self.driver.quit()
        if self.engine == "webkit":
            self.dienst.stop()
        if self.bildschirm_x:
            self.bildschirm_x.beenden()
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

    def tippen(self, x, y):
        """A finger's tap at (x, y) of the viewport: touch events where the engine's driver has
        them (Chromium's DevTools, BiDi's touch actions), elsewhere a touch pointer's W3C
        actions."""
        if self.engine == "chromium":
            punkt = [{"x": x, "y": y}]
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": punkt})
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        elif self.engine == "firefox":
            self.driver.befehl("tippenBei", x=x, y=y)
        else:
            aktionen = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
            aktionen.pointer_action.move_to_location(round(x), round(y)).pointer_down().pointer_up()
            aktionen.perform()

    def tasten(self, *tasten):
        """Presses keys (selenium's Keys, or a character) one after the other, as trusted key
        events."""
        if self.engine == "firefox":
            self.driver.befehl("tasten", namen=[_TASTEN.get(t, t) for t in tasten])
        else:
            ActionChains(self.driver).send_keys(*tasten).perform()

    def mitte(self, selektor):
        """The centre of the element `selektor` in the viewport's CSS pixels."""
        return self.js("""const r = document.querySelector(arguments[0]).getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];""", selektor)

    def ziehen(self, selektor, dx, dy):
        """A mouse drag from the centre of the element `selektor` by (dx, dy) CSS pixels."""
        if self.engine == "firefox":
            x, y = self.mitte(selektor)
            self.driver.befehl("ziehen", x=x, y=y, dx=dx, dy=dy)
        else:
            ActionChains(self.driver).click_and_hold(self.css(selektor)).move_by_offset(dx, dy).release().perform()

    def wischen(self, selektor, dx, dy, schritte=6):
        """One finger from the centre of the element `selektor` by (dx, dy) CSS pixels in
        `schritte` moves: touch events where the engine's driver has them (Chromium's DevTools,
        BiDi's touch actions), elsewhere a touch pointer's W3C actions."""
        x, y = self.mitte(selektor)
        if self.engine == "chromium":
            senden = lambda art, punkte: self.driver.execute_cdp_cmd(
                "Input.dispatchTouchEvent", {"type": art, "touchPoints": punkte})
            senden("touchStart", [{"x": x, "y": y}])
            for i in range(1, schritte + 1):
                senden("touchMove", [{"x": x + dx * i / schritte, "y": y + dy * i / schritte}])
            senden("touchEnd", [])
        elif self.engine == "firefox":
            self.driver.befehl("wischen", x=x, y=y, dx=dx, dy=dy, schritte=schritte)
        else:
            aktionen = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
            aktionen.pointer_action.move_to_location(round(x), round(y)).pointer_down()
            for i in range(1, schritte + 1):
                aktionen.pointer_action.move_to_location(round(x + dx * i / schritte), round(y + dy * i / schritte))
            aktionen.pointer_action.pointer_up()
            aktionen.perform()

    def tippen_auf(self, selektor):
        """A finger's tap on the centre of the element `selektor`."""
        self.tippen(*self.mitte(selektor))

    def gemalt(self):
        """Waits until the browser has painted what is laid out now (the second frame from here)."""
        self.driver.execute_async_script("""const fertig = arguments[arguments.length - 1];
            requestAnimationFrame(() => requestAnimationFrame(() => fertig()));""")

    # The most a colour channel of a screenshot differs from the same page painted again: WebKit
    # blends a scaled picture one or two levels differently from one paint to the next.
    TOLERANZ = {"chromium": 0, "webkit": 2, "firefox": 0}

    def bildschirm(self, modus="RGB"):
        """The viewport as the pupil sees it, as a picture."""
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert(modus)

    def ruhiges_bild(self, versuche=10):
        """The viewport once two pictures taken a painted frame apart agree: on a busy machine the
        compositor may hand over a frame whose tiles are not all rastered at their final quality
        yet. Gives the last picture if the page never comes to rest."""
        bild = self.bildschirm()
        for _ in range(versuche):
            self.gemalt()
            naechstes = self.bildschirm()
            if naechstes.tobytes() == bild.tobytes():
                return naechstes
            bild = naechstes
        return bild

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
