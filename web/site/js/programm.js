// SPDX-License-Identifier: GPL-3.0-or-later
// One program of the browser edition (kaventoN/): loads the cores and the program's window
// data, seeds the random generator from ?seed=N or the clock, and shows the launcher.
//
// Parameters beyond ?seed=N, for tests and for showing on a projector: ?skala=1 shows the
// stage unscaled (read by skala.js); ?schrittMs=N sets the evaluation's animation step;
// ?hinweise=0 offers no "Warum falsch?" (for a test or an exam); ?drehMs=N moves a turn of
// "Körper ansehen" on by N milliseconds a frame, whatever the frame took (slow motion, and the
// same poses in every run).

import { Bilder } from './bilder.js';
import { Buehne } from './buehne.js';
import { meldung, Stapel } from './dialoge.js';
import { Launcher } from './launcher.js';
import { offlineBereitstellen } from './offline.js';
import { findApi, Lms } from './scorm.js';
import { hinweiseLaden } from './warum.js';

function zahl(parameter, name) {
    const wert = parameter.get(name);
    return wert !== null && /^\d+(\.\d+)?$/.test(wert) ? Number(wert) : undefined;
}

async function starten() {
    const html = document.documentElement;
    const programm = Number(html.dataset.programm);
    const parameter = new URLSearchParams(location.search);
    const buehnenElement = document.getElementById('buehne');
    const buehne = new Buehne(buehnenElement);

    // The launcher's own data first, small, so that the live launcher takes the page's place at
    // once; the windows' data later.
    const laden = (name) => fetch(`../daten/${name}.json`).then((r) => {
        if (!r.ok) {
            throw new Error(`daten/${name}.json: ${r.status}`);
        }
        return r.json();
    });
    const daten = await laden(`kavento${programm}-launcher`);

    const app = {
        programm,
        daten,
        kern: null,
        buehne,
        buehnenElement,
        stapel: new Stapel(buehne),
        sitzung: null,
        modus: { leicht: false, aufgabenart: 0 },
        schrittMs: zahl(parameter, 'schrittMs'),
        drehMs: zahl(parameter, 'drehMs'),
        launcherTitel: daten.launcher.titel,
        fenster: new Map(),
        meldung(art, text) {
            return meldung(app.stapel, buehnenElement, app.daten.meldungen, art, text);
        },
        async auswertung() {
            const { Auswertung } = await import('./auswertung.js');
            app.auswertungsDialog ??= new Auswertung(app);
            return app.auswertungsDialog.oeffnen();
        },
        lms: null,
        // The evaluation just shown, as the core computed it, goes to the learning platform.
        ergebnis(auswertung) {
            app.lms?.ergebnis(app.uebung, auswertung);
        },
        // "Beenden": the site's start page; a package, which has none, only ends its session.
        beenden() {
            app.lms?.beenden();
            location.href = html.dataset.paket ? 'about:blank' : '../';
        },
        async oeffne(eintrag) {
            app.uebung = eintrag.name;
            await app.kernLaden;
            const [{ AuswahlFenster }, { QuizFenster }] = await app.fensterModule;
            app.daten = await app.fensterDaten;
            app.modus = { leicht: eintrag.leicht, aufgabenart: eintrag.aufgabenart };
            app.sitzung.setzeModus(eintrag.leicht, eintrag.aufgabenart);
            let f = app.fenster.get(eintrag.fenster);
            if (!f) {
                f = eintrag.fenster === 'TfrmRisse' ? new QuizFenster(app) : new AuswahlFenster(app, eintrag.fenster);
                app.fenster.set(eintrag.fenster, f);
            }
            f.oeffnen();
        },
        fensterGeschlossen() {
            app.launcher.fokus();
        },
    };
    // A picture that cannot be loaded is named in a message box; the run goes on without it.
    // Pictures that fail while such a box is open are named together in the next one.
    const fehlend = [];
    let boxOffen = false;
    const bildFehler = async (pfad) => {
        fehlend.push(pfad);
        if (boxOffen) {
            return;
        }
        boxOffen = true;
        while (fehlend.length > 0) {
            const namen = fehlend.splice(0);
            await app.meldung('Fehler', app.daten.meldungen[namen.length === 1 ? 'bildFehler' : 'bilderFehler'].replace('{bild}', namen.join(', ')));
        }
        boxOffen = false;
    };
    app.bilder = new Bilder(buehne, daten.buehne, bildFehler);
    document.title = daten.launcher.titel;
    app.launcher = new Launcher(app);
    app.stapel.auflegen(app.launcher.element);
    buehne.anpassen();
    app.bilder.sichtbareLaden();

    // The page's start module has waited for the launcher's first paint, so the cores, the
    // windows' modules and their data load at once; a menu entry chosen before waits for them.
    app.kernLaden = import('../kern/kavento.js').then((m) => m.default());
    app.fensterModule = Promise.all([import('./auswahl.js'), import('./quiz.js'), import('./auswertung.js')]);
    app.fensterDaten = laden(`kavento${programm}`);
    const kern = await app.kernLaden;
    app.kern = kern;
    app.sitzung = new kern.WebSitzung(programm);
    // "Warum falsch?", unless the address turns it off (?hinweise=0, for a test).
    app.hinweise = parameter.get('hinweise') !== '0';
    if (app.hinweise) {
        hinweiseLaden(app.sitzung, programm).then(() => { html.dataset.hinweise = '1'; }, () => {
            html.dataset.hinweise = 'fehler';
        });
    }

    // The seed, as the desktop takes it from --seed N; anything else is explained and the
    // clock used instead.
    const seedText = parameter.get('seed');
    const seed = seedText === null ? { gueltig: false } : JSON.parse(kern.seedAusText(seedText));
    if (seed.gueltig) {
        app.sitzung.seed(seed.seed);
        html.dataset.seed = String(seed.seed);
    } else {
        html.dataset.seed = String(app.sitzung.seedAusUhr());
    }
    // Opened by a learning platform (a SCORM package in Moodle): the evaluations go there.
    const api = findApi();
    if (api) {
        app.lms = new Lms(api, (text) => app.meldung('Fehler', text));
        addEventListener('pagehide', () => app.lms.beenden());
    }
    html.dataset.bereit = '1';
    app.launcher.fokus();
    // After the first paint and the cores, so that caching the site does not slow the start. A
    // package runs from the platform's server and keeps no copy.
    if (!html.dataset.paket) {
        offlineBereitstellen(() => app.fenster.size > 0);
    }
    if (seedText !== null && !seed.gueltig) {
        await app.meldung('Fehler', daten.seedMeldung.replace('{wert}', () => seedText));
        app.launcher.fokus();
    }
}

// The start module shows a start that fails, for whatever reason, in German.
export const gestartet = starten();
