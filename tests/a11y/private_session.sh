# SPDX-License-Identifier: GPL-3.0-or-later
# The screen-reader tests' own display and session bus: what runs on them is found and ended
# with the test.

# Runs the calling script again on a display of its own (1024 x 768), then inside a session bus
# of its own, so nothing reaches or comes from the desktop's screen reader; then loads the
# real-window helpers. Sets launcher_bin, the AT-SPI bus launcher.
enter_private_session() {
    launcher_bin=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher_bin" ] || { echo "SKIP: at-spi2-core is missing (scripts/deps)"; exit 77; }
    . "$here/../realwindow/wm_lib.sh"
    own_display 1024x768 "$@"
    if [ "${KAVENTO_PRIVATE_BUS:-}" != yes ]; then
        KAVENTO_PRIVATE_BUS=yes exec dbus-run-session -- "$0" "$@"
    fi
    . "$here/../realwindow/lib.sh"
}

# The bus launcher, its bus and the registry may be started (again) through D-Bus activation and
# outlive their parent; everything that carries this session bus's unique address is ours.
ours() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" &&
            basename "$(dirname "$environ")"
    done
}

# Ends every process of this session bus but the test's own shell, then waits for its children.
end_session() {
    local p
    for p in $(ours); do
        [ "$p" != $$ ] && [ "$p" != "$BASHPID" ] && kill "$p" 2>/dev/null
    done
    wait 2>/dev/null
}
