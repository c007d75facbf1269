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

import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const MARKE = '<!-- launcher -->';

const escapeText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttribut = (text) => escapeText(text).replace(/"/g, '&quot;');
const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);

// As much of the DOM as the launcher's modules use while building.
class Text {
    constructor(text) {
        this.text = String(text);
    }

    html() {
        return escapeText(this.text);
    }
}

const LEER = new Set(['img', 'br', 'input']);
// Properties the modules set that the page carries as attributes.
const ATTRIBUTE = { type: 'type', alt: 'alt', src: 'src', srcset: 'srcset', sizes: 'sizes', fetchPriority: 'fetchpriority', draggable: 'draggable' };

class Element {
    constructor(tag) {
        this.tag = tag;
        this.kinder = [];
        this.attribute = new Map();
        this.klassen = [];
        this.stile = new Map();
        this.dataset = new Proxy({}, {
            set: (_, name, wert) => { this.attribute.set(`data-${kebab(name)}`, String(wert)); return true; },
            get: (_, name) => this.attribute.get(`data-${kebab(name)}`),
        });
        this.style = new Proxy({}, {
            set: (_, name, wert) => { this.stile.set(kebab(name), String(wert)); return true; },
            get: (_, name) => (name === 'setProperty' ? (n, w) => this.stile.set(n, String(w)) : this.stile.get(kebab(name))),
        });
        this.classList = {
            add: (...namen) => namen.forEach((n) => this.klassen.includes(n) || this.klassen.push(n)),
            remove: (...namen) => { this.klassen = this.klassen.filter((k) => !namen.includes(k)); },
            toggle: (n, an = !this.klassen.includes(n)) => (an ? this.classList.add(n) : this.classList.remove(n), an),
            contains: (n) => this.klassen.includes(n),
        };
        for (const [eigenschaft, attribut] of Object.entries(ATTRIBUTE)) {
            Object.defineProperty(this, eigenschaft, {
                get: () => this.attribute.get(attribut),
                set: (wert) => this.attribute.set(attribut, String(wert)),
            });
        }
        this.schalter('hidden');
        // `'disabled' in el` tells the modules which controls can be disabled.
        if (tag === 'button') {
            this.schalter('disabled');
        }
    }

    schalter(name) {
        Object.defineProperty(this, name, {
            get: () => this.attribute.has(name),
            set: (an) => (an ? this.attribute.set(name, '') : this.attribute.delete(name)),
        });
    }

    get className() {
        return this.klassen.join(' ');
    }

    set className(wert) {
        this.klassen = String(wert).split(/\s+/).filter(Boolean);
    }

    get firstChild() {
        return this.kinder[0] ?? null;
    }

    set textContent(text) {
        this.kinder = [new Text(text)];
    }

    setAttribute(name, wert) {
        this.attribute.set(name, String(wert));
    }

    getAttribute(name) {
        return this.attribute.get(name) ?? null;
    }

    append(...knoten) {
        this.kinder.push(...knoten.map((k) => (typeof k === 'string' ? new Text(k) : k)));
    }

    addEventListener() {}

    querySelector() {
        return null;
    }

    // The element as HTML; its inline style becomes a rule of `stil` under a class of its own.
    html(stil) {
        const klassen = [...this.klassen];
        if (this.stile.size > 0) {
            const klasse = `vorab${stil.length}`;
            klassen.push(klasse);
            // Important, as an inline style outranks the style sheet's rules.
            const deklarationen = [...this.stile].map(([n, w]) => `${n}: ${w} !important;`).join(' ');
            stil.push(`.${klasse} { ${deklarationen} }`);
        }
        const attribute = [...(klassen.length > 0 ? [['class', klassen.join(' ')]] : []), ...this.attribute]
            .map(([n, w]) => (w === '' ? ` ${n}` : ` ${n}="${escapeAttribut(w)}"`)).join('');
        if (LEER.has(this.tag)) {
            return `<${this.tag}${attribute}>`;
        }
        return `<${this.tag}${attribute}>${this.kinder.map((k) => k.html(stil)).join('')}</${this.tag}>`;
    }
}

globalThis.document = {
    createElement: (tag) => new Element(tag),
    createTextNode: (text) => new Text(text),
    addEventListener() {},
};

const [datenPfad, vorlagePfad, seitePfad, stilPfad] = process.argv.slice(2);
const daten = JSON.parse(readFileSync(datenPfad, 'utf8'));
const { Launcher } = await import('./site/js/launcher.js');
const { Bilder } = await import('./site/js/bilder.js');
const buehnenElement = new Element('div');
const launcher = new Launcher({
    daten,
    buehnenElement,
    bilder: new Bilder({ beobachter: new Set() }, () => {}),
    oeffne() {},
});
const stil = [];
const html = launcher.element.html(stil);
const vorlage = readFileSync(vorlagePfad, 'utf8');
if (!vorlage.includes(MARKE)) {
    throw new Error(`${vorlagePfad}: ${MARKE} fehlt`);
}
writeFileSync(seitePfad, vorlage.replace(MARKE, html));
writeFileSync(stilPfad, `/* The launcher as the page shows it before its modules have loaded (${basename(datenPfad)}). */\n${stil.join('\n')}\n`);
