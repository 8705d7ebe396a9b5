#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice in different folders (tools/build_deb.sh:
# hardened flags, reproducible) and requires the same bytes, checks it with
# desktop-file-validate, appstreamcli and lintian, installs it with apt-get,
# and has a fresh unprivileged user play the installed game under Xvfb
# (tools/package_check_user.sh): a changed
# setting and a new top-ten entry must survive a restart, kept in that user's
# folders, with nothing written under /usr.  Removes the package and the user
# again, also when a step fails.  Needs root; refuses to touch a machine that
# already has the package installed.
# Usage: tools/package_check.sh [SHOTDIR]   (SHOTDIR gets a screenshot of the window)
set -eu
cd "$(dirname "$0")/.."
top=$PWD
shots="${1:-}"
[ "$(id -u)" -eq 0 ] || { echo "package_check: needs root (apt-get install, useradd)"; exit 1; }
fail() { echo "FAIL: $*" >&2; exit 1; }
if dpkg-query -W -f='${Status}' morvadel 2>/dev/null | grep -q "install ok installed"; then
    fail "morvadel is installed already; this check installs and removes it itself"
fi

# Built twice, in folders of different names: the two packages must be the
# same bytes (reproducible by default).
deb="$(tools/build_deb.sh build-deb | tail -1)"
again="$(tools/build_deb.sh build-deb-again/elsewhere | tail -1)"
echo "== package $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
echo "== reproducible: $(sha256sum "$deb" | cut -d' ' -f1) $(basename "$deb")"
echo "                 $(sha256sum "$again" | cut -d' ' -f1) $again"
cmp "$deb" "$again" || fail "two builds in different folders differ"

# ---------------------------------------------------------------- validators
work=$(mktemp -d)
user=""
cleanup() {
    set +e
    if [ -n "$user" ]; then
        # Whatever the check's own player still runs (started by this check).
        for pid in $(ps -u "$user" -o pid= 2>/dev/null); do kill "$pid" 2>/dev/null; done
        sleep 0.5
        userdel -r "$user" 2>/dev/null
    fi
    if dpkg-query -W -f='${Status}' morvadel 2>/dev/null | grep -q "install ok installed"; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y morvadel >/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$work/tree"
echo "== desktop-file-validate"
desktop-file-validate "$work/tree/usr/share/applications/morvadel.desktop"
echo "== appstreamcli validate --no-net"
# The one finding allowed is the component id that is no reverse domain name:
# the project has no domain of its own, and an invented one would claim a
# name nobody holds (and rename the launcher players have pinned).
appstreamcli validate --no-net "$work/tree/usr/share/metainfo/morvadel.metainfo.xml" | tee "$work/as.txt" || true
grep -q 'Validation was successful\|cid-desktopapp-is-not-rdns' "$work/as.txt" || fail "appstreamcli gave no result"
others=$(grep -E '^[EWIP]: ' "$work/as.txt" | grep -v 'cid-desktopapp-is-not-rdns' || true)
[ -z "$others" ] || fail "appstreamcli: $others"
echo "== lintian"
lintian -I --fail-on error,warning "$deb" | tee "$work/lintian.txt" || fail "lintian found errors or warnings"
! grep -q 'hardening-no' "$work/lintian.txt" || fail "lintian: the program lacks a hardening feature"
readelf -d "$work/tree/usr/games/morvadel" | grep -q 'FLAGS_1.*NOW.*PIE' || fail "the program is not a PIE with full RELRO"

# ---------------------------------------------------------------- installed, as a player
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >/dev/null
[ -x /usr/games/morvadel ] || fail "apt-get did not install /usr/games/morvadel"
stamp="$work/installed"
touch "$stamp"
sleep 1
user="morvadel-check-$$"
useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
# The helpers go where the player can read them (the clone may be private).
helpers="tests/xvfb_lib.sh tests/x11_screen.py tests/atspi_names.py tools/package_check_user.sh tools/package_check_atspi.py"
# shellcheck disable=SC2086
cp $helpers "$work/"
chmod 755 "$work"
for f in $helpers; do chmod 644 "$work/$(basename "$f")"; done
player_shots=""
if [ -n "$shots" ]; then player_shots="$work/shots"; install -d -o "$user" "$player_shots"; fi
runuser -l "$user" -c "bash $work/package_check_user.sh $work $player_shots" | tee "$work/run.txt"
grep -qx PASS "$work/run.txt" || fail "the installed game did not pass"
total=$(sed -n 's/^TOTAL //p' "$work/run.txt")
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$player_shots"/*.png "$shots/"; fi

# The files are the player's, where an installed copy keeps them.
cnf="$home/.config/morvadel/Morvadel.cnf"
hsc="$home/.local/share/morvadel/Morvadel.hsc"
[ -f "$cnf" ] || fail "no settings file $cnf"
[ -f "$hsc" ] || fail "no top-ten file $hsc"
[ "$(stat -c %U "$cnf")" = "$user" ] && [ "$(stat -c %U "$hsc")" = "$user" ] || fail "the files are not the player's"
flags=$(od -An -t u1 -j 2 -N 1 "$cnf" | tr -d ' ')
[ $((flags & 8)) -eq 0 ] || fail "the settings file says: against the computer (flags $flags)"
first=$(od -An -t d4 -N 4 "$hsc" | tr -d ' ')
[ "$first" = "$total" ] || fail "the top-ten file's first place holds $first, the game's total was $total"
written=$(find /usr -xdev -newer "$stamp" \( -type f -o -type l \) 2>/dev/null | head)
strays=$(find /tmp /var/tmp -maxdepth 1 -user "$user" 2>/dev/null | head)
[ -z "$strays" ] || fail "the player's session left files outside its home: $strays"
[ -z "$written" ] || fail "written under /usr: $written"
ls /usr/games/Morvadel.* 2>/dev/null && fail "data files beside the installed program"
echo "settings: $cnf (flags $flags), top ten: $hsc (first place $first)"

# ---------------------------------------------------------------- removed again
# The player's session ends with the script; give its last processes a moment.
for _ in $(seq 1 50); do
    left=$(ps -u "$user" -o pid=,comm= 2>/dev/null || true)
    [ -z "$left" ] && break
    sleep 0.1
done
[ -z "$left" ] || fail "the player's processes are still running: $left"
userdel -r "$user" 2>/dev/null   # it warns of the mail spool the user never had
! getent passwd "$user" >/dev/null || fail "cannot remove the user $user"
user=""
DEBIAN_FRONTEND=noninteractive apt-get purge -y morvadel >/dev/null
[ ! -e /usr/games/morvadel ] && [ ! -e /usr/share/morvadel ] || fail "files left after removing the package"
echo "package check passed"
