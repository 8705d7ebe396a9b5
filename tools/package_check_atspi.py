#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The package check's view of the running program over AT-SPI.

Usage: package_check_atspi.py LIBDIR names          every accessible name, one a line
       package_check_atspi.py LIBDIR press NAME     presses a menu item or button
       package_check_atspi.py LIBDIR checked NAME   1 when a menu item carries its check mark
LIBDIR holds tests/atspi_names.py.  Pressing goes through the accessibility
bus, so it needs no coordinates and no keyboard focus.
"""
import sys
import time
import warnings

sys.path.insert(0, sys.argv[1])
import atspi_names  # noqa: E402
from atspi_names import Atspi  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)  # get_action_iface is still the call in this version
PRESSABLE = (Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM, Atspi.Role.RADIO_MENU_ITEM, Atspi.Role.PUSH_BUTTON)


def find(node, want, depth=0):
    if depth > 8:
        return None
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_name() == want and child.get_role() in PRESSABLE:
            return child
        found = find(child, want, depth + 1)
        if found is not None:
            return found
    return None


# A window or button may show a moment before it is on the bus (a machine
# under load): every look-up waits for it up to this long.
DEADLINE_SECONDS = 20.0


def find_waiting(app, want):
    until = time.monotonic() + DEADLINE_SECONDS
    while True:
        found = find(app, want)
        if found is not None or time.monotonic() > until:
            return found
        time.sleep(0.2)


def main():
    what = sys.argv[2]
    app = atspi_names.find_app("morvadel")
    if app is None:
        sys.exit("the program is not on the accessibility bus")
    if what == "names":
        for name, _ in atspi_names.names(app):
            print(name)
        return 0
    item = find_waiting(app, sys.argv[3])
    if item is None:
        sys.exit("nothing named %r within %d s" % (sys.argv[3], DEADLINE_SECONDS))
    if what == "press":
        action = item.get_action_iface()
        return 0 if action is not None and action.do_action(0) else "cannot press %r" % sys.argv[3]
    print(1 if item.get_state_set().contains(Atspi.StateType.CHECKED) else 0)
    return 0


sys.exit(main())
