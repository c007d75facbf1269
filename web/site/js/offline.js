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
    // A worker that reaches "installed" has the whole new version in its cache.
    const beobachten = (arbeiter) => arbeiter?.addEventListener('statechange', () => {
        if (arbeiter.state === 'installed') {
            uebernehmen(arbeiter);
        }
    });
    return sw.register(new URL('../sw.js', import.meta.url)).then((anmeldung) => {
        if (anmeldung.waiting) {
            uebernehmen(anmeldung.waiting);
        }
        // The browser may have begun fetching a new version before this page asked.
        beobachten(anmeldung.installing);
        anmeldung.addEventListener('updatefound', () => beobachten(anmeldung.installing));
        // Every start asks the server for a new version; without a network nothing happens.
        anmeldung.update().catch(() => {});
        return anmeldung;
    }).catch(() => null); // without it the site works as before, only not offline
}
