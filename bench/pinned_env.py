# SPDX-License-Identifier: GPL-3.0-or-later
"""The environment the benchmark scripts run the programs in."""
import os


def pinned_environment(**extra):
    """This process's environment with the platform theme pinned: no desktop may load its theme
    (gtk3 doubles time and memory), whatever desktop the benchmark is started from."""
    env = dict(os.environ)
    env["QT_QPA_PLATFORMTHEME"] = ""
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                 "KDE_FULL_SESSION", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    env.update(extra)
    return env
