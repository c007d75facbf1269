// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a window's controls from the data the desktop's windows were read into: each control
// at its box inside its parent, with its text, font, colour and frame.

const SCHRIFT_ERSATZ = '"Liberation Sans", Arial, Helvetica, sans-serif';

function schrift(el, c) {
    el.style.font = `${c.fett ? 'bold ' : ''}${c.px}px "${c.schrift}", ${SCHRIFT_ERSATZ}`;
    el.style.color = c.farbe;
}

function platz(el, box) {
    const [x, y, b, h] = box;
    el.style.left = `${x}px`;
    el.style.top = `${y}px`;
    el.style.width = `${b}px`;
    el.style.height = `${h}px`;
}

export function setzeBox(el, box) {
    platz(el, box);
}

// Builds `controls` into `eltern`; returns the elements by control name.
export function baue(controls, eltern, bilder, namen = new Map()) {
    for (const c of controls) {
        let el;
        switch (c.art) {
        case 'knopf':
            el = document.createElement('button');
            el.type = 'button';
            el.className = 'control knopf';
            el.classList.toggle('standard', c.standard);
            schrift(el, c);
            el.append(document.createTextNode(c.text.replace('&', '')));
            break;
        case 'pfeil':
            el = document.createElement('button');
            el.type = 'button';
            el.className = 'control pfeil';
            if (c.glyphe) {
                // The greyed glyph is shown while the button is disabled (auswahl.js).
                el.dataset.glyphe = c.glyphe;
                el.dataset.glypheGrau = c.glypheGrau;
                el.append(bilder.bild(c.glyphe, ''));
            }
            break;
        case 'text':
            el = document.createElement('div');
            el.className = `control text h-${c.h} v-${c.v}`;
            el.classList.toggle('umbruch', c.umbruch);
            schrift(el, c);
            el.textContent = c.text;
            break;
        case 'bild':
            el = document.createElement('div');
            // The <img> is the one accessible picture, named by its alt text; the box is none.
            el.className = 'control bild';
            if (c.bild?.endsWith('.jpg')) {
                el.append(bilder.titelbild(c.bild, c.zugaenglich, c.box[2]));
            } else if (c.bild) {
                el.append(bilder.bild(c.bild, c.zugaenglich));
            }
            break;
        case 'balken':
            el = document.createElement('div');
            el.className = 'control balken';
            el.setAttribute('role', 'meter');
            el.append(document.createElement('div'));
            el.firstChild.style.background = c.farbe;
            break;
        default:
            el = document.createElement('div');
            el.className = 'control';
        }
        if (c.rahmen) {
            el.classList.add(c.rahmen, c.schatten);
            el.classList.toggle('doppelt', Boolean(c.doppelt));
        }
        if (c.zugaenglich && c.art !== 'bild') {
            el.setAttribute('aria-label', c.zugaenglich);
        }
        if (c.hintergrund) {
            el.style.background = c.hintergrund;
        }
        el.dataset.name = c.name;
        platz(el, c.box);
        el.hidden = !c.sichtbar;
        if ('disabled' in el) {
            el.disabled = !c.aktiv;
        }
        eltern.append(el);
        namen.set(c.name, { el, daten: c });
        baue(c.kinder, el, bilder, namen);
    }
    return namen;
}
