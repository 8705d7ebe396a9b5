#!/usr/bin/python3
"""Reads accessible names of the running program over AT-SPI, as a screen
reader would, and checks the ones given on the command line.

Usage: atspi_names.py APP_NAME EXPECT...   where EXPECT is a regular
expression that some accessible name in the program must match fully;
"held:EXPR" asks for a name matching EXPR with the description "gehalten".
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


def names(node, depth=0, out=None):
    if out is None:
        out = []
    if depth > 12:
        return out
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        out.append((child.get_name() or "", child.get_description() or ""))
        names(child, depth + 1, out)
    return out


def main():
    app_name, expects = sys.argv[1].lower(), sys.argv[2:]
    app = find_app(app_name)
    if app is None:
        print("FAIL: application %r not found on the accessibility bus" % app_name)
        return 1
    found = names(app)
    print("read %d accessible objects" % len(found))
    failed = 0
    for pattern in expects:
        want_held = pattern.startswith("held:")
        rx = re.compile(pattern[5:] if want_held else pattern)
        hits = [n for n, d in found if rx.fullmatch(n) and (not want_held or d == "gehalten")]
        if hits:
            print("ok   %-40s %s" % (pattern, hits[0]))
        else:
            print("FAIL %-40s no such name" % pattern)
            failed += 1
    held = [n for n, d in found if d == "gehalten"]
    print("held dice: %s" % held)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
