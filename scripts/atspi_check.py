#!/usr/bin/python3
"""Looks at elcalc from outside, as a screen reader does: over the AT-SPI bus.

Run through scripts/atspi-check.sh, which gives it a session bus, the
accessibility bus, a virtual X display and a window manager. It starts
elcalc, drives it with the keyboard only (xdotool), prints what the
accessibility tree shows of each window it opens (roles and names; the hidden
frequency holders must not be there) and every event a screen reader listens
to, and says which events carried each computed result, and the standard
values a computed resistance is described with. Then it edits R1 through the
editable-text interface, as on-screen keyboards and dictation do, and checks
that the field takes a number and refuses anything else whole with the
message; it exits with 1 when any of those checks fails.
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
failures = 0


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


def check(passed, what):
    global failures
    if not passed:
        failures += 1
    print(f"{'ok:  ' if passed else 'FAIL:'} {what}", flush=True)


def labels_under(obj):
    """The texts of the labels under obj."""
    texts = []
    for child in obj:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL and child.name:
            texts.append(child.name)
        texts += labels_under(child)
    return texts


def press_button_in(obj):
    for child in obj:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            child.queryAction().doAction(0)
            return True
        if press_button_in(child):
            return True
    return False


def answer_messages(app, seconds=2.0):
    """Answers each message box titled 提示 that opens until none has for
    that many seconds; gives the texts they showed."""
    shown = []
    quiet_since = time.time()
    while time.time() - quiet_since < seconds:
        pump(0.2)
        boxes = [w for w in app if w is not None and w.name == "提示"
                 and w.getState().contains(pyatspi.STATE_SHOWING)]
        if not boxes:
            continue
        box = boxes[0]
        shown.append(" ".join(labels_under(box)))
        if not press_button_in(box):
            key("Return")
        for _ in range(25):
            pump(0.2)
            if not box.getState().contains(pyatspi.STATE_SHOWING):
                break
        else:
            sys.exit("a message box titled 提示 would not close")
        quiet_since = time.time()
    return shown


def type_over(field, text):
    """Gives field the focus, as a screen reader does, and types text over
    what it holds."""
    field.queryComponent().grabFocus()
    for _ in range(25):
        pump(0.2)
        if field.getState().contains(pyatspi.STATE_FOCUSED):
            break
    key("End", "shift+Home", *text)


def editable_text_rows(app, resistor):
    """Edits R1 the way assistive technology does; each row starts from "10"."""
    r1 = named(resistor, "电阻R1")
    rows = [
        # (the call as printed, the call, the message expected, R1 after it);
        # 2 is the end of "10".
        ('insertText(0, "-1,5e9abc")', lambda e: e.insertText(0, "-1,5e9abc", 9), "请输入有效数字", "10"),
        ('setTextContents("1.2.3")', lambda e: e.setTextContents("1.2.3"), "请输入有效数字", "10"),
        ('insertText(2, "5")', lambda e: e.insertText(2, "5", 1), None, "105"),
    ]
    for what, call, expected_message, expected_text in rows:
        type_over(r1, "10")
        before = r1.queryText().getText(0, -1)
        if before != "10":
            check(False, f'{what}: R1 reads "{before}" before it, not "10"')
            continue
        try:
            call(r1.queryEditableText())
        except Exception as error:  # a call left without an answer
            check(False, f"{what} on 电阻R1 raised {error}")
        shown = answer_messages(app)
        text = r1.queryText().getText(0, -1)
        expected = [expected_message] if expected_message else []
        check(len(shown) == len(expected) and all(e in m for e, m in zip(expected, shown)),
              f"{what} on 电阻R1: {quoted(shown)}, expected {quoted(expected)}")
        check(text == expected_text, f'{what} on 电阻R1 leaves "{text}", expected "{expected_text}"')


def quoted(messages):
    return "; ".join(f'"{m}"' for m in messages) or "no message"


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

        print("\n== R1 edited through its editable-text interface")
        editable_text_rows(app, resistor)
        heard.clear()
    finally:
        program.terminate()
        program.wait(timeout=10)


if __name__ == "__main__":
    main()
    print("all checks passed" if failures == 0 else f"{failures} checks failed")
    sys.exit(1 if failures else 0)
