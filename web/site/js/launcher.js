// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher: the title picture, its lines and the menus that open the exercise windows.

import { baue } from './controls.js';
import { Menueleiste } from './menue.js';

export class Launcher {
    constructor(app) {
        const daten = app.daten.launcher;
        this.element = document.createElement('div');
        this.element.className = 'fenster launcher';
        this.element.dataset.klasse = daten.klasse;
        const eintraege = new Map(daten.eintraege.map((e) => [e.name, e]));
        // "Beenden" leaves the program, where the desktop's closes it.
        const befehle = { Beenden: () => app.beenden() };
        const menues = daten.menues.map((m) => (m.befehl ? { ...m, aktion: befehle[m.name] ?? (() => {}) } : {
            ...m,
            eintraege: m.eintraege.map((e) => {
                const wirkung = eintraege.get(e.name);
                // Entries of windows the program does not have stay disabled, as on the desktop.
                return { ...e, aktiv: Boolean(wirkung?.fenster), aktion: () => app.oeffne(wirkung) };
            }),
        }));
        this.menueleiste = new Menueleiste(menues, daten.titel);
        this.client = document.createElement('div');
        this.client.className = 'client';
        baue(daten.controls, this.client, app.bilder);
        this.element.append(this.menueleiste.element, this.client);
        // The page shows the launcher as built here before any module has loaded (the site's
        // build writes it in); this one, alive, takes its place.
        const vorab = app.buehnenElement.querySelector(':scope > .launcher');
        if (vorab) {
            vorab.replaceWith(this.element);
        } else {
            app.buehnenElement.append(this.element);
        }
    }

    fokus() {
        this.menueleiste.element.querySelector('.menue > button')?.focus();
    }
}
