// SPDX-License-Identifier: GPL-3.0-or-later
// The stage's scale and place, set before the page's first paint: the lesser of the viewport's
// width and height over the stage's (the client area plus the menu bar, their sizes from the
// style sheets, which a script in the head waits for), and
// the letterbox's margins on whole CSS pixels, which paints the pictures sooner and sharper. A
// classic script in the head, so that the body is laid out scaled from the start; the stylesheet
// takes the values from the root element. ?skala=N sets the scale (e.g. 1 for tests).
//
// The script computes what a stylesheet cannot yet say in every browser: the ratio of two
// lengths as a plain number.
'use strict';
(() => {
    const stil = getComputedStyle(document.documentElement);
    const laenge = (name) => parseFloat(stil.getPropertyValue(name));
    const BREITE = laenge('--client-breite');
    const HOEHE = laenge('--client-hoehe') + laenge('--menue');
    const wert = new URLSearchParams(location.search).get('skala');
    const fest = wert !== null && /^\d+(\.\d+)?$/.test(wert) && Number(wert) > 0 ? Number(wert) : undefined;
    const wurzel = document.documentElement;

    function setzen() {
        const breite = window.innerWidth;
        const hoehe = window.innerHeight;
        const skala = fest ?? Math.min(breite / BREITE, hoehe / HOEHE);
        wurzel.style.setProperty('--skala', String(skala));
        wurzel.style.setProperty('--links', `${Math.max(0, Math.floor((breite - BREITE * skala) / 2))}px`);
        wurzel.style.setProperty('--oben', `${Math.max(0, Math.floor((hoehe - HOEHE * skala) / 2))}px`);
        wurzel.dispatchEvent(new Event('skala'));
    }

    window.addEventListener('resize', setzen);
    setzen();
})();
