# SPDX-License-Identifier: GPL-3.0-or-later
"""The site on the web servers schools run: Debian's nginx and Apache, configured with the
README's own lines (read out of the README), started as the test user on free 127.0.0.1 ports,
over http and https (a certificate made here, trusted by the test's browser alone), at the
server's root and in a deeper folder. Every file's type and security header; a pupil's path; the
site without a network and a new version; a server that sends the cores with a generic type; a
page that cannot start.

    python3 test_server.py --site DIR --trace PATH --work DIR [unittest arguments, e.g. -k Nginx]
"""

import argparse
import base64
import hashlib
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

import test_browser as tb
from kavento_browser import Browser, Nativ

HIER = os.path.dirname(os.path.abspath(__file__))
README = os.path.join(HIER, "..", "..", "README.md")
ARBEIT = None  # the build folder's place for the servers' files
TIEF = "schule/geometrie/kavento/"

# What a browser must get for each kind of file the site has.
TYPEN = {
    "html": "text/html", "css": "text/css", "js": ("text/javascript", "application/javascript"),
    "json": "application/json", "png": "image/png", "jpg": "image/jpeg", "wasm": "application/wasm",
    "webmanifest": "application/manifest+json",
    # The "Warum falsch?" witnesses, which the page unpacks itself: any type but text or HTML.
    "gz": ("application/gzip", "application/x-gzip", "application/octet-stream"),
    # The bodies of "Körper ansehen", in their text form.
    "txt": "text/plain",
}

# What the README once told nginx users: a types block, which replaces the whole table.
TYPENTABELLE_ERSETZT = """location /kavento/ {
    add_header Content-Security-Policy "%s" always;
    types { application/wasm wasm; application/manifest+json webmanifest; }
}"""


def readme_zeilen():
    """The README's lines for nginx and Apache, from its section on the school's web server."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    abschnitt = text[text.index("So kommt die Webseite auf den Webserver der Schule"):]
    abschnitt = abschnitt[:abschnitt.index("**Auf den Geräten")]
    bloecke = {}
    for sprache, inhalt in re.findall(r"```(\w+)\n(.*?)```", abschnitt, re.S):
        bloecke[sprache] = "\n".join(z.strip() for z in inhalt.splitlines())
    return bloecke["nginx"], bloecke["apache"]


def seiten_csp():
    with open(os.path.join(tb.SITE, "index.html"), encoding="utf-8") as f:
        return re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', f.read()).group(1)


def freie_ports(n):
    socks = [socket.socket() for _ in range(n)]
    for s in socks:
        s.bind(("127.0.0.1", 0))
    ports = [s.getsockname()[1] for s in socks]
    for s in socks:
        s.close()
    return ports


class Zertifikat:
    """A self-signed certificate for 127.0.0.1, made now; `spki` is what chromium is told to trust."""

    def __init__(self, ordner):
        self.crt = os.path.join(ordner, "server.crt")
        self.key = os.path.join(ordner, "server.key")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", self.key, "-out", self.crt], check=True, capture_output=True)
        pub = subprocess.run(["openssl", "x509", "-in", self.crt, "-pubkey", "-noout"], check=True,
                             capture_output=True).stdout
        der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=pub, check=True,
                             capture_output=True).stdout
        self.spki = base64.b64encode(hashlib.sha256(der).digest()).decode()
        self.kontext = ssl.create_default_context(cafile=self.crt)


class WebServer:
    """A real web server on two free ports (http and https), its files in a folder of its own.
    The site is at `mount` under the document root: a link to `site` (or a copy, where the
    server reads a file in it), which `wechseln` points at another version."""

    programm = None

    def __init__(self, site, zertifikat, mount="", kopie=False):
        self.ordner = tempfile.mkdtemp(prefix=f"{self.name}-", dir=ARBEIT)
        self.wurzel = os.path.join(self.ordner, "www")
        self.mount = mount
        self.zertifikat = zertifikat
        self.ziel = os.path.join(self.wurzel, mount.rstrip("/")) if mount else self.wurzel
        os.makedirs(os.path.dirname(self.ziel), exist_ok=True)
        if kopie:
            shutil.copytree(site, self.ziel)
        else:
            os.symlink(site, self.ziel)
        # Run as root (as in CI), the servers' workers are "nobody", which must read the files.
        for ordner, _, _ in os.walk(self.ordner):
            os.chmod(ordner, 0o755)
        self.prozess = None

    def wechseln(self, site):
        neu = self.ziel + ".neu"
        os.symlink(site, neu)
        os.replace(neu, self.ziel)

    def adresse(self, https=False):
        return f"{'https' if https else 'http'}://127.0.0.1:{self.https_port if https else self.http_port}/{self.mount}"

    def starten(self, konfiguration):
        """Writes the configuration (a function of the two ports) and starts the server; waits
        until it holds both ports, on new ports should another process have taken one."""
        for _ in range(3):
            self.http_port, self.https_port = freie_ports(2)
            datei = os.path.join(self.ordner, "server.conf")
            with open(datei, "w", encoding="utf-8") as f:
                f.write(konfiguration())
            # The server writes its pid file once it holds its ports; only then are the ports its own.
            pid = os.path.join(self.ordner, f"{self.name}.pid")
            if os.path.exists(pid):
                os.remove(pid)
            self.log = open(os.path.join(self.ordner, "ausgabe.log"), "w")
            self.prozess = subprocess.Popen(self.befehl(datei), stdout=self.log, stderr=subprocess.STDOUT)
            ende = time.monotonic() + 30
            while time.monotonic() < ende and self.prozess.poll() is None:
                if os.path.exists(pid) and all(self.erreichbar(p) for p in (self.http_port, self.https_port)):
                    return
                time.sleep(0.05)
            self.stop()
        raise AssertionError(f"{self.name} startet nicht: {self.protokoll()}")

    @staticmethod
    def erreichbar(port):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return True
        except OSError:
            return False

    def protokoll(self):
        text = []
        for name in ("ausgabe.log", "error.log"):
            pfad = os.path.join(self.ordner, name)
            if os.path.exists(pfad):
                with open(pfad, errors="replace") as f:
                    text.append(f.read()[-3000:])
        return "\n".join(text)

    def stop(self):
        if self.prozess and self.prozess.poll() is None:
            self.prozess.terminate()
            self.prozess.wait(30)
        self.prozess = None
        if getattr(self, "log", None):
            self.log.close()
            self.log = None

    def entfernen(self):
        self.stop()
        shutil.rmtree(self.ordner, ignore_errors=True)

    @staticmethod
    def benutzer():
        """The user the workers run as: the test's own, or "nobody" where the test runs as root."""
        return ("nobody", "nogroup") if os.getuid() == 0 else (None, None)


