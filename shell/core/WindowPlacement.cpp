// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WindowPlacement.h"

#include <algorithm>

namespace kavento {

// Works out a window's form and place by plain integer arithmetic. The form is chosen by framing
// the client area and testing that against the work area; centring takes an outer size too, so the
// frame must be added beforehand.
ScreenSize outerSize(ScreenSize client, FrameExtents frame) {
    return {client.width + frame.left + frame.right, client.height + frame.top + frame.bottom};
}

bool fitsWorkArea(ScreenSize outer, ScreenRect workArea) {
    if (workArea.isEmpty()) {
        return true;
    }
    return outer.width <= workArea.width && outer.height <= workArea.height;
}

ScreenPoint centredTopLeft(ScreenSize outer, ScreenRect around, ScreenRect workArea) {
    // Half the difference may be negative: 900 wide around 800 gives -50, which the clamp below
    // lifts to the work area's edge.
    ScreenPoint topLeft{around.x + (around.width - outer.width) / 2,
                        around.y + (around.height - outer.height) / 2};
    if (!workArea.isEmpty()) {
        // The far edge first, then the near one: a window too large for the area keeps its top
        // left corner (and its title bar) inside it.
        topLeft.x = std::max(workArea.x, std::min(topLeft.x, workArea.x + workArea.width - outer.width));
        topLeft.y = std::max(workArea.y, std::min(topLeft.y, workArea.y + workArea.height - outer.height));
    }
    return topLeft;
}

WindowForm chooseWindowForm(ScreenSize designedClient, std::optional<FrameExtents> frame, ScreenRect workArea,
                            ScreenSize screen, bool maximised) {
    const WindowForm asked = maximised ? WindowForm::Maximised : WindowForm::AsDesigned;
    if (workArea.isEmpty() || screen.width <= 0 || screen.height <= 0 ||
        fitsWorkArea(outerSize(designedClient, frame.value_or(kUnannouncedFrame)), workArea)) {
        return asked;
    }
    // In an 800 x 600 work area and screen, a 792 x 554 client with the assumed frame measures 808
    // x 610 and fails above, but fits bare, so FullScreen replaces even Maximised.
    const bool fitsScreen = designedClient.width <= screen.width && designedClient.height <= screen.height;
    return fitsScreen ? WindowForm::FullScreen : asked;
}

} // namespace kavento
