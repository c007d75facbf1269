// SPDX-License-Identifier: GPL-3.0-or-later
import { MENUE_HOEHE } from './buehne.js';
// Pictures: each drawing exists at its designed size and at the renditions the program's data
// names (daten.buehne.stufen, the desktop's); the page shows the one the desktop would choose
// for the screen, laid at the designed size. A picture is fetched when it is first shown, so a
// window costs only the drawings the pupil sees.

// A rendition's address: "bilder/Kavento3/TfrmKV2FL/BL01.png" with the ending ".x150" is
// "../bilder/Kavento3/TfrmKV2FL/BL01.x150.png"; without one, the designed picture's.
export function adresse(pfad, endung = '') {
    return `../${endung ? pfad.replace(/(\.\w+)$/, `${endung}$1`) : pfad}`;
}

export class Bilder {
    // `buehnenDaten`: the stage's size and the renditions with the density each starts at.
    constructor(buehne, buehnenDaten, fehler) {
        this.buehne = buehne;
        this.stufen = buehnenDaten.stufen;
        const [breite, hoehe] = buehnenDaten.client;
        // The title picture's width on the screen: the stage's, scaled to fit the viewport.
        this.titelGroesse = `min(100vw, calc(100vh * ${breite} / ${hoehe + MENUE_HOEHE}))`;
        this.fehler = fehler; // called once per picture that cannot be loaded
        this.alle = new Set();
        this.gemeldet = new Set();
        this.druckStufe = null; // the rendition while a print is being prepared
        buehne.beobachter.add(() => this.sichtbareLaden());
    }

    // The title picture (a JPEG over the whole client area) is chosen by the browser from srcset,
    // like the page's preload of it, so that it is fetched before any module has run.
    titelbild(pfad, name, breite) {
        const img = document.createElement('img');
        img.alt = name ?? '';
        img.draggable = false;
        img.dataset.pfad = pfad;
        img.fetchPriority = 'high';
        // The browser reports when it painted it (Element Timing): the launcher's first paint.
        img.setAttribute('elementtiming', 'titelbild');
        img.sizes = this.titelGroesse;
        img.srcset = this.stufen.map((s) => `${adresse(pfad, s.endung)} ${Math.round(breite * s.skala)}w`).join(', ');
        img.src = adresse(pfad);
        img.style.width = `${breite}px`;
        img.addEventListener('load', () => { img.dataset.geladen = '1'; });
        img.addEventListener('error', () => {
            img.hidden = true;
            img.dataset.geladen = 'fehler';
            this.fehler(pfad);
        });
        return img;
    }

    // An <img> for the picture at `pfad`, named for screen readers; fetched once it is shown.
    bild(pfad, name) {
        const img = document.createElement('img');
        img.alt = name ?? '';
        img.draggable = false;
        img.dataset.pfad = pfad;
        img.hidden = true;
        img.addEventListener('load', () => {
            const stufe = Number(img.dataset.stufe);
            img.style.width = `${img.naturalWidth / stufe}px`;
            img.style.height = `${img.naturalHeight / stufe}px`;
            img.hidden = false;
            img.dataset.geladen = '1';
        });
        img.addEventListener('error', () => {
            img.hidden = true;
            img.dataset.geladen = 'fehler';
            if (!this.gemeldet.has(img.dataset.pfad)) {
                this.gemeldet.add(img.dataset.pfad);
                this.fehler(img.dataset.pfad);
            }
        });
        this.alle.add(img);
        return img;
    }

    // Puts the picture at `pfad` into the control `el` (replacing the one there), or none.
    fuellen(el, pfad, name) {
        const img = el.querySelector('img');
        if (!pfad) {
            img?.remove();
        } else if (img) {
            img.alt = name ?? '';
            this.wechseln(img, pfad);
        } else {
            el.append(this.bild(pfad, name));
        }
    }

    // Shows another picture in the same element (fetched when shown).
    wechseln(img, pfad) {
        if (img.dataset.pfad !== pfad) {
            img.dataset.pfad = pfad;
            img.dataset.stufe = '';
        }
    }

    // Fetches every picture on display that is not yet there at the screen's rendition.
    sichtbareLaden() {
        for (const img of this.alle) {
            if (img.isConnected && img.parentElement.getClientRects().length > 0) {
                this.laden(img);
            }
        }
    }

    // Every picture on display in `wurzel` at the largest rendition, for printing; resolves once
    // they are all there.
    fuerDruck(wurzel) {
        const groesste = this.stufen.at(-1);
        // The print layout resizes the page, which would choose the screen's rendition again.
        this.druckStufe = groesste;
        window.addEventListener('afterprint', () => {
            this.druckStufe = null;
            this.sichtbareLaden();
        }, { once: true });
        const warten = [];
        for (const img of this.alle) {
            if (wurzel.contains(img) && img.parentElement.getClientRects().length > 0) {
                this.laden(img, groesste);
                if (img.dataset.geladen === '') {
                    warten.push(new Promise((weiter) => {
                        img.addEventListener('load', weiter, { once: true });
                        img.addEventListener('error', weiter, { once: true });
                    }));
                }
            }
        }
        return Promise.all(warten);
    }

    // The rendition for the screen's density: the last that starts at or below it.
    get stufe() {
        const dichte = this.buehne.dichte;
        return this.stufen.findLast((s) => dichte >= s.ab);
    }

    laden(img, stufe = this.druckStufe ?? this.stufe) {
        const src = adresse(img.dataset.pfad, stufe.endung);
        if (img.getAttribute('src') !== src) {
            img.dataset.stufe = String(stufe.skala);
            img.dataset.geladen = '';
            img.hidden = true;
            img.src = src;
        }
    }
}
