#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a school's IT would use it: built by CPack, installed with apt, each
# program started from /usr/bin on a real desktop and ended with "&Beenden", then removed again.
# The machine is left as it was found, also when a step fails: the package and whatever apt
# pulled in for it are removed on exit.
set -u
build=$1
. "$(dirname "$0")/../realwindow/lib.sh"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing a package needs root"; exit 77; }
command -v apt-get >/dev/null || { echo "SKIP: no apt on this machine"; exit 77; }
# installed, config-files, not-installed, or a state in between
state() { dpkg-query -W -f='${db:Status-Status}' kavento 2>/dev/null || echo not-installed; }
if [ "$(state)" != not-installed ]; then
    echo "SKIP: kavento is already installed here; the test leaves that installation alone"
    exit 77
fi

work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as its own unprivileged user
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort; }
installed >"$work/before"
apt=(apt-get -y -q -o DPkg::Lock::Timeout=300)
cleanup() {
    local status=$?
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    if [ "$(state)" != not-installed ]; then
        DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge kavento >/dev/null 2>&1 || dpkg --purge kavento
    fi
    # Dependencies that apt installed for the package go too.
    mapfile -t added < <(installed | comm -13 "$work/before" -)
    if [ ${#added[@]} -gt 0 ]; then
        echo "removing what the package pulled in: ${added[*]}"
        DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge "${added[@]}" >/dev/null 2>&1
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/kavento_*.deb)
[ -f "${debs[0]}" ] || fail "cpack wrote no kavento_*.deb"
deb=${debs[0]}
echo "package: $(basename "$deb")"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

(cd "$work" && DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "./$(basename "$deb")") \
    || fail "apt-get install failed"
[ "$(state)" = installed ] || fail "kavento is not installed after apt-get install: $(state)"
dpkg -L kavento >"$work/files"

for n in 1 2 3 4; do
    program=/usr/bin/Kavento$n
    title="Kavento $n"
    [ "$n" -eq 4 ] && title="Kavento4"
    [ -x "$program" ] || fail "$program is missing"
    # A clean environment away from the build: only what the package and its dependencies provide.
    (cd / && exec env -i DISPLAY="$DISPLAY" HOME="$work" PATH=/usr/bin:/bin LANG=C.UTF-8 Kavento$n --seed 1) \
        >"$work/Kavento$n.log" 2>&1 &
    pid=$!
    id=$(wait_for_window "$title" "$startup_limit") ||
        { cat "$work/Kavento$n.log"; fail "the installed Kavento$n shows no window titled '$title' within $startup_limit s"; }
    end_with_beenden "$id" "$pid"
    code=$?
    pid=
    [ "$code" -eq 0 ] || { cat "$work/Kavento$n.log"; fail "the installed Kavento$n ended with exit code $code after &Beenden"; }
    echo "Kavento$n from $program: window '$title', ended with &Beenden"
done

DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove kavento >/dev/null || fail "apt-get remove failed"
[ "$(state)" = not-installed ] || fail "kavento is still known to dpkg after removal: $(state)"
while read -r path; do
    [ -d "$path" ] && continue # shared folders such as /usr/share/applications stay
    [ -e "$path" ] && fail "$path is still there after removal"
done <"$work/files"
leftovers=$(find /usr/bin /usr/share/applications /usr/share/metainfo /usr/share/icons -iname '*kavento*' 2>/dev/null)
[ -z "$leftovers" ] || fail "left behind: $leftovers"
echo "PASS: the package installs, its four programs run from /usr/bin, and it leaves without a trace"
