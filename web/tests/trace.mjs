// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a long random sequence of operations on the WebAssembly session and the native one
// (kavento-web-trace) and compares their results step for step, so the cross-compiled cores
// cannot drift from the desktop's.
//
//   node trace.mjs --native PATH --module PATH/kavento.js [--steps N] [--seed N]
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { spawnSync } from 'node:child_process';
import { parseArgs } from 'node:util';

const { values: args } = parseArgs({
    options: {
        native: { type: 'string' },
        module: { type: 'string' },
        steps: { type: 'string', default: '20000' },
        seed: { type: 'string', default: '20261217' },
    },
});

// The site names its loader .js, which every web server knows; node takes an ES module by its
// name only outside a package, so it reads a copy named .mjs.
const kopie = mkdtempSync(join(tmpdir(), 'kavento-trace-'));
copyFileSync(args.module, join(kopie, 'kavento.mjs'));
const { default: kaventoKern } = await import(join(kopie, 'kavento.mjs'));
rmSync(kopie, { recursive: true });
const kern = await kaventoKern({ wasmBinary: readFileSync(args.module.replace(/\.m?js$/, '.wasm')) });

// The test's own generator (not the cores'): a 32-bit xorshift, so a failure replays.
let zustand = Number(args.seed) >>> 0 || 1;
function zufall(n) {
    zustand ^= zustand << 13; zustand >>>= 0;
    zustand ^= zustand >>> 17;
    zustand ^= zustand << 5; zustand >>>= 0;
    return zustand % n;
}
const eins = (liste) => liste[zufall(liste.length)];

// The windows of each program; Kavento2 has the quiz instead.
const fenster = {
    1: ['TfrmKV1Fr', 'TfrmKV1Gr'],
    3: ['TfrmKV2FL', 'TfrmKV2FS', 'TfrmKV2GL', 'TfrmKV2GS'],
    4: ['TfrmKV3FL', 'TfrmKV3FS', 'TfrmKV3GL', 'TfrmKV3GS'],
};
// Names the rule takes, and names it refuses with the error that quotes them as typed.
const pfade = ['Aufgabe', 'Klasse 4.b', '/home/schule/Körper.jpg', '.jpg', 'C:\\Schule\\Riss', 'a//b/', '/', '',
    'Ordner/.Übung', '..', '.$&', '%1.x/.%1'];
const seedTexte = ['17', '4294967295', '4294967296', '-1', '12a', '', '00042', ' 7', '99999999999'];

// Applies one operation line to the WebAssembly session, exactly as kavento-web-trace does.
let sitzung = null;
function anwenden(zeile) {
    const [op, ...rest] = zeile.split(' ');
    const text = zeile.slice(op.length + 1);
    switch (op) {
    case 'sitzung': sitzung?.delete(); sitzung = new kern.WebSitzung(Number(rest[0])); return '-';
    case 'seed': sitzung.seed(Number(rest[0])); return '-';
    case 'modus': sitzung.setzeModus(rest[0] === '1', Number(rest[1])); return '-';
    case 'oeffne': return sitzung.auswahlOeffnen(rest[0]);
    case 'schritt': return sitzung.auswahlSchritt(rest[0], Number(rest[1]), rest[2] === '1');
    case 'pruefe': return sitzung.auswahlPruefen(rest[0]);
    case 'quellen': return sitzung.auswahlQuellen(rest[0]);
    case 'weiter': return sitzung.auswahlWeiter(rest[0]);
    case 'quizAktivieren': return sitzung.quizAktivieren();
    case 'quizAntwort': return sitzung.quizAntwort(Number(rest[0]));
    case 'quizWeiter': return sitzung.quizWeiter();
    case 'quizNeu': return sitzung.quizNeu();
    case 'quizSchliessen': return sitzung.quizSchliessen();
    case 'schliessen': return sitzung.schliessenZeigtAuswertung() ? 'true' : 'false';
    case 'auswerten': return sitzung.auswerten();
    case 'beendet': sitzung.auswertungBeendet(); return '-';
    case 'stand': return sitzung.uebungsstand();
    case 'seedtext': return kern.seedAusText(text);
    case 'export': return kern.exportZiel(text);
    default: throw new Error(`unbekannte Operation ${op}`);
    }
}

const zeilen = [];
const ergebnisse = [];
function schritt(zeile) {
    zeilen.push(zeile);
    const ergebnis = anwenden(zeile);
    ergebnisse.push(ergebnis);
    return ergebnis;
}

// One opening of the evaluation dialog to its rest, with the tally after each: the percentage
// it writes back at its opening, the quiz's pass marked as evaluated at its rest.
function auswerten() {
    schritt('auswerten');
    schritt('stand');
    schritt('beendet');
    schritt('stand');
}

