#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks what a desktop and a software centre read:
# the desktop entries, the AppStream metainfo, the icons at every size, and binaries that do not
# point back into the build folder.
set -u
build=$1 prefix_id=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli identify readelf; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/deps installs it)"; exit 77; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null || fail "cmake --install failed"

for n in 1 2 3 4; do
    id=$prefix_id.Kavento$n
    desktop=$root/usr/share/applications/$id.desktop
    metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    [ -x "$root/usr/bin/Kavento$n" ] || fail "Kavento$n is not installed"
    [ -f "$desktop" ] || fail "$id.desktop is not installed"
    [ -f "$metainfo" ] || fail "$id.metainfo.xml is not installed"

    # The validators report notes that are no faults; they fail only on errors (and warnings).
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
    grep -qx "Exec=Kavento$n" "$desktop" || fail "$id.desktop does not start Kavento$n"
    grep -qx "Icon=$id" "$desktop" || fail "$id.desktop names another icon"

    for size in 16 32 48 64 128 256; do
        icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
        [ -f "$icon" ] || fail "no ${size}x${size} icon for $id"
        [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
        # The body stands free: transparent around it, fully opaque inside.
        [ "$(identify -format '%[fx:p{0,0}.a < 0.1]' "$icon")" = 1 ] || fail "$icon has a background"
        [ "$(convert "$icon" -alpha extract -format '%[fx:maxima]' info:)" = 1 ] || fail "$icon shows no body"
    done

    # A run path into the build folder would make the installed program depend on it.
    if readelf -d "$root/usr/bin/Kavento$n" | grep -Eq 'R(UN)?PATH'; then
        fail "Kavento$n carries a run path: $(readelf -d "$root/usr/bin/Kavento$n" | grep -E 'R(UN)?PATH')"
    fi
done

# Four programs, four icons: each is drawn from its own program's body and colours.
distinct=$(md5sum "$root"/usr/share/icons/hicolor/256x256/apps/*.png | cut -d' ' -f1 | sort -u | wc -l)
[ "$distinct" -eq 4 ] || fail "the four programs share icons ($distinct different ones)"

# The tree as a whole: every component has its desktop entry and icon where AppStream looks.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree rejects the installed tree"
echo "PASS: desktop entries, metainfo, icons and binaries of the installed tree"
