// SPDX-License-Identifier: GPL-3.0-or-later
// Writes each program's launcher into its page, built at build time by the launcher's own
// modules, so that the page paints it before any module has loaded. The modules, once loaded,
// build the same launcher and put it in place of this one (launcher.js).
//
//   node site-launcher.mjs DATEN VORLAGE SEITE STIL
//
// DATEN is the launcher's data (daten/kaventoN-launcher.json), VORLAGE the program's page with
// the marker, SEITE the page written, STIL the style sheet with what the modules set as inline
// style: the pages' Content-Security-Policy allows no style attribute.
//
// The modules build in jsdom (Debian's node-jsdom, found through NODE_PATH), inside the page's
// own stage.

import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename } from 'node:path';

const { JSDOM } = createRequire(import.meta.url)('jsdom');

const MARKE = '<!-- launcher -->';

const escapeText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttribut = (text) => escapeText(text).replace(/"/g, '&quot;');
const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
// Elements without an end tag.
const LEER = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'source', 'track', 'wbr']);

const [datenPfad, vorlagePfad, seitePfad, stilPfad] = process.argv.slice(2);
const vorlage = readFileSync(vorlagePfad, 'utf8');
if (!vorlage.includes(MARKE)) {
    throw new Error(`${vorlagePfad}: ${MARKE} fehlt`);
}
const { window } = new JSDOM(vorlage);

// Inline styles as the modules wrote them. jsdom's style object rewrites what it is given (a
// colour becomes rgb(), and it garbles a font shorthand with a family list), while the style
// sheet must carry the declarations a browser reads from the modules.
const geschrieben = new WeakMap();
const stileVon = (deklaration) => {
    if (!geschrieben.has(deklaration)) {
        geschrieben.set(deklaration, new Map());
    }
    return geschrieben.get(deklaration);
};
let innen = 0; // a setter writing through others: only the outermost write is the module's
const merke = (deklaration, name, wert, schreibe) => {
    if (innen === 0) {
        stileVon(deklaration).set(name, String(wert));
    }
    innen += 1;
    try {
        return schreibe();
    } finally {
        innen -= 1;
    }
};
const stilPrototyp = window.CSSStyleDeclaration.prototype;
for (const [name, eigenschaft] of Object.entries(Object.getOwnPropertyDescriptors(stilPrototyp))) {
    if (eigenschaft.set && name !== 'cssText') {
        Object.defineProperty(stilPrototyp, name, {
            ...eigenschaft,
            set(wert) { merke(this, kebab(name), wert, () => eigenschaft.set.call(this, wert)); },
        });
    }
}
const setProperty = stilPrototyp.setProperty;
stilPrototyp.setProperty = function (name, wert, ...rest) {
    return merke(this, name, wert, () => setProperty.call(this, name, wert, ...rest));
};

// jsdom 20 predates `fetchPriority`, which a browser reflects as the fetchpriority attribute.
if (!('fetchPriority' in window.HTMLImageElement.prototype)) {
    Object.defineProperty(window.HTMLImageElement.prototype, 'fetchPriority', {
        get() { return this.getAttribute('fetchpriority') ?? 'auto'; },
        set(wert) { this.setAttribute('fetchpriority', String(wert)); },
        configurable: true,
    });
}

globalThis.document = window.document;

// An element as HTML: its class first, then its attributes in the order they were set; its inline
// style becomes a rule of `stil` under a class of its own.
const html = (knoten, stil) => {
    if (knoten.nodeType === window.Node.TEXT_NODE) {
        return escapeText(knoten.data);
    }
    if (knoten.nodeType !== window.Node.ELEMENT_NODE) {
        return '';
    }
    const klassen = [...knoten.classList];
    const stile = stileVon(knoten.style);
    if (stile.size > 0) {
        const klasse = `vorab${stil.length}`;
        klassen.push(klasse);
        // Important, as an inline style outranks the style sheet's rules.
        const deklarationen = [...stile].map(([n, w]) => `${n}: ${w} !important;`).join(' ');
        stil.push(`.${klasse} { ${deklarationen} }`);
    }
    const attribute = [
        ...(klassen.length > 0 ? [['class', klassen.join(' ')]] : []),
        ...[...knoten.attributes].filter((a) => a.name !== 'class' && a.name !== 'style').map((a) => [a.name, a.value]),
    ].map(([n, w]) => (w === '' ? ` ${n}` : ` ${n}="${escapeAttribut(w)}"`)).join('');
    const tag = knoten.localName;
    if (LEER.has(tag)) {
        return `<${tag}${attribute}>`;
    }
    return `<${tag}${attribute}>${[...knoten.childNodes].map((k) => html(k, stil)).join('')}</${tag}>`;
};

const daten = JSON.parse(readFileSync(datenPfad, 'utf8'));
const { Launcher } = await import('./site/js/launcher.js');
const { Bilder } = await import('./site/js/bilder.js');
const launcher = new Launcher({
    daten,
    buehnenElement: window.document.getElementById('buehne'),
    bilder: new Bilder({ beobachter: new Set() }, daten.buehne, () => {}),
    oeffne() {},
});
const stil = [];
const launcherHtml = html(launcher.element, stil);
writeFileSync(seitePfad, vorlage.replace(MARKE, launcherHtml));
// The stage's size for the style sheet and the head's script (skala.js), from the same data.
const [clientBreite, clientHoehe] = daten.buehne.client;
const buehne = `:root { --client-breite: ${clientBreite}px; --client-hoehe: ${clientHoehe}px; }`;
writeFileSync(stilPfad, `/* The launcher as the page shows it before its modules have loaded (${basename(datenPfad)}). */\n${buehne}\n${stil.join('\n')}\n`);