// Sessions of a few hundred operations each, every program in turn; the next operation is
// chosen from what the last one returned, so the run reaches right answers, new bodies,
// finished quiz passes and evaluations.
const schritte = Number(args.steps);
let program = 0;
while (zeilen.length < schritte) {
    program = program % 4 + 1;
    schritt(`sitzung ${program}`);
    schritt(`seed ${zufall(0xFFFFFFFF)}`);
    const ende = zeilen.length + 200 + zufall(400);
    let offen = null; // the open window's class and selector count
    let quizOffen = false;
    while (zeilen.length < ende) {
        const wahl = zufall(100);
        if (program === 2) {
            if (!quizOffen || wahl < 2) {
                if (quizOffen) {
                    schritt('quizSchliessen');
                }
                schritt(`modus 0 ${1 + zufall(4)}`);
                schritt('quizAktivieren');
                quizOffen = true;
            } else if (wahl < 60) {
                schritt(`quizAntwort ${zufall(4)}`);
            } else if (wahl < 90) {
                schritt('quizWeiter');
            } else if (wahl < 93) {
                schritt('quizNeu');
            } else {
                schritt('stand');
            }
        } else if (!offen || wahl < 2) {
            const klasse = eins(fenster[program]);
            schritt(`modus ${zufall(2)} 0`);
            const anzeige = JSON.parse(schritt(`oeffne ${klasse}`));
            offen = { klasse, selektoren: anzeige.kandidatenbild.length };
            schritt(`quellen ${klasse}`);
        } else if (wahl < 70) {
            schritt(`schritt ${offen.klasse} ${zufall(offen.selektoren)} ${zufall(2)}`);
        } else if (wahl < 85) {
            schritt(`pruefe ${offen.klasse}`);
        } else if (wahl < 93) {
            schritt(`weiter ${offen.klasse}`);
        } else if (wahl < 96) {
            // Datei > Schließen: the evaluation first once the run has had a check; what it
            // writes back into the tally is compared too.
            if (schritt('schliessen') === 'true') {
                auswerten();
            }
            offen = null;
        } else if (wahl < 98) {
            schritt(`export ${eins(pfade)}`);
        } else {
            schritt(`seedtext ${eins(seedTexte)}`);
        }
        if (program === 2 && JSON.parse(sitzung.uebungsstand()).anzahlRichtig > 0 && zufall(50) === 0) {
            auswerten();
        }
    }
}

const nativ = spawnSync(args.native, [], { input: zeilen.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 30 });
if (nativ.status !== 0) {
    console.error(`kavento-web-trace endete mit ${nativ.status}: ${nativ.stderr}`);
    process.exit(1);
}
const nativZeilen = nativ.stdout.split('\n');
nativZeilen.pop();
for (let i = 0; i < zeilen.length; ++i) {
    if (nativZeilen[i] !== ergebnisse[i]) {
        console.error(`Schritt ${i + 1} weicht ab: ${zeilen[i]}\n  nativ: ${nativZeilen[i]}\n  wasm:  ${ergebnisse[i]}`);
        process.exit(1);
    }
}
if (nativZeilen.length !== zeilen.length) {
    console.error(`nativ ${nativZeilen.length} Zeilen, wasm ${zeilen.length}`);
    process.exit(1);
}
const zaehle = (muster) => ergebnisse.filter((e) => e.includes(muster)).length;
const zaehleNach = (op, muster) => ergebnisse.filter((e, i) => zeilen[i].split(' ')[0] === op && e.includes(muster)).length;
// The session rules the run must have met at least once, else the comparison proves little.
const abgedeckt = {
    'Schließen mit Auswertung': zaehleNach('schliessen', 'true'),
    'Schließen ohne Auswertung': zaehleNach('schliessen', 'false'),
    'zurückgeschriebene Prozente über 0': ergebnisse.filter((e, i) => zeilen[i] === 'stand' &&
        zeilen[i - 1] === 'auswerten' && JSON.parse(e).prozentRichtig > 0).length,
    'Durchgang als ausgewertet vermerkt': zaehleNach('stand', '"auswertungGezeigt":true'),
    'Auswertung ohne Vermerk': ergebnisse.filter((e, i) => zeilen[i] === 'stand' && zeilen[i - 1] === 'beendet' &&
        e.includes('"auswertungGezeigt":false')).length,
    'Exportname ohne Namen': zaehleNach('export', '"keinName":"'),
    'Exportname mit Namen': zaehleNach('export', '"keinName":null'),
};
const fehlt = Object.entries(abgedeckt).filter(([, n]) => n === 0).map(([name]) => name);
if (fehlt.length > 0) {
    console.error(`nicht erreicht: ${fehlt.join(', ')}`);
    process.exit(1);
}
console.log(`${zeilen.length} Schritte gleich; darunter ${zaehle('"richtig":true')} richtige Auswahlen, ` +
    `${zaehle('"art":"auswertung"')} Auswertungen im Quiz, ${zaehle('"schritte":[{')} Animationen; ` +
    Object.entries(abgedeckt).map(([name, n]) => `${n}× ${name}`).join(', '));
