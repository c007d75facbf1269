// SPDX-License-Identifier: GPL-3.0-or-later
// Modality as on the desktop: the window or dialog on top takes every input, all below it are
// inert. Message boxes are page elements with the desktop's titles and button.

export class Stapel {
    constructor(buehne) {
        this.buehne = buehne;
        this.ebenen = [];
        this.tasten = new Map();
        // Keys go to the layer on top, also when the focus has left every control (on the page's
        // body); keys that a control inside it handled itself stop before they get here.
        document.addEventListener('keydown', (ev) => {
            const oben = this.oben;
            if (oben && (ev.target === document.body || oben.contains(ev.target))) {
                if (Stapel.drueckt(ev)) {
                    ev.preventDefault();
                    ev.target.click();
                    return;
                }
                this.tasten.get(oben)?.(ev);
            }
        });
    }

    // Puts `element` (already in the stage) on top, its keys handled by `taste`; returns a
    // function that takes it off again.
    auflegen(element, taste) {
        const vorher = document.activeElement;
        for (const e of this.ebenen) {
            e.inert = true;
        }
        if (taste) {
            this.tasten.set(element, taste);
        }
        this.ebenen.push(element);
        element.inert = false;
        element.hidden = false;
        this.buehne.trefferflaechen(element);
        return () => {
            this.ebenen.splice(this.ebenen.indexOf(element), 1);
            this.tasten.delete(element);
            element.hidden = true;
            const oben = this.ebenen.at(-1);
            if (oben) {
                oben.inert = false;
            }
            if (vorher && oben?.contains(vorher)) {
                vorher.focus();
            }
        };
    }

    get oben() {
        return this.ebenen.at(-1);
    }

    // Space, and Enter, press the focused button, as a desktop push button takes them; the page
    // presses it itself, so that every engine does the same once (Firefox driven over BiDi never
    // activates a button by its keys). Enter on an arrow button is the window's (OK).
    static drueckt(ev) {
        const knopf = ev.target;
        return knopf instanceof HTMLButtonElement && !knopf.disabled && !ev.repeat && !ev.altKey && !ev.ctrlKey &&
            !ev.metaKey && (ev.key === ' ' || (ev.key === 'Enter' && !knopf.classList.contains('pfeil')));
    }
}

// A dialog frame with a title bar, centred on the stage, above a dimming cover.
export function dialogRahmen(buehnenElement, titel, breite, hoehe, klasse) {
    const deckel = document.createElement('div');
    deckel.className = 'deckel';
    deckel.hidden = true;
    const dialog = document.createElement('div');
    dialog.className = `dialog ${klasse ?? ''}`;
    dialog.setAttribute('role', 'dialog');
    dialog.setAttribute('aria-modal', 'true');
    dialog.setAttribute('aria-label', titel);
    dialog.tabIndex = -1;
    const kopf = document.createElement('div');
    kopf.className = 'dialogtitel';
    kopf.textContent = titel;
    const inhalt = document.createElement('div');
    inhalt.className = 'inhalt';
    if (breite) {
        inhalt.style.width = `${breite}px`;
        inhalt.style.height = `${hoehe}px`;
    }
    dialog.append(kopf, inhalt);
    deckel.append(dialog);
    buehnenElement.append(deckel);
    return { deckel, dialog, inhalt };
}

// Places a dialog in the middle of the stage once its size is known.
export function mittig(dialog, buehnenElement) {
    const b = buehnenElement.offsetWidth;
    const h = buehnenElement.offsetHeight;
    dialog.style.left = `${Math.max(0, (b - dialog.offsetWidth) / 2)}px`;
    dialog.style.top = `${Math.max(0, (h - dialog.offsetHeight) / 2)}px`;
}

// A modal message box; resolves when it is closed by OK, Enter or Escape.
export function meldung(stapel, buehnenElement, texte, art, text) {
    return new Promise((fertig) => {
        const { deckel, dialog, inhalt } = dialogRahmen(buehnenElement, texte[art], 0, 0, `meldung ${art}`);
        // Announced at once, as the desktop's message boxes are (an alert, of either kind).
        dialog.setAttribute('role', 'alertdialog');
        const symbol = document.createElement('div');
        symbol.className = 'symbol';
        symbol.setAttribute('aria-hidden', 'true');
        symbol.textContent = art === 'Fehler' ? '×' : 'i';
        const p = document.createElement('p');
        p.className = 'text';
        p.textContent = text;
        p.id = `meldung-${Date.now()}-${Math.random().toString(36).slice(2)}`;
        dialog.setAttribute('aria-describedby', p.id);
        inhalt.append(symbol, p);
        const knoepfe = document.createElement('div');
        knoepfe.className = 'knoepfe';
        const ok = document.createElement('button');
        ok.type = 'button';
        ok.className = 'knopf';
        ok.textContent = texte.ok;
        knoepfe.append(ok);
        dialog.append(knoepfe);
        let abnehmen = null;
        const schliessen = () => {
            abnehmen();
            deckel.remove();
            fertig();
        };
        abnehmen = stapel.auflegen(deckel, (ev) => {
            // Escape closes the box, and Enter wherever the focus is (on OK it presses OK).
            if (ev.key === 'Escape' || (ev.key === 'Enter' && document.activeElement !== ok)) {
                ev.preventDefault();
                schliessen();
            }
        });
        mittig(dialog, buehnenElement);
        ok.addEventListener('click', schliessen);
        ok.focus();
    });
}

// The save dialog: asks for a file name; resolves with the name as typed, or null when cancelled
// (Abbrechen or Escape).
export function nameFragen(stapel, buehnenElement, texte, vorschlag) {
    return new Promise((fertig) => {
        const { deckel, dialog, inhalt } = dialogRahmen(buehnenElement, texte.titel, 0, 0, 'speichern');
        const beschriftung = document.createElement('label');
        beschriftung.textContent = texte.dateiname;
        const feld = document.createElement('input');
        feld.type = 'text';
        feld.value = vorschlag;
        feld.spellcheck = false;
        feld.autocomplete = 'off';
        beschriftung.append(feld);
        inhalt.append(beschriftung);
        const knoepfe = document.createElement('div');
        knoepfe.className = 'knoepfe';
        const knopf = (text, name) => {
            const b = document.createElement('button');
            b.type = 'button';
            b.className = 'knopf';
            b.dataset.name = name;
            b.textContent = text;
            knoepfe.append(b);
            return b;
        };
        const speichern = knopf(texte.speichern, 'speichern');
        const abbrechen = knopf(texte.abbrechen, 'abbrechen');
        dialog.append(knoepfe);
        let abnehmen = null;
        const schliessen = (name) => {
            abnehmen();
            deckel.remove();
            fertig(name);
        };
        abnehmen = stapel.auflegen(deckel, (ev) => {
            if (ev.key === 'Escape') {
                ev.preventDefault();
                schliessen(null);
            } else if (ev.key === 'Enter' && document.activeElement !== abbrechen) {
                ev.preventDefault();
                schliessen(feld.value);
            }
        });
        mittig(dialog, buehnenElement);
        speichern.addEventListener('click', () => schliessen(feld.value));
        abbrechen.addEventListener('click', () => schliessen(null));
        feld.focus();
        feld.select();
    });
}
