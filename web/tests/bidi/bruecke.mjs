// SPDX-License-Identifier: GPL-3.0-or-later
// Firefox for the browser tests, driven over WebDriver BiDi by puppeteer-core (Firefox needs no
// geckodriver for it). Reads one JSON command a line on stdin and answers each with one JSON
// line on stdout: {"ok": value} or {"fehler": message}. Input is trusted: mouse and keys go
// through BiDi's input actions, as a pupil's would.
//     node bruecke.mjs PROFILE_DIR WIDTH HEIGHT
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

const [profil, breite, hoehe] = process.argv.slice(2);
const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profil,
    extraPrefsFirefox: {
        'intl.accept_languages': 'de-DE',
        'intl.locale.requested': 'de-DE',
        // Downloads go into the profile's folder, unasked.
        'browser.download.dir': `${profil}/downloads`,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
    },
});
const seite = (await browser.pages())[0];
await seite.setViewport({ width: Number(breite), height: Number(hoehe) });
// Where scripts run and elements are found: the page, or the frame the test switched into.
let ziel = seite;
const protokoll = [];
seite.on('console', (m) => protokoll.push({ level: m.type(), message: m.text() }));
seite.on('pageerror', (e) => protokoll.push({ level: 'error', message: String(e) }));

// A function body as the WebDriver's execute script takes it, with its arguments.
const aufruf = (skript, args) => `(function () { ${skript}\n}).apply(null, ${JSON.stringify(args)})`;

// One finger put down at the first point, moved through the others and lifted: BiDi's touch
// actions. Not puppeteer's touchscreen: it gives each touch an altitudeAngle of pi/2, which
// Firefox ESR 153 refuses (NS_ERROR_ILLEGAL_VALUE in synthesizeTouchAtPoint). (The browsing
// context is puppeteer's own object; the version is fixed by the lock file.)
const finger = ([[x, y], ...weiter]) => seite.mainFrame().browsingContext.performActions([{
    type: 'pointer',
    id: 'finger',
    parameters: { pointerType: 'touch' },
    actions: [
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y) },
        { type: 'pointerDown', button: 0 },
        ...weiter.map(([px, py]) => ({ type: 'pointerMove', x: Math.round(px), y: Math.round(py) })),
        { type: 'pointerUp', button: 0 },
    ],
}]);

const befehle = {
    async get({ adresse }) {
        ziel = seite;
        await seite.goto(adresse, { waitUntil: 'load' });
    },
    // Into the frame of the element `selektor` (in the current frame), or back to the page.
    async frame({ selektor }) {
        const element = await ziel.$(selektor);
        if (!element) {
            throw new Error(`no frame ${selektor}`);
        }
        const inhalt = await element.contentFrame();
        await element.dispose();
        if (!inhalt) {
            throw new Error(`${selektor} is no frame`);
        }
        ziel = inhalt;
    },
    seite() {
        ziel = seite;
    },
    js: ({ skript, args }) => ziel.evaluate(aufruf(skript, args)),
    jsAsync: ({ skript, args }) => ziel.evaluate(
        `new Promise((fertig) => { (function () { ${skript}\n}).apply(null, [...${JSON.stringify(args)}, fertig]); })`),
    async klick({ selektor }) {
        await ziel.click(selektor);
    },
    async tippen({ selektor, text }) {
        await ziel.type(selektor, text);
    },
    // Firefox's print over BiDi takes no paper from the stylesheet's @page: the paper is given
    // as the stylesheet asks for it (landscape; A4, as the print dialog's default here).
    async pdf() {
        const daten = await seite.pdf({ format: 'A4', landscape: true, printBackground: true });
        return Buffer.from(daten).toString('base64');
    },
    tippenBei: ({ x, y }) => finger([[x, y]]),
    // One finger from (x, y) by (dx, dy) in `schritte` moves, then lifted.
    wischen: ({ x, y, dx, dy, schritte }) => finger(
        Array.from({ length: schritte + 1 }, (_, i) => [x + (dx * i) / schritte, y + (dy * i) / schritte])),
    // The mouse pressed at (x, y), moved by (dx, dy) and released there.
    async ziehen({ x, y, dx, dy }) {
        await seite.mouse.move(x, y);
        await seite.mouse.down();
        await seite.mouse.move(x + dx, y + dy, { steps: 6 });
        await seite.mouse.up();
    },
    async tasten({ namen }) {
        for (const n of namen) {
            await seite.keyboard.press(n);
        }
    },
    bildschirm: () => seite.screenshot({ encoding: 'base64' }),
    async viewport({ breite, hoehe, dichte }) {
        await seite.setViewport({ width: breite, height: hoehe, deviceScaleFactor: dichte });
    },
    adresse: () => ziel.url(),
    quelle: () => ziel.content(),
    protokoll: () => protokoll.splice(0),
};

const zeilen = createInterface({ input: process.stdin });
process.stdout.write(`${JSON.stringify({ ok: 'bereit' })}\n`);
for await (const zeile of zeilen) {
    const befehl = JSON.parse(zeile);
    if (befehl.name === 'ende') {
        break;
    }
    try {
        const wert = await befehle[befehl.name](befehl);
        process.stdout.write(`${JSON.stringify({ ok: wert ?? null })}\n`);
    } catch (e) {
        process.stdout.write(`${JSON.stringify({ fehler: String(e?.message ?? e) })}\n`);
    }
}
await browser.close();
