// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: each drawing exists at its designed size and at 125, 150 and 200 %; the page shows
// the rendition that fits the screen, laid at the designed size. A picture is fetched when it
// is first shown, so a window costs only the drawings the pupil sees.

// "bilder/Kavento3/TfrmKV2FL/BL01.png" at 150 %: "../bilder/Kavento3/TfrmKV2FL/BL01.x150.png".
export function adresse(pfad, stufe) {
    return stufe === 1 ? `../${pfad}` : `../${pfad.replace(/\.(\w+)$/, `.x${Math.round(stufe * 100)}.$1`)}`;
}

export class Bilder {
    constructor(buehne, fehler) {
        this.buehne = buehne;
        this.fehler = fehler; // called once per picture that cannot be loaded
        this.alle = new Set();
        this.gemeldet = new Set();
        buehne.beobachter.add(() => this.sichtbareLaden());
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

    laden(img) {
        const stufe = this.buehne.stufe;
        const src = adresse(img.dataset.pfad, stufe);
        if (img.getAttribute('src') !== src) {
            img.dataset.stufe = String(stufe);
            img.dataset.geladen = '';
            img.hidden = true;
            img.src = src;
        }
    }
}
