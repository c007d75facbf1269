// SPDX-License-Identifier: GPL-3.0-or-later
// A window's menu bar: menus that open by mouse, touch and keyboard.

// Qt marks the access key with "&"; the page shows the caption without it.
export function ohneKuerzel(text) {
    return text.replace(/&(.)/g, '$1');
}

export class Menueleiste {
    // menues: [{name, text, eintraege: [{name, text, aktiv, aktion}]}], or a command of the bar
    // itself: {name, text, befehl: true, aktion}
    constructor(menues, titel) {
        this.element = document.createElement('div');
        this.element.className = 'menueleiste';
        this.element.setAttribute('role', 'menubar');
        this.offen = null;
        for (const m of menues) {
            this.element.append(this.menue(m));
        }
        this.titel = document.createElement('div');
        this.titel.className = 'titel';
        this.titel.textContent = titel ?? '';
        this.element.append(this.titel);
        document.addEventListener('pointerdown', (e) => {
            if (this.offen && !this.offen.contains(e.target)) {
                this.schliessen();
            }
        });
    }

    menue(m) {
        const box = document.createElement('div');
        box.className = 'menue';
        box.dataset.name = m.name;
        const knopf = document.createElement('button');
        knopf.type = 'button';
        knopf.textContent = ohneKuerzel(m.text);
        if (m.befehl) {
            // A command on the bar itself, without a menu.
            knopf.dataset.name = m.name;
            knopf.addEventListener('click', () => { this.schliessen(); m.aktion(); });
            box.append(knopf);
            return box;
        }
        knopf.setAttribute('aria-haspopup', 'menu');
        knopf.setAttribute('aria-expanded', 'false');
        const liste = document.createElement('ul');
        liste.setAttribute('role', 'menu');
        liste.hidden = true;
        for (const e of m.eintraege) {
            const li = document.createElement('li');
            li.setAttribute('role', 'none');
            const b = document.createElement('button');
            b.type = 'button';
            b.setAttribute('role', 'menuitem');
            b.dataset.name = e.name;
            b.textContent = ohneKuerzel(e.text);
            b.disabled = !e.aktiv;
            b.addEventListener('click', () => { this.schliessen(); e.aktion(); });
            li.append(b);
            liste.append(li);
        }
        knopf.addEventListener('click', () => (this.offen === box ? this.schliessen() : this.oeffnen(box, false)));
        knopf.addEventListener('keydown', (ev) => {
            if (ev.key === 'ArrowDown' || ev.key === 'Enter' || ev.key === ' ') {
                ev.preventDefault();
                ev.stopPropagation();
                this.oeffnen(box, true);
            }
        });
        liste.addEventListener('keydown', (ev) => this.taste(ev, box));
        box.append(knopf, liste);
        return box;
    }

    // An entry that the window's state enables and disables, such as "Körper ansehen".
    setzeAktiv(name, aktiv) {
        const b = this.element.querySelector(`ul button[data-name="${name}"]`);
        if (b) {
            b.disabled = !aktiv;
        }
    }

    oeffnen(box, ersterEintrag) {
        this.schliessen();
        this.offen = box;
        box.classList.add('offen');
        box.querySelector('ul').hidden = false;
        box.querySelector(':scope > button').setAttribute('aria-expanded', 'true');
        if (ersterEintrag) {
            box.querySelector('ul button:not(:disabled)')?.focus();
        }
    }

    schliessen() {
        if (!this.offen) {
            return;
        }
        const box = this.offen;
        this.offen = null;
        box.classList.remove('offen');
        box.querySelector('ul').hidden = true;
        box.querySelector(':scope > button').setAttribute('aria-expanded', 'false');
    }

    taste(ev, box) {
        const eintraege = [...box.querySelectorAll('ul button:not(:disabled)')];
        const i = eintraege.indexOf(document.activeElement);
        // Keys in an open menu belong to it, not to the window below.
        ev.stopPropagation();
        if (ev.key === 'ArrowDown' || ev.key === 'ArrowUp') {
            ev.preventDefault();
            const schritt = ev.key === 'ArrowDown' ? 1 : -1;
            eintraege[(i + schritt + eintraege.length) % eintraege.length]?.focus();
        } else if (ev.key === 'Escape') {
            ev.preventDefault();
            this.schliessen();
            box.querySelector(':scope > button').focus();
        } else if (ev.key === 'Tab') {
            this.schliessen();
        }
    }
}
