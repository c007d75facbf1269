// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation dialog: its controls as the desktop builds them, the numbers and the
// animation's steps from the core. Once the gauges rest, "Schließen", Enter and Escape close it.

import { baue } from './controls.js';
import { dialogRahmen, mittig } from './dialoge.js';

export class Auswertung {
    constructor(app) {
        this.app = app;
        const daten = app.daten.fenster.TfrmAuswertung;
        const [breite, hoehe] = daten.client;
        const { deckel, dialog, inhalt } = dialogRahmen(app.buehnenElement, daten.titel, breite, hoehe, 'auswertung');
        this.deckel = deckel;
        this.dialog = dialog;
        dialog.dataset.klasse = 'TfrmAuswertung';
        this.c = baue(daten.controls, inhalt, app.bilder);
        this.schliessen = this.c.get('btnSchliessen').el;
        this.schliessen.hidden = true;
        this.schrittMs = app.schrittMs ?? app.daten.auswertungSchrittMs;
    }

    text(name, text) {
        const c = this.c.get(name);
        if (c) {
            c.el.textContent = text;
        }
    }

    zeige(schritt) {
        for (const [name, wert] of [['gauRichtig', schritt.gauRichtig], ['gauFalsch', schritt.gauFalsch]]) {
            const el = this.c.get(name).el;
            el.firstChild.style.height = `${Math.floor((el.offsetHeight - 2) * wert / 100)}px`;
            el.setAttribute('aria-valuenow', String(wert));
            el.dataset.wert = String(wert);
        }
        this.text('lblPRichtig', schritt.lblPRichtig);
        this.text('lblPFalsch', schritt.lblPFalsch);
    }

    // One opening; resolves when the pupil has closed it.
    oeffnen() {
        return new Promise((fertig) => {
            const a = JSON.parse(this.app.sitzung.auswerten());
            // As on the desktop: once the gauges rest, Enter and Escape close it like "Schließen";
            // while they move, no key does.
            const abnehmen = this.app.stapel.auflegen(this.deckel, (ev) => {
                if (ev.key !== 'Escape' && ev.key !== 'Enter') {
                    return;
                }
                ev.preventDefault();
                if (this.dialog.dataset.ruht === '1') {
                    this.schliessen.click();
                }
            });
            mittig(this.dialog, this.app.buehnenElement);
            this.dialog.dataset.ruht = '';
            // Shown: the learning platform, if any, is told (a refusal's message over the dialog).
            this.app.ergebnis(a);
            if (a.koerperzeile !== null) {
                this.text('lblAnzahl', a.koerperzeile);
            }
            this.text('pnlRichtig', a.panelsVorAnimation ? a.pnlRichtig : '');
            this.text('pnlFalsch', a.panelsVorAnimation ? a.pnlFalsch : '');
            this.schliessen.disabled = true;
            const ende = () => {
                this.zeige(a.ende);
                this.text('pnlRichtig', a.pnlRichtig);
                this.text('pnlFalsch', a.pnlFalsch);
                this.schliessen.hidden = false;
                this.schliessen.disabled = false;
                this.app.buehne.trefferflaechen(this.dialog);
                this.app.sitzung.auswertungBeendet();
                this.dialog.dataset.ruht = '1';
                this.schliessen.focus();
            };
            this.schliessen.onclick = () => {
                this.dialog.dataset.ruht = '';
                abnehmen();
                fertig();
            };
            if (a.schritte.length === 0) {
                ende();
                return;
            }
            this.zeige(a.schritte[0]);
            this.dialog.focus();
            let i = 1;
            // Every step stands for one wait; the last wait ends the animation.
            const weiter = () => {
                if (i < a.schritte.length) {
                    this.zeige(a.schritte[i++]);
                    setTimeout(weiter, this.schrittMs);
                } else {
                    ende();
                }
            };
            setTimeout(weiter, this.schrittMs);
        });
    }
}
