// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform.h"
#include "core/ProgramState.h"
#include "core/Windows.h"

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class QDialog;

namespace kavento {

// What the windows of one program share: the program-wide state, the seed source,
// the platform services and the windows created at start-up.
struct ProgramContext {
    ProgramContext(ProgramId id, SeedSource seeds, Platform platform)
        : program(id), seeds(seeds), platform(platform) {}

    // Seeds the program's one random generator from the command line or the clock.
    void seedRandom() { state.random.seed(seeds.next()); }

    // The created window with this id, or nullptr when the program has none.
    [[nodiscard]] QObject* window(WindowId id) const;
    template <typename T> [[nodiscard]] T* window(WindowId id) const { return qobject_cast<T*>(window(id)); }

    const ProgramId program;
    ProgramState state;
    const SeedSource seeds;
    Platform platform;
    // The folder of the last confirmed picture export, where the next save dialog opens; empty
    // until then (the working directory). Kept here so the process directory never changes.
    QString exportFolder;
    // "Warum falsch?" is offered after wrong answers; --ohne-hinweise turns it off (for a test).
    bool hinweise = true;
    // Filled at start-up in creation order; the launcher owns the windows.
    std::vector<std::pair<WindowId, QPointer<QObject>>> windows;
};

} // namespace kavento
