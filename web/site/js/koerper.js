// SPDX-License-Identifier: GPL-3.0-or-later
// "Körper ansehen": a modal window that turns the solved body into each view of the task. The
// core turns and draws it (WebKoerper); the page keeps the clock and the input and shows the
// core's drawing one device pixel per pixel.

import { dialogRahmen, mittig } from './dialoge.js';

const STARTANSICHT = 'Startansicht';
// The arrows turn freely, as on the desktop.
const PFEILE = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// The bodies of one catalogue, fetched once per page.
const texte = new Map();
export function koerperText(programm, blatt) {
    const pfad = `../bilder/Kavento${programm}/Koerper/${blatt}.txt`;
    if (!texte.has(pfad)) {
        texte.set(pfad, fetch(pfad).then((r) => {
            if (!r.ok) {
                throw new Error(`${pfad}: ${r.status}`);
            }
            return r.text();
        }));
    }
    return texte.get(pfad);
}

// Its own module of the cores, loaded at the first opening.
let kern = null;
export function koerperKern() {
    kern ??= import('../kern/koerper.js').then((m) => m.default());
    return kern;
}

// Opens the window over the one on top; resolves when it is closed (Enter, Escape).
// wahl: { blatt, koerper, ansichten } — ansichten: the views' names, comma-separated, or ''.
export async function koerperAnsehen(app, wahl) {
    const [text, modul] = await Promise.all([koerperText(app.programm, wahl.blatt), koerperKern()]);
    const k = new modul.WebKoerper(text, wahl.koerper, wahl.ansichten ?? '');
    try {
        await new KoerperFenster(app, k).offen;
    } finally {
        k.delete();
    }
}

class KoerperFenster {
    constructor(app, k) {
        this.app = app;
        this.k = k;
        const { deckel, dialog, inhalt } = dialogRahmen(app.buehnenElement, k.titel(), 0, 0, 'koerper');
        this.deckel = deckel;
        this.dialog = dialog;
        dialog.dataset.name = 'TfrmKoerper';
        this.leinwand = document.createElement('canvas');
        this.leinwand.className = 'koerperzeichnung';
        this.leinwand.tabIndex = 0;
        this.leinwand.setAttribute('role', 'img');
        this.stand = document.createElement('p');
        this.stand.className = 'koerperstand';
        this.stand.dataset.name = 'lblAnsicht';
        this.stand.setAttribute('aria-hidden', 'true'); // the drawing's name says the same
        const knoepfe = document.createElement('div');
        knoepfe.className = 'knoepfe';
        this.tasten = new Map();
        const knopf = (text, aktion) => {
            const b = document.createElement('button');
            b.type = 'button';
            b.className = 'knopf';
            b.dataset.name = `btn${text}`;
            b.textContent = text;
            b.addEventListener('click', () => { aktion(); this.starten(); });
            knoepfe.append(b);
            return b;
        };
        JSON.parse(k.ansichten()).forEach((name, i) => {
            // A view's initial presses its button, as on the desktop.
            this.tasten.set(name[0].toLowerCase(), knopf(name, () => k.zuAnsicht(i)));
        });
        this.tasten.set('Home', knopf(STARTANSICHT, () => k.startansicht()));
        inhalt.append(this.leinwand, this.stand);
        dialog.append(knoepfe);
        this.ziehen();
        this.offen = new Promise((fertig) => { this.fertig = fertig; });
        this.abnehmen = app.stapel.auflegen(deckel, (ev) => this.taste(ev));
        this.beobachter = () => this.zeichnen();
        app.buehne.beobachter.add(this.beobachter);
        this.zeichnen();
        mittig(dialog, app.buehnenElement);
        app.buehne.trefferflaechen(dialog);
        this.leinwand.focus();
    }

    // Device pixels per CSS pixel of the drawing: the screen's density times the stage's scale.
    get dichte() {
        return window.devicePixelRatio * this.app.buehne.skala;
    }

