// SPDX-License-Identifier: GPL-3.0-or-later
// The stage: the client area (its size from the program's data, daten.buehne.client) plus the
// menu bar, scaled to fill the viewport and letterboxed by the head's script (skala.js), and the
// pixel density that results, from which the pictures' rendition is chosen (bilder.js).

export const MENUE_HOEHE = 32;
// The least size of a touch target in CSS pixels on the screen.
const ZIEL_MIN = 44;
// What a finger uses: push and arrow buttons, the menu bar's menus and a window's close button
// (the menus' entries are tall enough by the stylesheet).
const FINGERZIELE = 'button.knopf, button.pfeil, .menue > button, .schliessknopf';

export class Buehne {
    constructor(element) {
        this.element = element;
        this.skala = 1;
        this.beobachter = new Set();
        document.documentElement.addEventListener('skala', () => this.anpassen());
        // A move to a screen of other density changes devicePixelRatio without a resize.
        this.dichteBeobachten();
        this.anpassen();
    }

    dichteBeobachten() {
        const abfrage = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
        abfrage.addEventListener('change', () => { this.dichteBeobachten(); this.anpassen(); }, { once: true });
    }

    // The scale is the head script's, so that the page is laid out before any module has run.
    anpassen() {
        this.skala = new DOMMatrixReadOnly(getComputedStyle(this.element).transform).a;
        this.trefferflaechen(this.element);
        for (const f of this.beobachter) {
            f();
        }
    }

    // The device pixels per designed pixel.
    get dichte() {
        return window.devicePixelRatio * this.skala;
    }

    // Gives every button smaller than a touch target an invisible margin that takes touches: a
    // sheet just beneath the button, reaching past it, that passes its presses on. Two buttons
    // side by side (or one above the other) share the gap between them at its middle, each
    // reaching away from the other, so that no two areas overlap.
    trefferflaechen(wurzel) {
        const ziele = [];
        for (const knopf of wurzel.querySelectorAll(FINGERZIELE)) {
            let flaeche = knopf.previousElementSibling?.knopf === knopf ? knopf.previousElementSibling : null;
            const r = knopf.getBoundingClientRect();
            if (knopf.hidden || r.width === 0) {
                if (flaeche) {
                    flaeche.hidden = true;
                }
                continue;
            }
            const weit = (a, b) => (b - a >= ZIEL_MIN ? [a, b] : [(a + b - ZIEL_MIN) / 2, (a + b + ZIEL_MIN) / 2]);
            const [left, right] = weit(r.left, r.right);
            const [top, bottom] = weit(r.top, r.bottom);
            ziele.push({ knopf, flaeche, r, f: { left, right, top, bottom } });
        }
        // a before b along the axis [vorn, hinten] (left/right or top/bottom).
        const teilen = (a, b, [vorn, hinten]) => {
            if (a.r[hinten] <= b.r[vorn] && a.f[hinten] > b.f[vorn]) {
                const mitte = (a.r[hinten] + b.r[vorn]) / 2;
                a.f[hinten] = mitte;
                a.f[vorn] = Math.min(a.f[vorn], mitte - ZIEL_MIN);
                b.f[vorn] = mitte;
                b.f[hinten] = Math.max(b.f[hinten], mitte + ZIEL_MIN);
            }
        };
        const ueberlappen = (a, b) =>
            a.f.left < b.f.right && b.f.left < a.f.right && a.f.top < b.f.bottom && b.f.top < a.f.bottom;
        for (const a of ziele) {
            for (const b of ziele) {
                if (a !== b && ueberlappen(a, b)) {
                    teilen(a, b, ['left', 'right']);
                    teilen(a, b, ['top', 'bottom']);
                }
            }
        }
        for (const z of ziele) {
            const { knopf, r, f } = z;
            let { flaeche } = z;
            if (f.left >= r.left && f.right <= r.right && f.top >= r.top && f.bottom <= r.bottom) {
                if (flaeche) {
                    flaeche.hidden = true;
                }
                continue;
            }
            if (!flaeche) {
                flaeche = document.createElement('div');
                flaeche.className = 'treffer';
                flaeche.knopf = knopf;
                flaeche.addEventListener('click', () => {
                    if (!knopf.disabled) {
                        knopf.click();
                    }
                });
                knopf.before(flaeche);
            }
            flaeche.hidden = false;
            // From the screen back into the button's own coordinates (unscaled CSS pixels).
            const s = this.skala;
            flaeche.style.left = `${knopf.offsetLeft + (f.left - r.left) / s}px`;
            flaeche.style.top = `${knopf.offsetTop + (f.top - r.top) / s}px`;
            flaeche.style.width = `${(f.right - f.left) / s}px`;
            flaeche.style.height = `${(f.bottom - f.top) / s}px`;
        }
    }
}
