// SPDX-License-Identifier: GPL-3.0-or-later
// The start page: the four programs by their launchers' titles.

import { offlineBereitstellen } from './offline.js';

const liste = document.getElementById('programme');
fetch('daten/programme.json')
    .then((r) => r.json())
    .then(({ untertitel, programme }) => {
        document.getElementById('untertitel').textContent = untertitel;
        for (const p of programme) {
            const li = document.createElement('li');
            const a = document.createElement('a');
            a.href = `kavento${p.programm}/`;
            a.textContent = p.titel;
            li.append(a);
            liste.append(li);
        }
        document.documentElement.dataset.bereit = '1';
        offlineBereitstellen(() => false);
    });