    zeichnen() {
        const dichte = this.dichte;
        const bytes = this.k.bild(dichte);
        const breite = this.k.bildBreite();
        if (this.leinwand.width !== breite) {
            // Whole device pixels: the drawing's side in CSS pixels is what they make at this
            // density (the core's side, give or take the rounding up).
            this.leinwand.width = breite;
            this.leinwand.height = breite;
            this.leinwand.style.width = `${breite / dichte}px`;
            this.leinwand.style.height = `${breite / dichte}px`;
        }
        // Over the core's memory, no copy: putImageData copies it before the core runs again.
        const bild = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), breite, breite);
        this.leinwand.getContext('2d').putImageData(bild, 0, 0);
        // The pose drawn, as the core writes it: the tests redraw it natively.
        this.leinwand.dataset.pose = this.k.pose();
        this.ansagen();
    }

    // The view now shown, to the label and as the drawing's name; only a change, so that a turn
    // in progress is said once and its end once.
    ansagen() {
        const ansage = this.k.ansage();
        if (ansage !== this.leinwand.getAttribute('aria-label')) {
            this.leinwand.setAttribute('aria-label', ansage);
            this.stand.textContent = this.k.beschreibung();
        }
        this.leinwand.dataset.ansicht = this.k.bewegt() ? '' : this.k.beschreibung();
    }

    // The clock of a turn: one step a frame, by the time the frame really took (or by ?drehMs).
    starten() {
        if (this.laeuft) {
            return;
        }
        this.laeuft = true;
        let vorher = performance.now();
        const bild = (jetzt) => {
            if (!this.deckel.isConnected) {
                return;
            }
            const weiter = this.k.weiter(this.app.drehMs > 0 ? this.app.drehMs : Math.max(0, jetzt - vorher));
            vorher = jetzt;
            this.zeichnen();
            if (weiter) {
                requestAnimationFrame(bild);
            } else {
                this.laeuft = false;
            }
        };
        this.zeichnen();
        requestAnimationFrame(bild);
    }

    // A mouse drag and a one-finger touch drag turn the body; a second finger stops it.
    ziehen() {
        const finger = new Map();
        const l = this.leinwand;
        l.addEventListener('pointerdown', (ev) => {
            finger.set(ev.pointerId, [ev.clientX, ev.clientY]);
            l.setPointerCapture(ev.pointerId);
            l.focus();
            ev.preventDefault();
        });
        l.addEventListener('pointermove', (ev) => {
            const von = finger.get(ev.pointerId);
            if (!von || finger.size !== 1) {
                return;
            }
            finger.set(ev.pointerId, [ev.clientX, ev.clientY]);
            // Screen pixels, as the desktop counts them: the stage's scale taken out.
            const s = this.app.buehne.skala;
            this.k.ziehen((ev.clientX - von[0]) / s, (ev.clientY - von[1]) / s);
            this.zeichnen();
        });
        const los = (ev) => finger.delete(ev.pointerId);
        l.addEventListener('pointerup', los);
        l.addEventListener('pointercancel', los);
    }

    taste(ev) {
        if (ev.key === 'Enter' || ev.key === 'Escape') {
            ev.preventDefault();
            this.schliessen();
            return;
        }
        if (ev.ctrlKey || ev.altKey || ev.metaKey) {
            return;
        }
        const knopf = this.tasten.get(ev.key.length === 1 ? ev.key.toLowerCase() : ev.key);
        if (knopf) {
            ev.preventDefault();
            knopf.click();
            return;
        }
        const pfeil = PFEILE[ev.key];
        if (pfeil) {
            ev.preventDefault();
            this.k.taste(pfeil[0], pfeil[1]);
            this.zeichnen();
        }
    }

    schliessen() {
        this.app.buehne.beobachter.delete(this.beobachter);
        this.abnehmen();
        this.deckel.remove();
        this.fertig();
    }
}
