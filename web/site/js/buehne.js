// SPDX-License-Identifier: GPL-3.0-or-later
// The stage: the 792 x 554 client area plus the menu bar, scaled to fill the viewport and
// letterboxed by the head's script (skala.js), and the rendition of the pictures that fits the resulting
// pixel density.

export const CLIENT_BREITE = 792;
export const CLIENT_HOEHE = 554;
export const MENUE_HOEHE = 32;
// The renditions the generator writes beside each picture (1 = the designed size).
export const STUFEN = [1, 1.25, 1.5, 2];
// The least size of a touch target in CSS pixels on the screen.
const ZIEL_MIN = 40;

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

    // The rendition nearest the device pixels per designed pixel, as the desktop picks it.
    get stufe() {
        const dichte = window.devicePixelRatio * this.skala;
        return STUFEN.reduce((a, b) => (Math.abs(b - dichte) < Math.abs(a - dichte) ? b : a));
    }

    // Gives every button smaller than a touch target an invisible margin that takes touches: a
    // sheet just beneath the button, reaching past it, that passes its presses on.
    trefferflaechen(wurzel) {
        for (const knopf of wurzel.querySelectorAll('button.knopf, button.pfeil')) {
            const breite = knopf.offsetWidth * this.skala;
            const hoehe = knopf.offsetHeight * this.skala;
            const mehr = (ist) => (ist >= ZIEL_MIN ? 0 : (ZIEL_MIN - ist) / 2 / this.skala + 0.5);
            const mx = mehr(breite);
            const my = mehr(hoehe);
            let flaeche = knopf.previousElementSibling?.knopf === knopf ? knopf.previousElementSibling : null;
            if (knopf.hidden || breite === 0 || (mx === 0 && my === 0)) {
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
            flaeche.style.left = `${knopf.offsetLeft - mx}px`;
            flaeche.style.top = `${knopf.offsetTop - my}px`;
            flaeche.style.width = `${knopf.offsetWidth + 2 * mx}px`;
            flaeche.style.height = `${knopf.offsetHeight + 2 * my}px`;
        }
    }
}
