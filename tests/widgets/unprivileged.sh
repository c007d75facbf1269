#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test command as the unprivileged user "nobody": file permissions do not bind root, so
# the read-only cases of the picture export are only real this way. Skips (77) unless run as
# root with setpriv at hand.
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "not root: the ordinary run already covers these cases"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv not found"; exit 77; }
scratch=$(mktemp -d)
chmod 0777 "$scratch"
trap 'rm -rf "$scratch"' EXIT
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env HOME="$scratch" TMPDIR="$scratch" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen "$@"
