// SPDX-License-Identifier: GPL-3.0-or-later
// A view-selection window: mirrors the core's run state into the controls the desktop builds
// for it. The arrow keys step the selector whose arrow button has the focus, or the only one.

import { Fenster } from './fenster.js';
import { WarumFalsch } from './warum.js';

export class AuswahlFenster extends Fenster {
    constructor(app, klasse) {
        // The Hilfe menu's entries ("Warum falsch?" only with the witnesses); the menu's order
        // is the desktop's, from the window data.
        super(app, klasse, () => this.schliessen(true), {
            ...(app.hinweise ? { menWarumFalsch: () => this.warum.zeigen() } : {}),
            menKoerperAnsehen: () => this.koerperAnsehen(),
        });
        this.rollen = this.daten.auswahl;
        this.sitzung = app.sitzung;
        const liste = (l) => ({ ...l, eintraege: l.eintraege.map((n) => this.c.get(n)) });
        this.vorgaben = this.rollen.vorgaben.map(liste);
        this.kandidaten = this.rollen.kandidaten.map(liste);
        this.pfeile = this.rollen.pfeile.map(([links, rechts], i) => {
            const l = this.c.get(links).el;
            const r = this.c.get(rechts).el;
            l.addEventListener('click', () => this.schritt(i, false));
            r.addEventListener('click', () => this.schritt(i, true));
            return [l, r];
        });
        this.zaehler = this.rollen.zaehler.map((n) => this.c.get(n).el);
        this.ok = this.c.get(this.rollen.ok).el;
        this.weiterKnopf = this.c.get(this.rollen.weiter).el;
        this.ok.prepend(app.bilder.bild(this.rollen.haken, ''));
        this.ok.addEventListener('click', () => this.pruefen());
        this.weiterKnopf.addEventListener('click', () => this.weiter());
        this.beschaeftigt = false;
        // A given view's line: the given list of its view, or the only one (one picture of all).
        this.warum = new WarumFalsch(this, () => this.sitzung.auswahlWarumFalsch(this.klasse), (m) => {
            const liste = m.selektor >= 0 ? this.kandidaten[m.selektor]
                : (this.vorgaben.length === 1 ? this.vorgaben[0] : this.vorgaben.find((v) => v.ansicht === m.riss));
            return liste?.eintraege.find((e) => !e.el.hidden)?.el ?? null;
        });
    }

    // A launcher entry opened the window: a new run.
    oeffnen() {
        this.warum.zurueckziehen();
        const anzeige = JSON.parse(this.sitzung.auswahlOeffnen(this.klasse));
        this.speicherBilder();
        this.zeigen();
        this.spiegeln(anzeige);
        this.fokussieren(anzeige.fokus);
        this.element.dataset.offen = '1';
    }

    // Kavento1's windows copy their pictures from the picture store at every set-up.
    speicherBilder() {
        const { leicht } = this.app.modus;
        const satz = (l) => this.app.daten.speicher[leicht ? l.speicher.leicht : l.speicher.schwer];
        for (const l of this.vorgaben.filter((v) => v.speicher)) {
            l.eintraege.forEach((e, k) => this.fuellen(e, satz(l)[k]));
        }
        const quellen = JSON.parse(this.sitzung.auswahlQuellen(this.klasse));
        this.kandidaten.forEach((l, i) => {
            if (l.speicher) {
                l.eintraege.forEach((e, c) => this.fuellen(e, c < quellen[i].length ? satz(l)[quellen[i][c] - 1] : null));
            }
        });
    }

    fuellen(eintrag, pfad) {
        this.app.bilder.fuellen(eintrag.el, pfad, eintrag.daten.zugaenglich);
    }

    spiegeln(a) {
        this.setzeTitel(a.titel);
        const nurEiner = (eintraege, sichtbar) => eintraege.forEach((e, i) => { e.el.hidden = i + 1 !== sichtbar; });
        // The pictures' names come from the core: given ones by their views, candidates by their place.
        // One accessible image per picture: the <img> carries the name, no box around it.
        const benennen = (e, name) => {
            const img = e.el.querySelector('img');
            if (name !== undefined && img) {
                img.alt = name;
            }
        };
        this.vorgaben.forEach((l, i) => {
            nurEiner(l.eintraege, a.vorgabebild);
            l.eintraege.forEach((e) => benennen(e, a.vorgabeNamen[i]));
        });
        this.kandidaten.forEach((l, i) => {
            nurEiner(l.eintraege, a.kandidatenbild[i]);
            l.eintraege.forEach((e, k) => benennen(e, a.kandidatNamen[i][k]));
        });
        [a.anzahlKoerper, a.anzahlVersuche, a.gesamtanzahl].forEach((t, i) => { this.zaehler[i].textContent = t; });
        this.pfeile.forEach(([l, r], i) => {
            for (const knopf of [l, r]) {
                knopf.disabled = !a.pfeileAktiv[i];
                const img = knopf.querySelector('img');
                if (img) {
                    // The greyed glyph on a disabled button, as on the desktop.
                    this.app.bilder.wechseln(img, knopf.disabled ? knopf.dataset.glypheGrau : knopf.dataset.glyphe);
                }
            }
        });
        this.ok.disabled = !a.okAktiv;
        this.weiterKnopf.disabled = !a.weiterAktiv;
        // The solved body may be looked at until "Weiter".
        this.menueleiste.setzeAktiv('menKoerperAnsehen', a.weiterAktiv);
        this.anzeige = a;
        this.element.dataset.koerper = String(a.vorgabebild);
        this.element.dataset.kandidaten = a.kandidatenbild.join(',');
        this.app.bilder.sichtbareLaden();
    }

