#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays a whole game alone in seven columns with keys only, reading the
window over AT-SPI as a screen reader would: each turn Tab (or Shift+Tab)
to a roll button and Space, Shift+Tab into the sheet, the arrow keys to the
open cell whose description promises the most points, Return.  At the end
the top-ten dialog must show the player's total.  Every look-up waits on a
deadline.

Usage: atspi_keyboard_game.py APP_NAME WINDOW_ID SCREENSHOT_FOLDER
Prints one line per turn and "PASS <total>" at the end; exits 1 on a failure.
"""
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

CATEGORIES = ["Einer", "Zweier", "Dreier", "Vierer", "Fünfer", "Sechser", "2 Paar", "3er Pasch", "4er Pasch",
              "FullHouse", "Kl. Straße", "Gr. Straße", "Pentoro", "Chance"]
CELL = re.compile(r"(%s), Spalte ([1-7]): (.*)" % "|".join(re.escape(c) for c in CATEGORIES))
POINTS = re.compile(r"[^:]+: (\d+) Punkte?\b.*")
DIE = re.compile(r"Würfel ([1-5]): (leer|[1-6])")
DEADLINE = 10.0


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


# The focus events the program sends, as (name, description) of their source
# read when the event arrives: what a screen reader announces; and their
# sources, where the focus is looked for first.
FOCUS_EVENTS = []
FOCUS_SOURCES = []


def on_event(event):
    if event.detail1 == 1 and event.source is not None:
        FOCUS_EVENTS.append((event.source.get_name() or "", event.source.get_description() or ""))
        FOCUS_SOURCES.append(event.source)


def dispatch_events():
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(what, test, timeout=DEADLINE):
    end = time.time() + timeout
    while True:
        dispatch_events()
        got = test()
        if got:
            return got
        if time.time() > end:
            fail("waited %.0f s for %s" % (timeout, what))
        time.sleep(0.05)


def find_app(name):
    def look():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            # Under some themes an empty second application shares the name.
            if app is not None and (app.get_name() or "").lower() == name and app.get_child_count() > 0:
                return app
        return None
    return wait_for("the application on the accessibility bus", look, 20.0)


def walk(node, out, depth=0):
    if depth > 12:
        return out
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            out.append(child)
            walk(child, out, depth + 1)
    return out


def fresh(obj):
    obj.clear_cache()
    return obj


def name(obj):
    return fresh(obj).get_name() or ""


def description(obj):
    return fresh(obj).get_description() or ""


def focused(obj):
    return fresh(obj).get_state_set().contains(Atspi.StateType.FOCUSED)


class Window:
    def __init__(self, app, win):
        self.app, self.win = app, win
        objects = walk(app, [])
        self.cells = {}  # (row index in CATEGORIES, column 0-6) -> object
        self.filled = set()  # the cells this game has entered: they stay filled
        self.dice, self.rolls = {}, []
        for o in objects:
            n = o.get_name() or ""
            m = CELL.fullmatch(n)
            if m and not n.startswith("Computer:"):
                self.cells[(CATEGORIES.index(m.group(1)), int(m.group(2)) - 1)] = o
            m = DIE.fullmatch(n)
            if m:
                self.dice[int(m.group(1))] = o
            if o.get_role() == Atspi.Role.PUSH_BUTTON and n == "Würfeln":
                self.rolls.append(o)
        if len(self.cells) != 98 or len(self.dice) != 5 or len(self.rolls) != 2:
            fail("found %d cells, %d dice, %d roll buttons" % (len(self.cells), len(self.dice), len(self.rolls)))

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--window", self.win, "--delay", "20"] + list(names), check=True)

    def focused_cell(self, ask_all=True):
        # The cell that said last that it took the focus, when it still has it;
        # else (ask_all) every cell is asked.
        places = {o: p for p, o in self.cells.items()}
        for o in reversed(FOCUS_SOURCES[-3:]):
            if o in places and focused(o):
                return places[o]
        if ask_all:
            for place, o in self.cells.items():
                if focused(o):
                    return place
        return None

    def focused_cell_soon(self, since):
        # A cell that takes the focus says so at once: every cell is asked only
        # when no such word came within a second.
        return self.focused_cell(ask_all=time.time() > since + 1.0)

    def roll_focused(self):
        return any(focused(o) for o in self.rolls)

    def faces(self):
        out = []
        for i in range(1, 6):
            m = DIE.fullmatch(name(self.dice[i]))
            out.append(m.group(2) if m else "?")
        return out


def main():
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:focused")
    app = find_app(sys.argv[1].lower())
    w = Window(app, sys.argv[2])
    for turn in range(1, 99):
        # To a roll button: the sheet is the last stop, so Tab comes round to it.
        presses = 0
        while not w.roll_focused():
            presses += 1
            if presses > 40:
                fail("turn %d: Tab never reached a roll button" % turn)
            w.keys("Tab")
            time.sleep(0.03)
        w.keys("space")
        faces = wait_for("the dice of turn %d" % turn, lambda: (lambda f: all(d.isdigit() for d in f) and f)(w.faces()))
        # Into the sheet, unless the forced entry took the focus there already
        # (the cell would have said so).
        dispatch_events()
        place = w.focused_cell(ask_all=False)
        if place is None:
            w.keys("shift+Tab")
            since = time.time()
            place = wait_for("the sheet's focus in turn %d" % turn, lambda: w.focused_cell_soon(since))
        # The open cell whose preview promises the most points.
        best, best_points = None, -1
        for p, o in w.cells.items():
            if p in w.filled or not name(o).endswith(": leer"):
                continue
            m = POINTS.fullmatch(description(o))
            if m and int(m.group(1)) > best_points:
                best, best_points = p, int(m.group(1))
        if best is None:
            fail("turn %d: no open cell takes the dice %s" % (turn, "".join(faces)))
        steps = ["Down" if best[0] > place[0] else "Up"] * abs(best[0] - place[0])
        steps += ["Right" if best[1] > place[1] else "Left"] * abs(best[1] - place[1])
        if steps:
            w.keys(*steps)
        wait_for("the focus on cell %s in turn %d" % (best, turn), lambda: focused(w.cells[best]))
        # The focus event of the cell carries its name and its preview.
        target = name(w.cells[best])
        event = wait_for("the focus event of %s" % target,
                         lambda: next((e for e in reversed(FOCUS_EVENTS) if e[0] == target), None))
        heard = event[1]
        if heard != description(w.cells[best]) or not POINTS.fullmatch(heard):
            fail("turn %d: the focus event of %s says '%s'" % (turn, target, heard))
        if turn == 2:
            subprocess.run(["import", "-window", "root", sys.argv[3] + "/focus.png"], check=False)
        w.keys("Return")
        shown = wait_for("the entry of turn %d" % turn,
                         lambda: (lambda n: None if n.endswith(": leer") else n)(name(w.cells[best])))
        w.filled.add(best)
        print("turn %2d: dice %s, %d keys to %s (heard '%s'), now '%s'" %
              (turn, "".join(faces), len(steps), best, heard, shown))
    # The game is over: the player's total, then the top-ten dialog with it.
    objects = walk(app, [])
    totals = [m.group(1) for m in (re.fullmatch(r"Gesamtpunkte Spieler: (-?\d+)", o.get_name() or "") for o in objects) if m]
    if not totals:
        fail("no player's total on the bus")

    def top_ten():
        for o in walk(app, []):
            if (o.get_name() or "") == "Bestenliste" and o.get_role() in (Atspi.Role.FRAME, Atspi.Role.DIALOG, Atspi.Role.WINDOW):
                return o
        return None
    dialog = wait_for("the top-ten dialog", top_ten)
    if not any((o.get_name() or "") == totals[0] for o in walk(dialog, [])):
        fail("the top-ten dialog does not show the total %s" % totals[0])
    print("PASS %s" % totals[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