class Nginx(WebServer):
    name = "nginx"

    def __init__(self, site, zertifikat, mount="", zeilen=None):
        super().__init__(site, zertifikat, mount)
        zeilen = zeilen if zeilen is not None else readme_zeilen()[0]
        # The README's location is /kavento/; here it is where the site is.
        zeilen = zeilen.replace("location /kavento/", f"location /{mount}", 1)
        benutzer, gruppe = self.benutzer()
        o = self.ordner

        def konfiguration():
            return f"""
{f'user {benutzer} {gruppe};' if benutzer else ''}
worker_processes 1;
daemon off;
pid {o}/nginx.pid;
error_log {o}/error.log;
events {{ worker_connections 256; }}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path {o}/body; proxy_temp_path {o}/proxy; fastcgi_temp_path {o}/fastcgi;
    uwsgi_temp_path {o}/uwsgi; scgi_temp_path {o}/scgi;
    server {{
        listen 127.0.0.1:{self.http_port};
        listen 127.0.0.1:{self.https_port} ssl;
        ssl_certificate {zertifikat.crt};
        ssl_certificate_key {zertifikat.key};
        root {self.wurzel};
{zeilen}
    }}
}}
"""
        self.starten(konfiguration)

    def befehl(self, datei):
        return ["/usr/sbin/nginx", "-p", self.ordner, "-c", datei]


