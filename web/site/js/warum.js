// SPDX-License-Identifier: GPL-3.0-or-later
// "Warum falsch?" in a window: the entry of its Hilfe menu (and F1), offered while the window
// stands after a wrong answer for which the cores have an explanation. Shown, it marks the lines
// in colour over the unchanged pictures and puts the sentence over the bottom panel, where
// screen readers announce it with the place; the next step, answer or "Weiter" takes it away.
// Marks, sentence and place come from the cores (the desktop's own witnesses), never from here.

import { setzeBox } from './controls.js';

const SVG = 'http://www.w3.org/2000/svg';

// The program's witnesses, gzip-compressed on the site, handed to the cores once.
export async function hinweiseLaden(sitzung, programm) {
    const antwort = await fetch(`../warum/Kavento${programm}.warum.gz`);
    if (!antwort.ok) {
        throw new Error(`warum/Kavento${programm}.warum.gz: ${antwort.status}`);
    }
    const text = await new Response(antwort.body.pipeThrough(new DecompressionStream('gzip'))).text();
    sitzung.ladeHinweise(text);
}

export class WarumFalsch {
    // fenster: the window; holen(): the cores' explanation as JSON (or "null"); ziel(marke): the
    // element that shows a mark's picture.
    constructor(fenster, holen, ziel) {
        this.fenster = fenster;
        this.holen = holen;
        this.ziel = ziel;
        this.eintrag = fenster.menueleiste.element.querySelector('[data-name="menWarumFalsch"]');
        this.erklaerung = null;
        this.marken = [];
        this.satz = document.createElement('div');
        this.satz.className = 'warum-satz';
        this.satz.setAttribute('role', 'alert');
        this.satz.hidden = true;
        const [breite, hoehe] = fenster.daten.client;
        setzeBox(this.satz, [0, hoehe - 25, breite, 25]);
        fenster.client.append(this.satz);
        this.zurueckziehen();
    }

    // After an answer: offered if the cores explain it.
    anbieten() {
        this.zurueckziehen();
        if (this.eintrag) {
            this.erklaerung = JSON.parse(this.holen());
            this.eintrag.disabled = this.erklaerung === null;
        }
    }

    zurueckziehen() {
        this.erklaerung = null;
        if (this.eintrag) {
            this.eintrag.disabled = true;
        }
        for (const m of this.marken) {
            m.remove();
        }
        this.marken = [];
        this.satz.hidden = true;
        this.satz.textContent = '';
        delete this.fenster.element.dataset.warum;
    }

    zeigen() {
        const e = this.erklaerung;
        if (!e || this.marken.length > 0) {
            return;
        }
        const proBild = new Map();
        for (const m of e.marken) {
            const el = this.ziel(m);
            if (el) {
                proBild.set(el, [...(proBild.get(el) ?? []), m]);
            }
        }
        for (const [el, marken] of proBild) {
            const svg = document.createElementNS(SVG, 'svg');
            svg.setAttribute('class', 'warum-marken');
            svg.setAttribute('aria-hidden', 'true');
            const b = el.offsetWidth;
            const h = el.offsetHeight;
            svg.setAttribute('width', String(b));
            svg.setAttribute('height', String(h));
            svg.setAttribute('viewBox', `0 0 ${b} ${h}`);
            for (const m of marken) {
                const linie = document.createElementNS(SVG, 'line');
                // Line coordinates name pixel centres.
                linie.setAttribute('x1', String(m.x1 + 0.5));
                linie.setAttribute('y1', String(m.y1 + 0.5));
                linie.setAttribute('x2', String(m.x2 + 0.5));
                linie.setAttribute('y2', String(m.y2 + 0.5));
                svg.append(linie);
            }
            el.append(svg);
            this.marken.push(svg);
        }
        this.satz.textContent = e.satz;
        this.satz.setAttribute('aria-label', e.ansage);
        this.satz.hidden = false;
        this.fenster.element.dataset.warum = String(e.marken.length);
    }
}
