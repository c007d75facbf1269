// SPDX-License-Identifier: GPL-3.0-or-later
// The page shows the launcher before any module has loaded. The program's modules, and what
// installs it (manifest and icons), follow once its title picture is on the screen, so that
// nothing competes with that first paint for the network or the processor; a title picture that
// cannot be loaded lets them start at once (the modules name it in a message box). A start that
// fails (a file the server does not send, or sends with a type the browser refuses) is said in
// German in place of the launcher.

const titelbild = document.querySelector('#buehne img[elementtiming]');

function geladen(bild) {
    return new Promise((weiter) => {
        if (bild.complete) {
            weiter(bild.naturalWidth > 0);
        } else {
            bild.addEventListener('load', () => weiter(true), { once: true });
            bild.addEventListener('error', () => weiter(false), { once: true });
        }
    });
}

// The browser reports when it painted the picture (Element Timing); where it cannot, the second
// frame after the picture has loaded is taken as painted.
function gemalt() {
    if ('PerformanceElementTiming' in window) {
        return new Promise((weiter) => {
            new PerformanceObserver((liste, beobachter) => {
                if (liste.getEntries().some((e) => e.element === titelbild)) {
                    beobachter.disconnect();
                    weiter();
                }
            }).observe({ type: 'element', buffered: true });
        });
    }
    return new Promise((weiter) => requestAnimationFrame(() => requestAnimationFrame(weiter)));
}

async function starten() {
    if (titelbild && (await geladen(titelbild))) {
        await gemalt();
    }
    const nachDemMalen = document.getElementById('nach-dem-malen');
    document.head.append(nachDemMalen.content);
    nachDemMalen.remove();
    await (await import('./programm.js')).gestartet;
}

starten().catch((fehler) => {
    const p = document.createElement('p');
    p.className = 'startfehler';
    p.setAttribute('role', 'alert');
    p.textContent = `Kavento kann nicht starten: ${fehler.message}`;
    document.body.replaceChildren(p);
    document.documentElement.dataset.bereit = 'fehler';
});