class Apache(WebServer):
    """Apache with Debian's modules; the README's line in the configuration (`htaccess=False`) or
    in a .htaccess in the site's folder, there with `AllowOverride` as given."""

    name = "apache"
    MODULE = ["mpm_event", "authz_core", "mime", "dir", "headers", "ssl", "socache_shmcb"]

    def __init__(self, site, zertifikat, mount="", htaccess=False, override="FileInfo", zeilen=None,
                 module=MODULE):
        super().__init__(site, zertifikat, mount, kopie=htaccess)
        zeilen = zeilen if zeilen is not None else readme_zeilen()[1]
        if htaccess:
            with open(os.path.join(self.ziel, ".htaccess"), "w", encoding="utf-8") as f:
                f.write(zeilen + "\n")
            im_ordner = f"AllowOverride {override}"
        else:
            im_ordner = f"AllowOverride None\n    {zeilen}"
        benutzer, gruppe = self.benutzer()
        o = self.ordner
        module = "\n".join(f"LoadModule {m}_module /usr/lib/apache2/modules/mod_{m}.so" for m in module)

        def konfiguration():
            return f"""
{module}
ServerRoot {o}
ServerName 127.0.0.1
PidFile {o}/apache.pid
ErrorLog {o}/error.log
Mutex file:{o}
{f'User {benutzer}' if benutzer else ''}
{f'Group {gruppe}' if gruppe else ''}
Listen 127.0.0.1:{self.http_port}
Listen 127.0.0.1:{self.https_port}
TypesConfig /etc/mime.types
DirectoryIndex index.html
DocumentRoot {self.wurzel}
<Directory />
    Options FollowSymLinks
    AllowOverride None
    Require all granted
</Directory>
<Directory {self.ziel}>
    {im_ordner}
</Directory>
<VirtualHost 127.0.0.1:{self.https_port}>
    SSLEngine on
    SSLCertificateFile {zertifikat.crt}
    SSLCertificateKeyFile {zertifikat.key}
</VirtualHost>
"""
        self.starten(konfiguration)

    def befehl(self, datei):
        return ["/usr/sbin/apache2", "-f", datei, "-DFOREGROUND"]


def antwort(server, pfad, https):
    """Status, content type and security header of one file, as the server sends it."""
    anfrage = urllib.request.Request(server.adresse(https) + pfad)
    try:
        with urllib.request.urlopen(anfrage, context=server.zertifikat.kontext if https else None) as a:
            return a.status, a.headers.get_content_type(), a.headers.get("Content-Security-Policy")
    except urllib.error.HTTPError as fehler:
        return fehler.code, fehler.headers.get_content_type(), fehler.headers.get("Content-Security-Policy")


def stichprobe():
    """One file of each kind the site has, and the pages' folders by their own address."""
    dateien = {}
    for ordner, _, namen in os.walk(tb.SITE):
        for name in sorted(namen):
            endung = name.rsplit(".", 1)[-1]
            rel = os.path.relpath(os.path.join(ordner, name), tb.SITE)
            dateien.setdefault(endung, rel)
    return dateien


def falsch_ausgeliefert(server, https):
    """What the server sends wrongly: each kind of file with its type and security header."""
    csp = seiten_csp()
    fehler = []
    dateien = stichprobe()
    unbekannt = set(dateien) - set(TYPEN)
    assert not unbekannt, f"die Seite hat Dateien, deren Typ der Test nicht kennt: {unbekannt}"
    for endung, pfad in [*dateien.items(), ("html", ""), ("html", "kavento3/")]:
        status, typ, kopf = antwort(server, pfad, https)
        erwartet = TYPEN[endung] if isinstance(TYPEN[endung], tuple) else (TYPEN[endung],)
        if status != 200 or typ not in erwartet:
            fehler.append(f"/{pfad}: {status} {typ}")
        if kopf != csp:
            fehler.append(f"/{pfad}: Content-Security-Policy {kopf!r}")
    return fehler


class ServerFall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.zertifikat = Zertifikat(tempfile.mkdtemp(prefix="zertifikat-", dir=ARBEIT))
        cls.server = []

    @classmethod
    def tearDownClass(cls):
        for s in cls.server:
            s.entfernen()
        shutil.rmtree(os.path.dirname(cls.zertifikat.crt), ignore_errors=True)

    @classmethod
    def starte(cls, art, *args, **kwargs):
        s = art(*args, zertifikat=cls.zertifikat, **kwargs)
        cls.server.append(s)
        return s

    @classmethod
    def browser(cls):
        return Browser(1024, 768, 1, argumente=[f"--ignore-certificate-errors-spki-list={cls.zertifikat.spki}"])


