// SPDX-License-Identifier: GPL-3.0-or-later
#include "HilfeMenu.h"

#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace kavento {

QMenu& hilfeMenu(QDialog& window) {
    if (auto* existing = window.findChild<QMenu*>(QStringLiteral("menHilfe"))) {
        return *existing;
    }
    // The Datei menu made the bar; the menu goes after its menus, so no control moves.
    auto* bar = qobject_cast<QMenuBar*>(window.layout()->menuBar());
    auto* hilfe = new QMenu(QStringLiteral("&Hilfe"), bar);
    hilfe->setObjectName(QStringLiteral("menHilfe"));
    hilfe->menuAction()->setObjectName(QStringLiteral("menHilfe"));
    bar->addMenu(hilfe);
    return *hilfe;
}

} // namespace kavento
