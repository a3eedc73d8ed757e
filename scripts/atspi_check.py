#!/usr/bin/python3
"""Looks at elcalc from outside, as a screen reader does: over the AT-SPI bus.

Run through scripts/atspi-check.sh, which gives it a session bus, the
accessibility bus, a virtual X display and a window manager. It starts
elcalc, drives it with the keyboard only (xdotool), prints what the
accessibility tree shows of each window it opens (roles and names; the hidden
frequency holders must not be there) and every event a screen reader listens
to, and says which events carried each computed result, and the standard
values a computed resistance is described with.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ELCALC = sys.argv[1] if len(sys.argv) > 1 else "build/release/elcalc"
EVENTS = [
    "object:text-changed:insert",
    "object:text-changed:delete",
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "object:announcement",
    "window:activate",
]

heard = []


def describe(obj):
    try:
        return f"{obj.getRoleName()} '{obj.name}'"
    except Exception:  # the object may be gone already
        return "<gone>"


def listen(event):
    data = event.any_data
    if not isinstance(data, (str, int, float)):
        data = describe(data) if data is not None else ""
    heard.append((event.type, describe(event.source), event.detail1, data))


def pump(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def key(*keys):
    for k in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)
        pump(0.4)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(50):
        for app in desktop:
            if app is not None and app.name == "elcalc":
                return app
        pump(0.2)
    sys.exit("elcalc did not appear on the accessibility bus")


def dump(obj, depth=0):
    states = obj.getState()
    shown = "showing" if states.contains(pyatspi.STATE_SHOWING) else "not showing"
    print(f"{'  ' * depth}{obj.getRoleName()} '{obj.name}' ({shown})")
    for child in obj:
        if child is not None:
            dump(child, depth + 1)


def named(obj, name):
    """The first object under obj with that accessible name."""
    for child in obj:
        if child is None:
            continue
        if child.name == name:
            return child
        found = named(child, name)
        if found is not None:
            return found
    return None


def window(app, title):
    for _ in range(25):
        for w in app:
            if w is not None and w.name == title:
                return w
        pump(0.2)
    sys.exit(f"no window '{title}' on the accessibility bus")


def report(action, result):
    """Prints the events since the last report and which carried the result."""
    print(f"\n== {action}")
    carriers = []
    for kind, source, detail, data in heard:
        print(f"   {kind:48} {source:28} {detail!s:3} {data}")
        if result and isinstance(data, str) and result in data:
            carriers.append(f"{kind} from {source}")
    if result:
        print(f"   -> '{result}' was carried by: " + ("; ".join(carriers) or "NOTHING"))
    heard.clear()


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([ELCALC], env=env)
    try:
        for event in EVENTS:
            pyatspi.Registry.registerEventListener(listen, event)
        app = application()
        pump(1.0)
        print("== The menu")
        dump(window(app, "主窗口"))
        heard.clear()

        key("Tab", "Return")  # "振荡频率"
        resonance = window(app, "振荡频率")
        pump(0.5)
        print("\n== The resonance window (no holder may show)")
        dump(resonance)
        heard.clear()

        key("Return")  # the LC "频率" has the focus
        report("LC 频率 pressed with Enter", "15.92K")

        key("Tab", "Tab", "Tab", "Return")  # the RLC "频率": its message box
        report("RLC 频率 pressed with Enter (the design values do not oscillate)", "电阻太大")
        key("Return")  # OK
        heard.clear()

        key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return")  # "返回"
        window(app, "主窗口")
        key("Tab", "Tab", "Tab", "Return")  # "电阻计算"
        resistor = window(app, "电阻计算")
        pump(0.5)
        print("\n== The resistor window")
        dump(resistor)
        heard.clear()
        key("Tab", "Tab", "Tab", "Tab", "Return")  # "R并"
        report("R并 pressed with Enter", "5.00")
        print("   R并's description, its standard values:")
        for line in named(resistor, "并联电阻R并").description.splitlines():
            print(f"     {line}")
    finally:
        program.terminate()
        program.wait(timeout=10)


if __name__ == "__main__":
    main()
