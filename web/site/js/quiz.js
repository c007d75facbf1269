// SPDX-License-Identifier: GPL-3.0-or-later
// Kavento2's quiz window: mirrors the quiz core's window state into the desktop's controls,
// and shows its message boxes and the evaluation in the order the core asked for them.

import { setzeBox } from './controls.js';
import { Fenster } from './fenster.js';
import { WarumFalsch } from './warum.js';

export class QuizFenster extends Fenster {
    constructor(app) {
        super(app, 'TfrmRisse', () => this.schliessen(), {
            ...(app.hinweise ? { menWarumFalsch: () => this.warum.zeigen() } : {}),
            menKoerperAnsehen: () => this.koerperAnsehen(),
        });
        this.sitzung = app.sitzung;
        this.arten = this.daten.quizArten;
        this.beschaeftigt = false;
        this.warum = new WarumFalsch(this, () => this.sitzung.quizWarumFalsch(), (m) => this.c.get(m.bild)?.el ?? null);
        ['btnA', 'btnB', 'btnC', 'btnD'].forEach((name, knopf) => {
            this.c.get(name).el.addEventListener('click', () => this.ablauf(() => this.sitzung.quizAntwort(knopf), true));
        });
        this.c.get('btnWeiter').el.addEventListener('click', () => this.ablauf(() => this.sitzung.quizWeiter()));
        this.c.get('btnNeu').el.addEventListener('click', () => this.ablauf(() => this.sitzung.quizNeu()));
        this.art = 0;
    }

    oeffnen() {
        this.zeigen();
        this.element.dataset.offen = '1';
        this.ablauf(() => this.sitzung.quizAktivieren());
    }

    // Places pnlLinks and the pictures as the kind wants them, as the desktop does at activation.
    anordnen(art) {
        const a = this.arten[art - 1];
        const links = this.c.get('pnlLinks');
        const [x, , b] = links.daten.box;
        setzeBox(links.el, [x, a.pnlLinksTop, b, a.pnlLinksHeight]);
        const rand = this.daten.formAbstand;
        setzeBox(this.c.get('shpLinks').el, [rand, rand, b - 2 * rand, a.pnlLinksHeight - 2 * rand]);
        const platz = (name, box) => {
            const el = this.c.get(name).el;
            if (box) {
                setzeBox(el, box);
            }
            el.hidden = !box;
        };
        platz('imgLO', a.imgLO);
        platz('imgLU', a.imgLU);
        for (const [name, box] of Object.entries(a.kandidaten)) {
            platz(name, box);
        }
        this.art = art;
    }

    spiegeln(f) {
        if (f.art !== this.art && f.art !== 0) {
            this.anordnen(f.art);
        }
        for (const [name, text] of Object.entries(f.texte)) {
            const c = this.c.get(name);
            // pnlLinks and pnlRechts hold the pictures and never a text.
            if (c.daten.art === 'text' && c.daten.kinder.length === 0) {
                c.el.textContent = text;
            }
        }
        for (const [name, knopf] of Object.entries(f.knoepfe)) {
            const el = this.c.get(name).el;
            el.hidden = !knopf.sichtbar;
            el.disabled = !knopf.aktiv;
        }
        for (const [name, bild] of Object.entries(f.bilder)) {
            const c = this.c.get(name);
            const pfad = bild ? this.app.daten.speicher[bild.satz][bild.nummer - 1] : null;
            // Named by the core, by view and answer, as the window stands; else the window's name.
            this.app.bilder.fuellen(c.el, pfad, f.namen?.[name] ?? c.daten.zugaenglich);
            c.el.dataset.bild = bild ? `${bild.satz}${bild.nummer}` : '';
        }
        this.app.buehne.trefferflaechen(this.element);
        this.app.bilder.sichtbareLaden();
        // A closed task's body may be looked at while the task is shown.
        this.menueleiste.setzeAktiv('menKoerperAnsehen', this.sitzung.quizGeloest() !== '');
    }

    // Hilfe > Körper ansehen: the body that gives the closed task's pictures, in its views.
    async koerperAnsehen() {
        if (this.beschaeftigt || this.sitzung.quizGeloest() === '') {
            return;
        }
        this.beschaeftigt = true;
        const fokus = document.activeElement;
        try {
            const { koerperAnsehen, koerperKern, koerperText } = await import('./koerper.js');
            const [modul, text] = await Promise.all([koerperKern(), koerperText(this.app.programm, 'quiz')]);
            const aufgabe = JSON.parse(modul.quizKoerper(text, this.sitzung.quizGeloest()));
            await koerperAnsehen(this.app, { blatt: 'quiz', ...aufgabe });
        } finally {
            this.beschaeftigt = false;
            fokus?.focus();
        }
    }

    // One step of the quiz: the boxes and dialogs it shows, each over the window as it stood.
    // After an answer "Warum falsch?" may be offered; any step takes it away first.
    async ablauf(schritt, antwort = false) {
        if (this.beschaeftigt) {
            return;
        }
        this.beschaeftigt = true;
        this.warum.zurueckziehen();
        const fokus = document.activeElement;
        const r = JSON.parse(schritt());
        for (const e of r.ereignisse) {
            this.spiegeln(e.fenster);
            if (e.art === 'meldung') {
                await this.app.meldung('Information', e.text);
            } else {
                await this.app.auswertung();
            }
        }
        this.spiegeln(r.fenster);
        if (antwort) {
            this.warum.anbieten();
        }
        this.beschaeftigt = false;
        if (!fokus || fokus.disabled || fokus.hidden || !this.element.contains(fokus)) {
            const naechster = ['btnWeiter', 'btnA', 'btnB', 'btnC', 'btnD', 'btnNeu']
                .map((n) => this.c.get(n).el).find((el) => !el.disabled && !el.hidden);
            naechster?.focus();
        } else {
            fokus.focus();
        }
        this.element.dataset.schritte = String(Number(this.element.dataset.schritte ?? 0) + 1);
    }

    taste(ev) {
        if (ev.key === 'F1') {
            // Without the witnesses there is no entry for the key; the browser's help stays shut.
            ev.preventDefault();
        }
    }

    // Closing shows the evaluation when the pass has points it has not shown.
    async schliessen() {
        if (this.beschaeftigt) {
            return;
        }
        this.beschaeftigt = true;
        const r = JSON.parse(this.sitzung.quizSchliessen());
        for (const e of r.ereignisse) {
            if (e.art === 'auswertung') {
                await this.app.auswertung();
            }
        }
        this.element.dataset.offen = '';
        this.verbergen();
        this.beschaeftigt = false;
        this.app.fensterGeschlossen();
    }
}
