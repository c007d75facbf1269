// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: each drawing exists at its designed size and at 125, 150 and 200 %; the page shows
// the rendition that fits the screen, laid at the designed size.

export function adresse(basis, stufe, endung = 'png') {
    return stufe === 1 ? `../${basis}.${endung}` : `../${basis}.x${Math.round(stufe * 100)}.${endung}`;
}

export class Bilder {
    constructor(buehne, fehler) {
        this.buehne = buehne;
        this.fehler = fehler; // called once per picture that cannot be loaded
        this.alle = new Set();
        this.gemeldet = new Set();
        buehne.beobachter.add(() => { for (const img of this.alle) this.laden(img); });
    }

    // An <img> for the picture `basis` ("bilder/Kavento3/TfrmKV2FL/BL01"), named for screen readers.
    bild(basis, name, endung = 'png') {
        const img = document.createElement('img');
        img.alt = name ?? '';
        img.draggable = false;
        img.dataset.basis = basis;
        img.dataset.endung = endung;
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
            if (!this.gemeldet.has(img.dataset.basis)) {
                this.gemeldet.add(img.dataset.basis);
                this.fehler(img.dataset.basis);
            }
        });
        this.alle.add(img);
        this.laden(img);
        return img;
    }

    // Shows another picture in the same element.
    wechseln(img, basis) {
        if (img.dataset.basis !== basis) {
            img.dataset.basis = basis;
            this.laden(img);
        }
    }

    laden(img) {
        const stufe = this.buehne.stufe;
        const src = adresse(img.dataset.basis, stufe, img.dataset.endung);
        if (img.getAttribute('src') !== src) {
            img.dataset.stufe = String(stufe);
            img.dataset.geladen = '';
            img.src = src;
        }
    }
}