class Typen(ServerFall):
    """Every kind of file with its type and the security header, through the README's lines, at
    the root and deeper, over http and https; and the lines that break a server do show."""

    def test_readme_zeilen_auf_jedem_server(self):
        self.assertIn(seiten_csp(), readme_zeilen()[0])
        self.assertIn(seiten_csp(), readme_zeilen()[1])
        faelle = [
            ("nginx", lambda m: self.starte(Nginx, tb.SITE, mount=m)),
            ("Apache, Konfiguration", lambda m: self.starte(Apache, tb.SITE, mount=m)),
            ("Apache, .htaccess", lambda m: self.starte(Apache, tb.SITE, mount=m, htaccess=True)),
        ]
        for name, starten in faelle:
            for mount in ("", TIEF):
                server = starten(mount)
                for https in (False, True):
                    with self.subTest(server=name, ordner=f"/{mount}", https=https):
                        self.assertEqual(falsch_ausgeliefert(server, https), [], server.protokoll())
                server.entfernen()

    def test_eine_ersetzte_typentabelle_faellt_auf(self):
        server = self.starte(Nginx, tb.SITE, mount="kavento/", zeilen=TYPENTABELLE_ERSETZT % seiten_csp())
        fehler = falsch_ausgeliefert(server, False)
        for pfad in ("/index.html: 200 application/octet-stream", "/kavento3/: 200 application/octet-stream"):
            self.assertIn(pfad, fehler)

    def test_htaccess_ohne_headers_modul(self):
        # Debian's Apache without "a2enmod headers": the .htaccess breaks every page.
        server = self.starte(Apache, tb.SITE, mount="kavento/", htaccess=True,
                             module=[m for m in Apache.MODULE if m != "headers"])
        self.assertEqual(antwort(server, "index.html", False)[0], 500)

    def test_htaccess_ohne_override_gilt_nicht(self):
        # Debian's default for a folder: the .htaccess is not read, the header is missing.
        server = self.starte(Apache, tb.SITE, mount="kavento/", htaccess=True, override="None")
        self.assertEqual(antwort(server, "index.html", False)[2], None)
        self.assertIn("/index.html: Content-Security-Policy None", falsch_ausgeliefert(server, False))


class Weg(ServerFall):
    """A pupil's path (two windows, every step against the native core) through a real server,
    over http at the root and over https in a deeper folder."""

    art = None
    kwargs = {}
    FAELLE = [(1, "TfrmKV1Fr"), (4, "TfrmKV3GS")]

    def wege(self):
        pfad = tb.Pfad("test_pfade")
        pfad.b = self.browser()
        try:
            for mount, https in (("", False), (TIEF, True)):
                server = self.starte(self.art, tb.SITE, mount=mount, **self.kwargs)
                tb.SERVER = type("Adresse", (), {"adresse": server.adresse(https)})
                for programm, klasse in self.FAELLE:
                    with self.subTest(ordner=f"/{mount}", https=https, fenster=klasse):
                        pfad.pfad(programm, klasse)
        finally:
            pfad.b.beenden()


class NginxWeg(Weg):
    art = Nginx

    def test_weg(self):
        self.wege()


class ApacheWeg(Weg):
    art = Apache
    kwargs = {"htaccess": True}

    def test_weg(self):
        self.wege()


class Offline(ServerFall):
    """Over https from a real server: the service worker installs, the program starts and works
    with the server gone; a new version copied onto the server replaces the old whole."""

    art = None
    kwargs = {}

    def setUp(self):
        self.b = self.browser()
        self.ordner = tempfile.mkdtemp(prefix="fassungen-", dir=ARBEIT)
        os.chmod(self.ordner, 0o755)

    def tearDown(self):
        self.b.beenden()
        shutil.rmtree(self.ordner, ignore_errors=True)

    def ohne_netz(self, mount):
        server = self.starte(self.art, tb.SITE, mount=mount, **self.kwargs)
        adresse = f"{server.adresse(True)}kavento3/?seed={tb.SEED}&skala=1&schrittMs=0"
        self.b.oeffne(adresse)
        self.b.warte(lambda: self.b.js(tb.SW_BEREIT), "der Service Worker hat die Seite", tb.SW_WARTEN)
        server.stop()
        self.assertFalse(WebServer.erreichbar(server.https_port))
        self.b.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        self.b.oeffne(adresse)
        d = tb.daten(3)
        klasse = "TfrmKV2FL"
        tb.fenster_oeffnen(self.b, d, klasse)
        rollen = d["fenster"][klasse]["auswahl"]
        self.b.css(f'.fenster[data-klasse="{klasse}"] [data-name="{rollen["ok"]}"]').click()
        self.b.meldung()
        self.b.meldung_schliessen()

    def neue_fassung(self, mount):
        eins = os.path.join(self.ordner, "eins")
        zwei = os.path.join(self.ordner, "zwei")
        titel = "Kavento – zweite Fassung"
        tb.fassung(eins)
        tb.fassung(zwei, titel)
        server = self.starte(self.art, eins, mount=mount, **self.kwargs)
        adresse = f"{server.adresse(True)}kavento1/?seed={tb.SEED}&skala=1"
        self.b.oeffne(adresse)
        self.b.warte(lambda: self.b.js(tb.SW_BEREIT), "der Service Worker hat die Seite", tb.SW_WARTEN)
        self.assertNotEqual(self.b.js("return document.title"), titel)
        server.wechseln(zwei)
        self.b.driver.get(adresse)
        self.b.warte(lambda: self.b.js("return document.title") == titel, "die zweite Fassung", tb.SW_WARTEN)
        self.b.warte(lambda: self.b.js("return document.documentElement.dataset.bereit") == "1", "bereit")
        gelesen = self.b.driver.execute_async_script("""
            const fertig = arguments[arguments.length - 1];
            fetch('../sw.js').then((r) => r.text()).then(fertig);""")
        with open(os.path.join(zwei, "sw.js"), encoding="utf-8") as f:
            self.assertEqual(gelesen, f.read())


