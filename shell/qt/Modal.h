// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

namespace kavento {

// Shows one of the program's lasting windows modally and returns its result when it is closed.
// Every window created at start-up is opened this way, so it can be opened any number of times
// without leaving anything behind.
int execModal(QDialog& window);

} // namespace kavento