    schritt(i, vor) {
        if (!this.beschaeftigt) {
            this.warum.zurueckziehen();
            this.spiegeln(JSON.parse(this.sitzung.auswahlSchritt(this.klasse, i, vor)));
        }
    }

    async pruefen() {
        if (this.beschaeftigt || this.ok.disabled) {
            return;
        }
        this.beschaeftigt = true;
        const r = JSON.parse(this.sitzung.auswahlPruefen(this.klasse));
        if (r.meldung) {
            // The box shows over the window as it stood at the press.
            this.spiegeln(r.meldung.anzeige);
            await this.app.meldung(r.meldung.art, r.meldung.text);
        }
        this.spiegeln(r.anzeige);
        this.warum.anbieten();
        this.beschaeftigt = false;
        this.fokussieren(r.anzeige.fokus);
    }

    weiter() {
        if (!this.beschaeftigt && !this.weiterKnopf.disabled) {
            this.warum.zurueckziehen();
            const anzeige = JSON.parse(this.sitzung.auswahlWeiter(this.klasse));
            this.spiegeln(anzeige);
            this.fokussieren(anzeige.fokus);
        }
    }

    // Hilfe > Körper ansehen: the solved body, from the catalogue of this window's pictures.
    async koerperAnsehen() {
        if (this.beschaeftigt || !this.anzeige?.weiterAktiv) {
            return;
        }
        this.beschaeftigt = true;
        const fokus = document.activeElement;
        try {
            const { koerperAnsehen, koerperKern } = await import('./koerper.js');
            const blatt = (await koerperKern()).koerperBlatt(`Kavento${this.app.programm}`, this.klasse, this.app.modus.leicht);
            await koerperAnsehen(this.app, { blatt, koerper: this.anzeige.vorgabebild });
        } finally {
            this.beschaeftigt = false;
            fokus?.focus();
        }
    }

    // The focus the core gives after an operation: its first selector (the window's data names
    // it), "Weiter", or where it was. A control that has just been disabled cannot keep it; the
    // focus then moves on to the first selector, as the desktop's moves along its chain.
    fokussieren(fokus) {
        const selektor = this.pfeile[this.rollen.ersterSelektor]?.[1];
        if (fokus === 'weiter') {
            this.weiterKnopf.focus();
        } else if (fokus === 'ersterSelektor') {
            selektor?.focus();
        } else if (!this.element.contains(document.activeElement) || document.activeElement.disabled) {
            selektor?.focus();
        }
    }

    // Datei > Schließen shows the evaluation first when the run had a check; the close button
    // of the title bar closes only.
    async schliessen(mitAuswertung) {
        if (this.beschaeftigt) {
            return;
        }
        this.beschaeftigt = true;
        if (mitAuswertung && this.sitzung.schliessenZeigtAuswertung()) {
            await this.app.auswertung();
        }
        this.element.dataset.offen = '';
        this.verbergen();
        this.beschaeftigt = false;
        this.app.fensterGeschlossen();
    }

    taste(ev) {
        if (ev.key === 'F1') {
            // Without the witnesses there is no entry for the key; the browser's help stays shut.
            ev.preventDefault();
            return;
        }
        const richtung = { ArrowLeft: false, ArrowUp: false, ArrowRight: true, ArrowDown: true }[ev.key];
        if (richtung !== undefined) {
            const i = this.pfeile.findIndex((paar) => paar.includes(document.activeElement));
            const selektor = i >= 0 ? i : (this.pfeile.length === 1 ? 0 : -1);
            if (selektor >= 0) {
                ev.preventDefault();
                this.schritt(selektor, richtung);
            }
        } else if (ev.key === 'Enter' && !document.activeElement?.classList.contains('knopf')) {
            // Enter is OK unless a push button has the focus, which Enter presses instead.
            ev.preventDefault();
            this.pruefen();
        }
    }
}