class NginxOffline(Offline):
    art = Nginx

    def test_ohne_netz(self):
        self.ohne_netz(TIEF)

    def test_neue_fassung(self):
        self.neue_fassung("")


class ApacheOffline(Offline):
    art = Apache

    def test_ohne_netz(self):
        self.ohne_netz("")

    def test_neue_fassung(self):
        self.neue_fassung(TIEF)


class Start(ServerFall):
    """A server that sends the cores with a generic type: the program starts all the same. One
    that does not send them: the page says in German that it cannot start."""

    def kern_zeilen(self, wasm):
        nginx = readme_zeilen()[0]
        return nginx.replace("location ~", f"location ~ \\.wasm$ {{ {wasm} }}\n    location ~", 1)

    def test_wasm_als_octet_stream(self):
        server = self.starte(Nginx, tb.SITE, mount=TIEF,
                             zeilen=self.kern_zeilen("types { } default_type application/octet-stream;"))
        self.assertEqual(antwort(server, "kern/kavento.wasm", True)[:2], (200, "application/octet-stream"))
        b = self.browser()
        try:
            b.oeffne(f"{server.adresse(True)}kavento3/?seed={tb.SEED}&skala=1")
            self.assertEqual(b.js("return document.documentElement.dataset.seed"), str(tb.SEED))
            tb.fenster_oeffnen(b, tb.daten(3), "TfrmKV2FL")
            # The loader took the way for a generic type: the whole file, then compiled.
            self.assertTrue(any("falling back to ArrayBuffer instantiation" in e["message"]
                                for e in b.driver.get_log("browser")))
        finally:
            b.beenden()

    def test_ohne_kern_sagt_die_seite_es(self):
        server = self.starte(Nginx, tb.SITE, mount=TIEF, zeilen=self.kern_zeilen("return 404;"))
        b = self.browser()
        try:
            b.driver.get(f"{server.adresse(True)}kavento3/")
            b.warte(lambda: b.js("return document.documentElement.dataset.bereit") == "fehler", "die Seite gibt auf")
            text = b.js("return document.querySelector('[role=alert]').textContent")
            self.assertTrue(text.startswith("Kavento kann nicht starten"), text)
            self.assertTrue(b.js("return document.querySelector('[role=alert]').offsetHeight > 0"))
            # Readable: its text on a ground of its own, far apart in lightness.
            schrift, grund = b.js("""const s = getComputedStyle(document.querySelector('[role=alert]'));
                return [s.color, s.backgroundColor].map((f) => f.match(/[\\d.]+/g).map(Number));""")
            hell = lambda f: 0.2126 * f[0] + 0.7152 * f[1] + 0.0722 * f[2]
            self.assertEqual(len(grund), 3, "the message has a ground of its own, not a transparent one")
            self.assertGreater(abs(hell(schrift) - hell(grund)), 128)
        finally:
            b.beenden()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--trace", required=True)
    parser.add_argument("--work", required=True)
    eigene, rest = parser.parse_known_args()
    tb.SITE = os.path.abspath(eigene.site)
    Nativ.programm_pfad = eigene.trace
    os.makedirs(eigene.work, exist_ok=True)
    ARBEIT = os.path.abspath(eigene.work)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
