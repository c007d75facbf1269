// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the service worker that keeps the whole site for use without a network. A new
// version, once its worker has the whole site in its cache, takes over at a start: at once if
// the pupil has not begun yet (the page reloads, all from the new version), otherwise at the
// next start. The page never runs on two versions.

export function offlineBereitstellen(begonnen) {
    if (!('serviceWorker' in navigator)) {
        return Promise.resolve(null);
    }
    const sw = navigator.serviceWorker;
    const uebernehmen = (arbeiter) => {
        // Without a controller this is the first visit: the worker takes the page itself.
        if (!sw.controller || begonnen()) {
            return;
        }
        sw.addEventListener('controllerchange', () => location.reload(), { once: true });
        arbeiter.postMessage('uebernehmen');
    };
    return sw.register(new URL('../sw.js', import.meta.url)).then((anmeldung) => {
        if (anmeldung.waiting) {
            uebernehmen(anmeldung.waiting);
        }
        anmeldung.addEventListener('updatefound', () => {
            const neu = anmeldung.installing;
            neu?.addEventListener('statechange', () => {
                if (neu.state === 'installed') {
                    uebernehmen(neu);
                }
            });
        });
        return anmeldung;
    }).catch(() => null); // without it the site works as before, only not offline
}
