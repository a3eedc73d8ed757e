#!/usr/bin/python3
"""Runs a command that moves the keyboard focus in a program, and prints
what a screen reader is told of where the focus lands, as it hears it on
the AT-SPI bus.

A popup (a menu, elcalc's details panel) is no child of its application on
the bus: Qt lists only the other windows there. A screen reader finds a
popup's entries as the focus moves to them; so does this script. It listens
before the command runs, and waits for the focus to come to an object of the
role asked for, in the program with that process id:

  list       the list, or an item of it, that takes the focus: prints the
             names of all the list's items, one a line
  menu-item  a menu's entry: prints its name
  any        whatever takes the focus: prints the name of what it lies in,
             its own name, and its text if it holds one, one a line

Nothing waits for a time: a focus that does not come within GUARD seconds
(120), which no normal run comes near, ends the script with status 1.

Usage: atspi_focus.py list|menu-item|any PID COMMAND [ARGUMENT…]
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

GUARD = 120.0  # seconds
ROLES = {
    "list": (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM),
    "menu-item": (pyatspi.ROLE_MENU_ITEM,),
    "any": None,
}

if len(sys.argv) < 4 or sys.argv[1] not in ROLES:
    sys.exit(__doc__.rsplit("\n\n", 1)[-1].strip())
kind, pid, command = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
focused = []


def listen(event):
    # An event may name an object that is gone by now (a closed menu's
    # entry): such a one cannot have the focus any longer.
    try:
        if (event.detail1 == 1 and event.source.get_process_id() == pid
                and (ROLES[kind] is None or event.source.getRole() in ROLES[kind])):
            focused.append(event.source)
    except GLib.GError:
        pass


def told(obj):
    if kind == "list":
        items = obj if obj.getRole() == pyatspi.ROLE_LIST else obj.parent
        return [item.name for item in items]
    if kind == "any":
        told = [obj.parent.name, obj.name]
        try:
            told.append(obj.queryText().getText(0, -1))
        except NotImplementedError:
            pass
        return told
    return [obj.name]


pyatspi.Registry.registerEventListener(listen, "object:state-changed:focused")
status = subprocess.run(command).returncode
if status != 0:
    sys.exit(f"{' '.join(command)} failed ({status})")
context = GLib.MainContext.default()
end = time.monotonic() + GUARD
while not focused:
    if time.monotonic() > end:
        sys.exit(f"no {kind} of process {pid} took the focus within {GUARD:g} s")
    while context.pending():
        context.iteration(False)
    time.sleep(0.05)
print("\n".join(told(focused[0])))
