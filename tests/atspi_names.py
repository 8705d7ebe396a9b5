#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads accessible names of the running program over AT-SPI, as a screen
reader would, and checks the ones given on the command line.

Usage: atspi_names.py APP_NAME repeated-face [FACES]
                      prints "DIE FACES": the number of a die whose face
                      another die shows too (0 if none) and the five faces
                      (e.g. 3,4,4,1,6), once all five show faces other than
                      FACES (those before a roll), or after 10 s what shows
       atspi_names.py APP_NAME dump   prints "role|name|description" per object
       atspi_names.py APP_NAME wait-line REGEX SECONDS
       atspi_names.py APP_NAME wait-no-line REGEX SECONDS
                      until some "role|name|description" line matches REGEX
                      (or none does), read afresh every quarter second; exits 1
                      when the time is over
       atspi_names.py APP_NAME [--within SECONDS] EXPECT...   where EXPECT is a regular
expression that some accessible name in the program must match fully;
"held:EXPR" asks for a name matching EXPR with the description "gehalten";
"pairheld:i:j" asks that exactly die j and the dice showing die i's face are
held (die i double-clicked, die j clicked); "groupheld:i" that exactly the
dice showing die i's face are.  The names are read again until
the checks hold, for up to SECONDS (default 15).
Only single properties are read (Qt answers Properties.Get; asking for all
properties at once is not something it handles well).
"""
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_app(name, timeout=15.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and (app.get_name() or "").lower() == name:
                return app
        time.sleep(0.3)
    return None


def names(node, depth=0, out=None, roles=False):
    if out is None:
        out = []
    if depth > 12:
        return out
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        entry = (child.get_name() or "", child.get_description() or "")
        out.append((child.get_role_name(),) + entry if roles else entry)
        names(child, depth + 1, out, roles)
    return out


def fresh_names(app, roles=False):
    """The names as they are now: what was read before is not kept (the
    library keeps what it read once, and a later look would see it again)."""
    app.clear_cache()
    return names(app, roles=roles)


def dice_of(found):
    """{die: (face, held)} for the dice whose names show a face."""
    dice = {}
    for n, d in found:
        m = re.fullmatch(r"Würfel ([1-5]): ([1-6])", n)
        if m:
            dice[int(m.group(1))] = (int(m.group(2)), d == "gehalten")
    return dice


def wait_line(app, pattern, seconds, present):
    rx = re.compile(pattern)
    until = time.monotonic() + seconds
    while True:
        lines = ["|".join(entry) for entry in fresh_names(app, roles=True)]
        if any(rx.search(line) for line in lines) == present:
            return 0
        if time.monotonic() > until:
            return 1
        time.sleep(0.25)


def main():
    app_name, expects = sys.argv[1].lower(), sys.argv[2:]
    deadline = CHECK_DEADLINE
    if expects[:1] == ["--within"]:
        deadline, expects = float(expects[1]), expects[2:]
    app = find_app(app_name)
    if app is None:
        print("FAIL: application %r not found on the accessibility bus" % app_name)
        return 1
    if expects == ["dump"]:
        for entry in names(app, roles=True):
            print("|".join(entry))
        return 0
    if len(expects) == 3 and expects[0] in ("wait-line", "wait-no-line"):
        return wait_line(app, expects[1], float(expects[2]), expects[0] == "wait-line")
    if expects[:1] == ["repeated-face"] and len(expects) <= 2:
        # A roll shows a moment later on the bus: the faces are read until
        # they are there and no longer those from before it.
        before = expects[1] if len(expects) == 2 else ""
        until = time.monotonic() + 10.0
        while True:
            faces = {k: f for k, (f, _) in dice_of(fresh_names(app)).items()}
            shown = ",".join(str(faces.get(k, "-")) for k in range(1, 6))
            if (len(faces) == 5 and shown != before) or time.monotonic() > until:
                break
            time.sleep(0.2)
        repeated = [k for k in sorted(faces) if list(faces.values()).count(faces[k]) > 1]
        print(repeated[0] if repeated else 0, shown)
        return 0
    found = names(app)
    # What a window shows reaches the bus a moment later: the checks are
    # made again on fresh names until they hold or the deadline passes.
    start = time.monotonic()
    until = start + deadline
    while True:
        failed, lines = check(found, list(expects))
        if not failed or time.monotonic() > until:
            break
        # Each look reads every object: a long wait looks less often.
        time.sleep(0.3 if time.monotonic() < start + 5 else 1.0)
        found = fresh_names(app)
    print("read %d accessible objects" % len(found))
    print("\n".join(lines))
    return 1 if failed else 0


CHECK_DEADLINE = 15.0


def check(found, expects):
    failed = 0
    lines = []
    dice = dice_of(found)
    for pattern in [p for p in expects if p.startswith(("pairheld:", "groupheld:"))]:
        expects.remove(pattern)
        i, j = (int(v) for v in (pattern.split(":")[1:] + [0])[:2])
        if len(dice) != 5:
            lines.append("FAIL %s: dice not all read: %s" % (pattern, dice))
            failed += 1
            continue
        want = {k for k, (f, _) in dice.items() if f == dice[i][0]} | ({j} if j else set())
        got = {k for k, (_, h) in dice.items() if h}
        lines.append("%s %-40s held %s, expected %s" % ("ok  " if want == got else "FAIL", pattern, sorted(got), sorted(want)))
        failed += want != got
    for pattern in expects:
        want_held = pattern.startswith("held:")
        rx = re.compile(pattern[5:] if want_held else pattern)
        hits = [n for n, d in found if rx.fullmatch(n) and (not want_held or d == "gehalten")]
        if hits:
            lines.append("ok   %-40s %s" % (pattern, hits[0]))
        else:
            lines.append("FAIL %-40s no such name" % pattern)
            failed += 1
    lines.append("held dice: %s" % [n for n, d in found if d == "gehalten"])
    return failed, lines


if __name__ == "__main__":
    sys.exit(main())
