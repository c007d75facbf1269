// SPDX-License-Identifier: GPL-3.0-or-later
// What every exercise window shares: its frame on the stage (menu bar, title, close button),
// its controls from the desktop's data, opening over the launcher and closing.

import { baue } from './controls.js';
import { bildSpeichern, drucken } from './datei.js';
import { Menueleiste } from './menue.js';

export class Fenster {
    // schliessen: what the Datei menu's Schließen does here; printing and saving the picture
    // are the same in every window. hilfe: the Hilfe menu's entries this window offers, by name;
    // they start disabled, until the window offers them.
    constructor(app, klasse, schliessen, hilfe = {}) {
        this.app = app;
        this.klasse = klasse;
        this.daten = app.daten.fenster[klasse];
        const datei = this.daten.datei;
        const aktionen = {
            [datei.drucken]: () => drucken(this),
            [datei.grafik]: () => bildSpeichern(this),
            [datei.schliessen]: schliessen,
            ...hilfe,
        };
        // The entries' keys (F1, F2): pressed anywhere in the window, while the entry is enabled.
        this.kuerzel = new Map();
        this.element = document.createElement('div');
        this.element.className = 'fenster';
        this.element.hidden = true;
        this.element.dataset.klasse = klasse;
        this.element.setAttribute('role', 'dialog');
        this.element.setAttribute('aria-modal', 'true');
        // Named as the desktop's window is titled, until a set-up titles it anew.
        this.element.setAttribute('aria-label', this.daten.titel);
        const menues = this.daten.menues.filter((m) => !m.befehl).map((m) => ({
            ...m,
            eintraege: m.eintraege.filter((e) => aktionen[e.name])
                .map((e) => {
                    if (e.kuerzel) {
                        this.kuerzel.set(e.kuerzel, e.name);
                    }
                    return { ...e, aktiv: !hilfe[e.name], aktion: aktionen[e.name] };
                }),
        })).filter((m) => m.eintraege.length > 0);
        this.menueleiste = new Menueleiste(menues, this.daten.titel);
        // The close button of the desktop's title bar.
        const zu = document.createElement('button');
        zu.type = 'button';
        zu.className = 'schliessknopf';
        zu.textContent = '×';
        zu.setAttribute('aria-label', this.schliessenName(this.daten.titel));
        zu.addEventListener('click', () => this.schliessen(false));
        this.menueleiste.element.append(zu);
        this.zuKnopf = zu;
        this.client = document.createElement('div');
        this.client.className = 'client';
        this.c = baue(this.daten.controls, this.client, app.bilder);
        this.element.append(this.menueleiste.element, this.client);
        app.buehnenElement.append(this.element);
    }

    setzeTitel(titel) {
        this.menueleiste.titel.textContent = titel;
        this.element.setAttribute('aria-label', titel);
        this.zuKnopf.setAttribute('aria-label', this.schliessenName(titel));
        document.title = titel;
    }

    // The close button's spoken name for a title.
    schliessenName(titel) {
        return this.app.daten.meldungen.schliessenName.replace('{titel}', () => titel);
    }

    zeigen() {
        this.abnehmen = this.app.stapel.auflegen(this.element, (ev) => this.menueTaste(ev) || this.taste(ev));
    }

    verbergen() {
        this.abnehmen?.();
        this.abnehmen = null;
        document.title = this.app.launcherTitel;
    }

    // A menu entry's key presses the entry, if it is enabled.
    menueTaste(ev) {
        const name = this.kuerzel.get(ev.key);
        const eintrag = name && this.menueleiste.element.querySelector(`ul button[data-name="${name}"]`);
        if (!eintrag) {
            return false;
        }
        ev.preventDefault();
        if (!eintrag.disabled) {
            eintrag.click();
        }
        return true;
    }

    // The window's keys; overridden per kind.
    taste() {}
}
