// SPDX-License-Identifier: GPL-3.0-or-later
// An exercise window's Datei menu: Drucken prints the window alone through the browser's print
// dialog (the print stylesheet lays it on one landscape page); Bild speichern writes the
// window's own rendering as a JPEG under the name the core's export rule forms.

import { nameFragen } from './dialoge.js';
import { fensterZeichnen } from './leinwand.js';

export async function drucken(fenster) {
    // Lines crisp on paper: the largest rendition of every picture, laid at its designed size.
    await fenster.app.bilder.fuerDruck(fenster.element);
    for (const f of document.querySelectorAll('.fenster.druck')) {
        f.classList.remove('druck');
    }
    fenster.element.classList.add('druck');
    window.print();
}

// Writes the picture; true once it is written (or its download has started), false if the
// pupil cancelled the picker. A failure throws.
async function schreiben(blob, dateiname, dateityp) {
    if (window.showSaveFilePicker) {
        let datei;
        try {
            datei = await window.showSaveFilePicker({
                suggestedName: dateiname,
                types: [{ description: dateityp.replace(/\s*\(.*\)$/, ''), accept: { 'image/jpeg': ['.jpg'] } }],
            });
        } catch (fehler) {
            if (fehler.name === 'AbortError') {
                return false; // cancelled in the picker: nothing written, nothing to say
            }
            throw fehler;
        }
        const strom = await datei.createWritable();
        await strom.write(blob);
        await strom.close();
        return true;
    }
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = dateiname;
    a.click();
    // The download has its own copy once it has started.
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    return true;
}

export async function bildSpeichern(fenster) {
    const { app } = fenster;
    // Drawn before the dialog opens, so the dialog is never part of the picture.
    const leinwand = await fensterZeichnen(fenster.element, app.buehne.skala);
    const blob = await new Promise((fertig) => leinwand.toBlob(fertig, 'image/jpeg', 1));
    const getippt = await nameFragen(app.stapel, app.buehnenElement, app.daten.speichern, '');
    if (getippt === null || getippt.trim() === '') {
        return;
    }
    const ziel = JSON.parse(app.kern.exportZiel(getippt));
    if (!ziel.hatNamen) {
        // ".jpg" would be a hidden file the pupil could not find again.
        await app.meldung('Fehler', ziel.keinName);
        return;
    }
    let geschrieben;
    try {
        geschrieben = await schreiben(blob, ziel.dateiname, fenster.daten.datei.dateityp);
    } catch {
        await app.meldung('Fehler', ziel.nichtErstellt);
        return;
    }
    if (geschrieben) {
        fenster.element.dataset.gespeichert = ziel.dateiname;
    }
}
