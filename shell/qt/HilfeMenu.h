// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QMenu;

namespace kavento {

// The "&Hilfe" menu of an exercise window, right of "&Datei": made at the first call, the same
// menu at every other, so each help of the window adds its entry to it.
[[nodiscard]] QMenu& hilfeMenu(QDialog& window);

} // namespace kavento
