// SPDX-License-Identifier: GPL-3.0-or-later
// The learning platform (Moodle) that opened the page as a SCORM 1.2 package: its API is found
// the way the standard says, and each evaluation shown is recorded there: the percentage as the
// score, the status, one interaction per evaluation with the exercise and its right and wrong
// counts, and at the end the session's time. Nothing else is written.

const REFUSED = 'Das Ergebnis konnte nicht an Moodle übertragen werden.';
// The standard's bound on the parent windows searched.
const MAX_PARENTS = 7;

function apiIn(fenster) {
    let w = fenster;
    for (let i = 0; w; i++) {
        try {
            if (w.API) {
                return w.API;
            }
        } catch {
            return null; // a window of another origin holds none for us
        }
        if (i === MAX_PARENTS || w.parent === w) {
            return null;
        }
        w = w.parent;
    }
    return null;
}

// The window and its parents up to the bound, then the opener and its parents.
export function findApi(fenster = window) {
    const api = apiIn(fenster);
    if (api) {
        return api;
    }
    try {
        return fenster.opener ? apiIn(fenster.opener) : null;
    } catch {
        return null;
    }
}

// HHHH:MM:SS.SS, the standard's time span.
function timespan(ms) {
    const hundredths = Math.round(ms / 10);
    const h = Math.floor(hundredths / 360000);
    const m = Math.floor(hundredths / 6000) % 60;
    const s = (hundredths % 6000) / 100;
    return `${String(h).padStart(4, '0')}:${String(m).padStart(2, '0')}:${s.toFixed(2).padStart(5, '0')}`;
}

export class Lms {
    // `melden(text)` shows a message to the pupil.
    constructor(api, melden) {
        this.api = api;
        this.melden = melden;
        this.gemeldet = false;
        this.beendet = false;
        this.beginn = performance.now();
        this.offen = this.call('LMSInitialize', '');
        const mastery = this.offen ? String(api.LMSGetValue('cmi.student_data.mastery_score') ?? '') : '';
        this.mastery = /^\d+(\.\d+)?$/.test(mastery) ? Number(mastery) : null;
        const count = this.offen ? Number(api.LMSGetValue('cmi.interactions._count')) : 0;
        this.interaktion = Number.isInteger(count) && count > 0 ? count : 0;
    }

    call(name, ...args) {
        let ok;
        try {
            ok = String(this.api[name](...args)) === 'true';
        } catch {
            ok = false;
        }
        if (!ok && !this.gemeldet) {
            this.gemeldet = true;
            this.melden(REFUSED);
        }
        return ok;
    }

    set(element, wert) {
        return this.call('LMSSetValue', element, String(wert));
    }

    // An evaluation as the core computed it (`prozentRichtig`, `richtig`, `falsch`), of the
    // exercise `uebung` (its launcher entry's name).
    ergebnis(uebung, auswertung) {
        if (!this.offen || this.beendet) {
            return;
        }
        const prozent = auswertung.prozentRichtig;
        const status = this.mastery === null ? 'completed' : prozent >= this.mastery ? 'passed' : 'failed';
        const n = `cmi.interactions.${this.interaktion++}`;
        // Each write is tried even after one was refused: the platform may refuse only one.
        this.set('cmi.core.score.raw', prozent);
        this.set('cmi.core.score.min', 0);
        this.set('cmi.core.score.max', 100);
        this.set('cmi.core.lesson_status', status);
        this.set(`${n}.id`, uebung);
        this.set(`${n}.type`, 'performance');
        this.set(`${n}.student_response`, `${auswertung.richtig} richtig, ${auswertung.falsch} falsch`);
        this.call('LMSCommit', '');
    }

    // When the program is left or the page closed; once.
    beenden() {
        if (!this.offen || this.beendet) {
            return;
        }
        this.beendet = true;
        this.set('cmi.core.session_time', timespan(performance.now() - this.beginn));
        this.call('LMSFinish', '');
    }
}
