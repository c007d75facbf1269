// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramContext.h"

namespace kavento {

QObject* ProgramContext::window(WindowId id) const {
    for (const auto& [windowId, object] : windows) {
        if (windowId == id) {
            // A QPointer clears itself when its window is destroyed, so a listed id can also give
            // nullptr.
            return object.data();
        }
    }
    return nullptr;
}

} // namespace kavento
