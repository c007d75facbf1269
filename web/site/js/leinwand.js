// SPDX-License-Identifier: GPL-3.0-or-later
// A window's own rendering on a canvas, for Datei > Bild speichern: every control where the page
// laid it from the window data, with its fill, frame, text and picture; the pictures at their
// designed size (the 1x rendition), so the file holds the drawings' own pixels.

import { adresse } from './bilder.js';

// An inset shadow without blur, as the frames are drawn: "rgb(…) 1px 1px 0px 0px inset".
const SCHATTEN = /(rgba?\([^)]*\))\s+(-?[\d.]+)px\s+(-?[\d.]+)px\s+([\d.]+)px(?:\s+(-?[\d.]+)px)?\s+inset/g;

function sichtbar(el) {
    return el.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true });
}

function bildLaden(src) {
    return new Promise((fertig, fehler) => {
        const img = new Image();
        img.onload = () => fertig(img);
        img.onerror = () => fehler(new Error(src));
        img.src = src;
    });
}

// The box of `el` in the window's designed pixels (the stage may be scaled).
function box(el, ursprung, skala) {
    const r = el.getBoundingClientRect();
    return { x: (r.left - ursprung.left) / skala, y: (r.top - ursprung.top) / skala,
        b: r.width / skala, h: r.height / skala };
}

function rahmen(ctx, s, k) {
    // Solid borders, one side at a time.
    for (const [seite, zeichne] of [
        ['Top', (w) => ctx.fillRect(k.x, k.y, k.b, w)],
        ['Bottom', (w) => ctx.fillRect(k.x, k.y + k.h - w, k.b, w)],
        ['Left', (w) => ctx.fillRect(k.x, k.y, w, k.h)],
        ['Right', (w) => ctx.fillRect(k.x + k.b - w, k.y, w, k.h)]]) {
        const breite = parseFloat(s[`border${seite}Width`]);
        if (breite > 0 && s[`border${seite}Style`] !== 'none') {
            ctx.fillStyle = s[`border${seite}Color`];
            zeichne(breite);
        }
    }
    // Inset shadows, the last listed lowest.
    const schatten = [...s.boxShadow.matchAll(SCHATTEN)].reverse();
    for (const [, farbe, dx, dy, unschaerfe, breite] of schatten) {
        const x = Number(dx);
        const y = Number(dy);
        if (Number(unschaerfe) !== 0) {
            continue;
        }
        ctx.fillStyle = farbe;
        const um = Number(breite ?? 0);
        if (x === 0 && y === 0 && um > 0) {
            ctx.fillRect(k.x, k.y, k.b, um);
            ctx.fillRect(k.x, k.y + k.h - um, k.b, um);
            ctx.fillRect(k.x, k.y, um, k.h);
            ctx.fillRect(k.x + k.b - um, k.y, um, k.h);
        }
        if (x > 0) ctx.fillRect(k.x, k.y, x, k.h);
        if (x < 0) ctx.fillRect(k.x + k.b + x, k.y, -x, k.h);
        if (y > 0) ctx.fillRect(k.x, k.y, k.b, y);
        if (y < 0) ctx.fillRect(k.x, k.y + k.h + y, k.b, -y);
    }
}

// A text node's lines, each at the place the page set it.
function text(ctx, knoten, ursprung, skala) {
    const s = getComputedStyle(knoten.parentElement);
    ctx.font = s.font;
    ctx.fillStyle = s.color;
    ctx.textBaseline = 'alphabetic';
    const bereich = document.createRange();
    const zeilen = [];
    for (let i = 0; i < knoten.length; i++) {
        bereich.setStart(knoten, i);
        bereich.setEnd(knoten, i + 1);
        const r = bereich.getBoundingClientRect();
        if (r.width === 0 && r.height === 0) {
            continue;
        }
        const zeile = zeilen.at(-1);
        if (zeile && Math.abs(zeile.oben - r.top) < 1) {
            zeile.text += knoten.data[i];
        } else {
            zeilen.push({ oben: r.top, links: r.left, hoehe: r.height, text: knoten.data[i] });
        }
    }
    for (const z of zeilen) {
        const m = ctx.measureText(z.text);
        const x = (z.links - ursprung.left) / skala;
        // The line box's baseline: its half-leading above the font's ascent.
        const hoehe = z.hoehe / skala;
        const schrift = m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
        const y = (z.oben - ursprung.top) / skala + (hoehe - schrift) / 2 + m.fontBoundingBoxAscent;
        ctx.fillText(z.text.trimEnd(), x, y);
    }
}

async function element(ctx, el, ursprung, skala) {
    if (el.nodeType === Node.TEXT_NODE) {
        if (el.data.trim() !== '') {
            text(ctx, el, ursprung, skala);
        }
        return;
    }
    if (el.nodeType !== Node.ELEMENT_NODE || !sichtbar(el)) {
        return;
    }
    const s = getComputedStyle(el);
    const k = box(el, ursprung, skala);
    if (s.backgroundColor !== 'rgba(0, 0, 0, 0)' && s.backgroundColor !== 'transparent') {
        ctx.fillStyle = s.backgroundColor;
        ctx.fillRect(k.x, k.y, k.b, k.h);
    }
    // The buttons' face: a gradient from top to bottom.
    const verlauf = s.backgroundImage.match(/^linear-gradient\((rgba?\([^)]*\)), (rgba?\([^)]*\))\)$/);
    if (verlauf) {
        const g = ctx.createLinearGradient(0, k.y, 0, k.y + k.h);
        g.addColorStop(0, verlauf[1]);
        g.addColorStop(1, verlauf[2]);
        ctx.fillStyle = g;
        ctx.fillRect(k.x, k.y, k.b, k.h);
    }
    if (el instanceof HTMLImageElement) {
        if (el.dataset.geladen === '1') {
            // The designed size's own rendition, whatever the screen shows.
            const bild = el.dataset.pfad ? await bildLaden(adresse(el.dataset.pfad)) : el;
            ctx.imageSmoothingEnabled = false;
            ctx.drawImage(bild, Math.round(k.x), Math.round(k.y), Math.round(k.b), Math.round(k.h));
        }
        return;
    }
    for (const kind of el.childNodes) {
        await element(ctx, kind, ursprung, skala);
    }
    rahmen(ctx, s, k);
}

// The window `fenster` (a .fenster element) drawn at its designed size: menu bar and client.
export async function fensterZeichnen(fenster, skala) {
    const ursprung = fenster.getBoundingClientRect();
    const leinwand = document.createElement('canvas');
    leinwand.width = Math.round(ursprung.width / skala);
    leinwand.height = Math.round(ursprung.height / skala);
    const ctx = leinwand.getContext('2d');
    ctx.fillStyle = getComputedStyle(fenster).backgroundColor;
    ctx.fillRect(0, 0, leinwand.width, leinwand.height);
    for (const kind of fenster.childNodes) {
        await element(ctx, kind, ursprung, skala);
    }
    return leinwand;
}
