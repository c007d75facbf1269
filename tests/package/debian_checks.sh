#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb as Debian's own tools judge it: lintian reports no error and no warning, every manual
# page in it renders without a complaint from man, and every time stamp in it is the release
# date, so that the same commit always packs into the same bytes.
set -u
build=$1 epoch=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in lintian man dpkg-deb ar; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/deps installs it)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/kavento_*.deb)
[ -f "${debs[0]}" ] || fail "cpack wrote no kavento_*.deb"
deb=${debs[0]}

# Informational tags are shown but allowed; the README's packaging section names those kept.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1
status=$?
cat "$work/lintian.log"
grep -Eq '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings on $(basename "$deb")"
[ $status -eq 0 ] || fail "lintian could not check $(basename "$deb") (exit code $status)"

# One German manual page per program, rendered as man shows it, with groff's warnings on.
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
for n in 1 2 3 4; do
    page=$work/root/usr/share/man/man1/Kavento$n.1.gz
    [ -f "$page" ] || fail "no manual page for Kavento$n"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/page" 2>"$work/warnings" \
        || fail "man cannot render Kavento$n.1: $(cat "$work/warnings")"
    [ -s "$work/warnings" ] && fail "man warns about Kavento$n.1: $(cat "$work/warnings")"
    for text in BEZEICHNUNG "Kavento$n - " ÜBERSICHT "Kavento$n [--seed N]" OPTIONEN "--help" \
                EXIT-STATUS DATEIEN BEISPIELE "Kavento$n --seed 17"; do
        grep -qF -- "$text" "$work/page" || fail "Kavento$n.1 as rendered lacks '$text'"
    done
done
[ -f "$work/root/usr/share/doc/kavento/copyright" ] || fail "no copyright file"

# Time stamps: the members of the ar archive, and every entry of both tar archives in it.
(cd "$work" && ar tv "$deb") >"$work/members"
members=$(wc -l <"$work/members")
[ "$members" -ge 3 ] || fail "the .deb has $members members"
expected=$(LC_ALL=C date -u -d "@$epoch" '+%b %e %H:%M %Y')
while read -r line; do
    [[ $line == *"$expected"* ]] || fail "ar member not dated $expected: $line"
done <"$work/members"
for part in control data; do
    tar=$(cd "$work" && ar t "$deb" | grep "^$part\.tar")
    (cd "$work" && ar p "$deb" "$tar") >"$work/$tar"
    TZ=UTC tar --list --verbose --full-time -f "$work/$tar" >"$work/$part.list" || fail "cannot read $tar"
    stamp="$(TZ=UTC date -d "@$epoch" '+%F %T')"
    odd=$(grep -vF " $stamp " "$work/$part.list")
    [ -z "$odd" ] || fail "entries of $tar not dated $stamp:"$'\n'"$(head -5 <<<"$odd")"
done
echo "PASS: lintian clean, manual pages render, every time stamp is the release date"
