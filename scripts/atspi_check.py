#!/usr/bin/python3
"""Looks at elcalc from outside, as a screen reader does: over the AT-SPI bus.

Run through scripts/atspi-check.sh, which gives it a session bus, the
accessibility bus, a virtual X display and a window manager. It starts
elcalc and drives it with the keyboard only (xdotool), and checks what a
screen reader is shown: the controls of each window it opens by role and
name, the pictures as images, no hidden frequency holder; that each computed
result is carried by the events a screen reader listens to (the field's text
inserted, and a notification naming the field), and that a computed
resistance is described with its standard values. Then it edits R1 through
the editable-text interface, as on-screen keyboards and dictation do, and
checks that the field takes a number and refuses anything else whole with the
message.

Then come the cases of things an assistive tool, a desktop component or a
script may send at a bad moment or with extreme arguments, each in a program
of its own, started for it and ended after it: buttons pressed through the
bus while a message box is open, offsets far outside a field's text, a range
of ten million characters asked for its extents, a text of 32,766 characters
inserted. Each checks that the program lives on, that what it shows is still
sound, and that it still works.

Nothing waits for a time: each step waits for what it is after (an event, a
window, a state, the program done with what it was sent), under a guard that
only ends a wait for something that never comes. The script prints each
check, ends with "N passed, N failed", and exits with 1 when any failed.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi, Gio, GLib

ELCALC = sys.argv[1] if len(sys.argv) > 1 else "build/release/elcalc"
SETTLED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "x11_settled.py")
GUARD = 120.0  # seconds; no normal run comes near, on any machine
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
passed = 0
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


def pump():
    """Hands the events that have come to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def key(*keys):
    for k in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)


def check(ok, what):
    global passed, failures
    if ok:
        passed += 1
    else:
        failures += 1
    print(f"{'ok:  ' if ok else 'FAIL:'} {what}", flush=True)


class Unfinished(Exception):
    """A case cannot go on: what it waited for did not come."""


class Skipped(Exception):
    """A case cannot go on after a failed check, already printed."""


def poll_for(condition, timeout=GUARD):
    """Pumps events until condition() gives something true, and gives it;
    gives None when timeout seconds pass first."""
    end = time.monotonic() + timeout
    while True:
        pump()
        value = condition()
        if value or time.monotonic() > end:
            return value or None
        time.sleep(0.05)


def wait_for(what, condition, timeout=GUARD):
    value = poll_for(condition, timeout)
    if value is None:
        raise Unfinished(f"{what} did not come within {timeout:g} s")
    return value


def must(ok, what):
    check(ok, what)
    if not ok:
        raise Skipped()


def on_bus(pid):
    """The program with that process id on the accessibility bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.GError:  # an application that has just ended
            pass
    return None


def x_windows(pid, title=None, visible=False):
    """The program's X windows (with that title; shown), by id."""
    command = ["xdotool", "search", "--all", "--pid", str(pid)]
    if visible:
        command.append("--onlyvisible")
    if title:
        command += ["--name", f"^{title}$"]
    return subprocess.run(command, capture_output=True, text=True).stdout.split()


def settled(pid):
    """Returns once the program has handled everything it was sent, over the
    bus and from the X server, and what that queued, such as a message box
    (see scripts/x11_settled.py)."""
    windows = x_windows(pid, visible=True)
    if not windows:
        raise Unfinished("no window of the program shows")
    if subprocess.run(["/usr/bin/python3", SETTLED, windows[0], str(GUARD)]).returncode != 0:
        raise Unfinished("the program did not answer the X server")


def boxes_open(pid):
    """The titles of the message boxes the program has open, as its X
    windows tell: a box's window lives exactly as long as the box."""
    return [title for title in ("提示", "警告！", "错误！") if x_windows(pid, title)]


def dump(obj, depth=0):
    states = obj.getState()
    shown = "showing" if states.contains(pyatspi.STATE_SHOWING) else "not showing"
    print(f"{'  ' * depth}{obj.getRoleName()} '{obj.name}' ({shown})")
    for child in obj:
        if child is not None:
            dump(child, depth + 1)


def descendants(obj):
    for child in obj:
        if child is not None:
            yield child
            yield from descendants(child)


def named(obj, name):
    """The first object under obj with that accessible name."""
    return next((child for child in descendants(obj) if child.name == name), None)


def with_role(obj, role):
    return [child.name for child in descendants(obj) if child.getRole() == role]


def showing(app, title):
    """The showing window titled so, or None."""
    for w in app:
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def active(window):
    return window.getState().contains(pyatspi.STATE_ACTIVE)


def wait_window(app, title, timeout=GUARD):
    return wait_for(f"the window {title}", lambda: showing(app, title), timeout)


def wait_active(app, title):
    """The window titled so, once it shows and has the keyboard."""
    window = wait_window(app, title)
    wait_for(f"the window {title} active", lambda: active(window))
    return window


def labels_under(obj):
    """The texts of the labels under obj."""
    return [child.name for child in descendants(obj) if child.getRole() == pyatspi.ROLE_LABEL and child.name]


def press_button_in(obj):
    for child in descendants(obj):
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            child.queryAction().doAction(0)
            return True
    return False


def report(action, result):
    """Prints the events since the last report; gives those that carried
    the result."""
    print(f"\n== {action}")
    carriers = []
    for kind, source, detail, data in heard:
        print(f"   {kind:48} {source:28} {detail!s:3} {data}")
        if result and isinstance(data, str) and result in data:
            carriers.append((kind, source, data))
    heard.clear()
    return carriers


def carried(result):
    return [data for kind, source, detail, data in heard if isinstance(data, str) and result in data]


def check_result(action, result, field_name):
    """The result was written into the field and a screen reader told of it:
    its text inserted into the field, and a notification naming the field."""
    wait_for(f"an event carrying {result}", lambda: any(f"：{result}" in d for d in carried(result)))
    carriers = report(action, result)
    check(any(kind == "object:text-changed:insert" and source == f"text '{field_name}'"
              for kind, source, data in carriers),
          f"{action}: \"{result}\" is inserted into {field_name}")
    check(any(kind in ("object:state-changed:showing", "object:announcement") and f"{field_name}：{result}" in data
              for kind, source, data in carriers),
          f"{action}: a notification says \"{field_name}：{result}\"")


def check_controls(window, buttons, fields, images=()):
    """The window shows its buttons and fields, named by their quantities and
    units, and its pictures as images named by what they show; everything in
    its tree shows (a hidden holder would not)."""
    title = window.name
    check(sorted(with_role(window, pyatspi.ROLE_PUSH_BUTTON)) == sorted(buttons),
          f"{title}: the buttons {', '.join(buttons)}")
    check(sorted(with_role(window, pyatspi.ROLE_TEXT)) == sorted(fields),
          f"{title}: the fields{': ' + ', '.join(fields) if fields else ': none'}")
    check(sorted(with_role(window, pyatspi.ROLE_IMAGE)) == sorted(images),
          f"{title}: the pictures as images{': ' + ', '.join(images) if images else ': none'}")
    hidden = [describe(o) for o in descendants(window) if not o.getState().contains(pyatspi.STATE_SHOWING)]
    check(not hidden, f"{title}: nothing hidden in its tree" + (f" (hidden: {', '.join(hidden)})" if hidden else ""))


def answer_expected(pid, app, expected):
    """Answers the message box expected (a text it holds), or checks that
    none opens; then that no other box follows. Gives the texts shown."""
    shown = []
    if expected:
        box = poll_for(lambda: showing(app, "提示"))
        if box is None:
            return shown
        shown.append(" ".join(labels_under(box)))
        if not press_button_in(box):
            key("Return")
        wait_for("the 提示 box closing", lambda: not x_windows(pid, "提示"))
    settled(pid)
    shown += [f"(another box: {title})" for title in boxes_open(pid)]
    return shown


def type_over(pid, field, text):
    """Gives field the focus, as a screen reader does, and types text over
    what it holds."""
    field.queryComponent().grabFocus()
    wait_for(f"{field.name} focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    key("End", "shift+Home", *text)
    settled(pid)


def editable_text_rows(pid, app, resistor):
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
        type_over(pid, r1, "10")
        before = text_of(r1)
        if before != "10":
            check(False, f'{what}: R1 reads "{before}" before it, not "10"')
            continue
        try:
            call(r1.queryEditableText())
        except Exception as error:  # a call left without an answer
            check(False, f"{what} on 电阻R1 raised {error}")
        shown = answer_expected(pid, app, expected_message)
        text = text_of(r1)
        expected = [expected_message] if expected_message else []
        check(len(shown) == len(expected) and all(e in m for e, m in zip(expected, shown)),
              f"{what} on 电阻R1: {quoted(shown)}, expected {quoted(expected)}")
        check(text == expected_text, f'{what} on 电阻R1 leaves "{text}", expected "{expected_text}"')


def quoted(messages):
    return "; ".join(f'"{m}"' for m in messages) or "no message"


def text_of(obj):
    return obj.queryText().getText(0, -1)


# The cases below each run in a program of their own.

CALL_GUARD_MS = 60_000  # a program that answers no call in this long hangs
EXTENTS_GUARD = 60  # seconds a range's extents are waited for (ten million offsets take about 1 s)
HUGE_EXTENTS_GUARD = 30  # the same for a range to the end of the offsets, which never comes
INT_MIN, INT_MAX = -2**31, 2**31 - 1


def how_it_ended(process, errors):
    """How a program has ended, with the last line it wrote to its standard
    error (kept in the file errors), or that it still runs."""
    status = process.poll()
    if status is None:
        return "it still runs"
    errors.seek(0)
    lines = [line for line in errors.read().decode(errors="replace").splitlines() if line.strip()]
    how = f"it was killed by signal {-status}" if status < 0 else f"it exited with status {status}"
    return how + (f', its last words "{lines[-1]}"' if lines else "")


class Fresh:
    """elcalc started for one case; its standard error is kept, to tell how
    it ended."""

    def __init__(self):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([ELCALC], env=env, stdout=subprocess.DEVNULL, stderr=self.errors)
        try:
            self.app = wait_for("elcalc on the accessibility bus", lambda: on_bus(self.process.pid))
        except Unfinished:
            self.end()
            raise

    def how_it_ended(self):
        return how_it_ended(self.process, self.errors)

    def alive(self, obj):
        """Whether the program still runs once it has answered a call on obj,
        or on any window of its own when obj is gone: it answers a call after
        whatever it was sent before."""
        try:
            targets = [obj] + [w for w in self.app if w is not None]
        except GLib.GError:  # the program is gone
            targets = []
        for target in targets:
            try:
                target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return self.process.poll() is None
            except (GLib.GError, NotImplementedError):  # gone, or the program is
                continue
        try:
            self.process.wait(timeout=30)  # a program that is going has gone by then
        except subprocess.TimeoutExpired:
            pass
        return self.process.poll() is None

    def must_live(self, obj, after):
        alive = self.alive(obj)
        must(alive, f"the program lives on after {after}" + ("" if alive else f": {self.how_it_ended()}"))

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=GUARD)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.errors.close()


def message_boxes(app):
    """The showing message boxes, alerts and dialogs, of app."""
    return [w for w in app if w is not None and w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
            and w.getState().contains(pyatspi.STATE_SHOWING)]


def closed(window):
    try:
        states = window.getState()
        return states.contains(pyatspi.STATE_DEFUNCT) or not states.contains(pyatspi.STATE_SHOWING)
    except GLib.GError:  # gone from the tree
        return True


def press(obj, to_the_end=True):
    """Does obj's press action, as an assistive tool does. Qt carries it out
    as an animated click: the button shows pressed for a tenth of a second
    and is clicked as it comes up; with to_the_end, waits until it is up."""
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)
    if to_the_end:
        poll_for(lambda: up(obj))


def up(button_):
    try:
        states = button_.getState()
        return states.contains(pyatspi.STATE_DEFUNCT) or not states.contains(pyatspi.STATE_PRESSED)
    except GLib.GError:  # gone
        return True


def button(window, name):
    found = named(window, name)
    if found is None or found.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        raise Unfinished(f"no button {name} in {window.name}")
    return found


def field(window, name):
    found = named(window, name)
    if found is None:
        raise Unfinished(f"no field {name} in {window.name}")
    return found


def open_from_menu(run, button_name, title):
    press(button(wait_window(run.app, "主窗口"), button_name))
    return wait_window(run.app, title)


def answer(run, box, near, how="OK"):
    """Answers a message box, with its first button pressed through the bus
    (OK) or with Return typed into it; waits until the box has closed and
    the program has answered after it."""
    title = box.name
    if how == "OK":
        if not press_button_in(box):
            raise Unfinished(f"no button in the {title} box")
    else:
        wait_for(f"the {title} box active", lambda: box.getState().contains(pyatspi.STATE_ACTIVE))
        key(how)
    wait_for(f"the {title} box closing", lambda: closed(box))
    run.must_live(near, f"the {title} box is answered with {how}")


def empty_r1_and_r2(resistor):
    for name in ("电阻R1", "电阻R2"):
        r = field(resistor, name)
        r.queryEditableText().setTextContents("")
        must(text_of(r) == "", f'{name} emptied with setTextContents("")')


def still_open(run, when):
    must(showing(run.app, "电阻计算") is not None and showing(run.app, "主窗口") is None,
         f"电阻计算 is still open, and no menu, {when}")


def open_warning(run, resistor):
    """R1 and R2 emptied, R并 pressed: its 警告！ box."""
    empty_r1_and_r2(resistor)
    press(button(resistor, "R并"))
    return wait_window(run.app, "警告！")


def open_refusal(run, resistor):
    """"x" inserted into R1's "10": its 提示 box."""
    r1 = field(resistor, "电阻R1")
    started = time.time()
    r1.queryEditableText().insertText(0, "x", 1)
    print(f'      insertText(0, "x") answered in {time.time() - started:.2f} s')
    box = wait_window(run.app, "提示")
    shown = " ".join(labels_under(box))
    check("请输入有效数字" in shown, f'insertText(0, "x") into R1 opens the 提示 box: "{shown}"')
    return box


def case_pressed_under_a_box(open_box, navigate, answer_with):
    """A message box opened by open_box; navigate (返回 or 退出) pressed
    through the bus under it; the box answered with answer_with. The window
    must stay, and still work: R并 computed, then navigate pressed again."""
    def case(run):
        resistor = open_from_menu(run, "电阻计算", "电阻计算")
        box = open_box(run, resistor)
        title = box.name
        press(button(resistor, navigate))
        run.must_live(resistor, f"{navigate} pressed under the {title} box")
        still_open(run, f"after {navigate} pressed under the {title} box")
        check(not closed(box), f"the {title} box is still open")
        answer(run, box, resistor, answer_with)
        still_open(run, f"once the {title} box is answered")
        r1 = field(resistor, "电阻R1")
        if title == "提示":
            check(text_of(r1) == "10", f'R1 still reads "10": "{text_of(r1)}"')
        r_parallel = field(resistor, "并联电阻R并")
        for f, text in ((r1, "10"), (field(resistor, "电阻R2"), "10"), (r_parallel, "")):
            f.queryEditableText().setTextContents(text)
        press(button(resistor, "R并"))
        result = poll_for(lambda: text_of(r_parallel))
        check(result is not None and result.startswith("5"), f'then R并 with R1 and R2 "10" gives "{result}"')
        still_open(run, f"after that: the {navigate} pressed under the box is not carried out later")
        press(button(resistor, navigate))
        if navigate == "返回":
            check(poll_for(lambda: showing(run.app, "主窗口")) is not None,
                  "返回 pressed now brings back the menu")
        else:
            try:
                status = run.process.wait(timeout=GUARD)
            except subprocess.TimeoutExpired:
                status = None
            check(status == 0,
                  f"退出 pressed now closes the last window, and the program ends: {run.how_it_ended()}")
    return case


def case_answered_within_a_press(run):
    """返回 pressed through the bus under R并's 警告！ box, and the box
    answered with Return while 返回 still shows pressed: its click comes
    after the box has closed. Reported, not checked."""
    resistor = open_from_menu(run, "电阻计算", "电阻计算")
    box = open_warning(run, resistor)
    back = button(resistor, "返回")
    press(back, to_the_end=False)
    pressed = back.getState().contains(pyatspi.STATE_PRESSED)
    answer(run, box, resistor, "Return")
    poll_for(lambda: up(back))
    run.must_live(resistor, "返回 came up")
    went = showing(run.app, "主窗口") is not None
    print(f"      返回 {'still showed pressed' if pressed else 'was up already'} when Return answered the box;"
          f" then {'返回 was carried out: the menu is back' if went else '电阻计算 stayed open'}"
          " (reported, not checked)")


def case_many_presses_under_a_box(run):
    """R并 pressed 20 times through the bus while its 警告！ box is open;
    the box answered with Return, as a user does."""
    resistor = open_from_menu(run, "电阻计算", "电阻计算")
    open_warning(run, resistor)
    r_parallel = button(resistor, "R并")
    for _ in range(19):
        press(r_parallel)
    run.must_live(resistor, "R并 pressed 20 times")
    settled(run.process.pid)
    boxes = message_boxes(run.app)
    on_screen = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^警告！$"],
                               capture_output=True, text=True).stdout.split()
    titles = ", ".join(sorted(set(b.name for b in boxes)))
    check(len(boxes) <= 1, f"at most one message box is open: {len(boxes)} on the bus ({titles}),"
          f" {len(on_screen)} titled 警告！ mapped on the X server")
    if len(boxes) != 1:
        return
    answer(run, boxes[0], resistor, "Return")
    following = 0
    while following < 25:
        settled(run.process.pid)
        if not boxes_open(run.process.pid):
            break
        following += 1
        boxes = wait_for("the box that follows, on the bus", lambda: message_boxes(run.app))
        answer(run, boxes[0], resistor, "Return")
    if following == 0:
        check(True, "no box follows once it is answered: the presses under it were not kept for later")
    else:
        check(False, f"{following} more {'box follows' if following == 1 else 'boxes follow, one after another,'}"
              " once it is answered: a press under it was kept for later")


def offsets(text):
    """Whether the caret's and the selections' offsets lie within the text,
    and what they are."""
    length, caret = text.characterCount, text.caretOffset
    found, shown = [caret], [f"caret {caret}"]
    for i in range(text.getNSelections()):
        start, end = text.getSelection(i)
        found += [start, end]
        shown.append(f"selection {start}..{end}")
    return all(0 <= o <= length for o in found), f"{', '.join(shown)} in a text of {length}"


def case_extreme_offsets(what, call, expected):
    """A call with offsets far outside R1's "10", then BackSpace and a digit
    typed with xdotool. expected(answer, text) tells whether what the call
    gave and left is right."""
    def case(run):
        resistor = open_from_menu(run, "电阻计算", "电阻计算")
        r1 = field(resistor, "电阻R1")
        r1.queryComponent().grabFocus()
        wait_for("R1 focused", lambda: r1.getState().contains(pyatspi.STATE_FOCUSED))
        text = r1.queryText()
        must(text_of(r1) == "10", f'R1 reads "10": "{text_of(r1)}"')
        try:
            result = call(text, r1.queryEditableText())
        except GLib.GError as error:
            result = f"an error: {error.message}"
        run.must_live(r1, what)
        held = text_of(r1)
        if expected is not None:
            check(expected(result, held), f'{what} gave {result!r} and left R1 "{held}"')
        else:
            print(f'      {what} gave {result!r} and left R1 "{held}"')
        within, where = offsets(text)
        check(within, f"then the offsets lie within the text: {where}")
        key("BackSpace", "7")
        run.must_live(r1, f"{what}, BackSpace and 7")
        typed = poll_for(lambda: "7" in text_of(r1))
        check(typed is not None, f'the 7 typed after BackSpace shows in R1: "{text_of(r1)}"')
        within, where = offsets(text)
        check(within, f"then the offsets lie within the text: {where}")
    return case


EXTREME_OFFSETS = [
    ("setSelection(0, 1, -2147483648)", lambda t, e: t.setSelection(0, 1, INT_MIN), None),
    ("setCaretOffset(2147483647)", lambda t, e: t.setCaretOffset(INT_MAX), None),
    ("setSelection(0, -5, 1000000000)", lambda t, e: t.setSelection(0, -5, 10**9), None),
    ("addSelection(-2147483648, 2147483647)", lambda t, e: t.addSelection(INT_MIN, INT_MAX), None),
    # Offsets outside the text are taken as its ends.
    ("getText(-1, 2147483647)", lambda t, e: t.getText(-1, INT_MAX),
     lambda result, held: result == "10" and held == "10"),
    ("deleteText(-100, 2147483647)", lambda t, e: e.deleteText(-100, INT_MAX),
     lambda result, held: held == ""),
]


A11Y_BUS = []  # the connection to the accessibility bus, once made


def raw_call(obj, interface, method, arguments, answer_type, guard):
    """Calls method on obj over the accessibility bus itself, waiting for
    its answer at most guard seconds; gives the answer and the seconds it
    took, or None and the seconds waited. (pyatspi's own calls spin the
    processor while they wait, which would slow the program they time.)"""
    if not A11Y_BUS:
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1).unpack()[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        A11Y_BUS.append(Gio.DBusConnection.new_for_address_sync(address, flags))
    started = time.time()
    try:
        answer_ = A11Y_BUS[0].call_sync(obj.app.bus_name, obj.path, interface, method, arguments,
                                        GLib.VariantType(answer_type), Gio.DBusCallFlags.NONE,
                                        guard * 1000).unpack()
    except GLib.GError as error:
        print(f"      no answer: {error.message}")
        answer_ = None
    return answer_, time.time() - started


seconds_to_ten_million = {}  # that getRangeExtents took, by the text's owner


def case_range_extents(owner, end, guard, bounded):
    """getRangeExtents(0, end) on the formula window's text or on R1, timed.
    When bounded, it must answer (within the guard) with the extents of the
    whole text, the offsets past its end adding nothing; the time it took is
    reported, for bench/ to judge, not checked. Else the answer and its time
    are only reported, beside those of the bounded call before it."""
    def case(run):
        if owner == "用到的公式":
            obj = open_from_menu(run, "公式", "用到的公式")
        else:
            obj = field(open_from_menu(run, "电阻计算", "电阻计算"), "电阻R1")
        length = obj.queryText().characterCount
        # In the window's coordinates, which the window manager does not
        # change by moving the window between two calls.
        what = f"getRangeExtents(0, {end}, window) on {owner}'s text of {length} characters"
        box, took = raw_call(obj, "org.a11y.atspi.Text", "GetRangeExtents",
                             GLib.Variant("(iiu)", (0, end, pyatspi.WINDOW_COORDS)), "(iiii)", guard)
        if box is not None:
            print(f"      {what} answered {box} in {took:.2f} s")
        if bounded:
            whole, _ = raw_call(obj, "org.a11y.atspi.Text", "GetRangeExtents",
                                GLib.Variant("(iiu)", (0, length, pyatspi.WINDOW_COORDS)), "(iiii)", guard)
            if box is not None:
                seconds_to_ten_million[owner] = took
            check(box is not None and box == whole,
                  f"{what}: the extents of the whole text, {whole}" if box is not None and box == whole
                  else f"{what}: {box}, not the extents of the whole text, {whole}" if box is not None
                  else f"{what}: no answer within the guard of {guard} s")
        else:
            beside = (f"; 10,000,000 characters took {seconds_to_ten_million[owner]:.2f} s"
                      if owner in seconds_to_ten_million else "")
            print(f"      (reported, not checked: {'answered' if box is not None else 'no answer'}"
                  f" after {took:.2f} s{beside})")
    return case


def case_long_insert(run):
    """"7" × 32,765 and "x" inserted through the bus into R1 holding "12"."""
    resistor = open_from_menu(run, "电阻计算", "电阻计算")
    r1 = field(resistor, "电阻R1")
    r1.queryEditableText().setTextContents("12")
    must(text_of(r1) == "12", f'R1 set to "12": "{text_of(r1)}"')
    long_text = "7" * 32765 + "x"
    started = time.time()
    try:
        r1.queryEditableText().insertText(2, long_text, len(long_text))
        print(f"      insertText answered in {time.time() - started:.2f} s")
    except GLib.GError as error:
        check(False, f"insertText of 32,766 characters: no answer ({error.message})")
    shown = []
    box = poll_for(lambda: showing(run.app, "提示"))
    while box is not None and len(shown) < 30:
        shown.append(" ".join(labels_under(box)))
        answer(run, box, r1)
        settled(run.process.pid)
        box = wait_for("the box that follows, on the bus", lambda: showing(run.app, "提示")) \
            if boxes_open(run.process.pid) else None
    check(len(shown) == 1 and "请输入有效数字" in shown[0],
          f"insertText of \"7\" × 32,765 and \"x\" shows one message: {quoted(shown[:3])}"
          + (f" and {len(shown) - 3} more" if len(shown) > 3 else ""))
    run.must_live(r1, "the insert")
    held = text_of(r1)
    check(held == "12", 'R1 still reads "12": ' + (f'"{held}"' if len(held) < 20 else f"{len(held)} characters"
                                                  + f', "{held[:6]}…{held[-6:]}"'))


CASES = [
    (f"{opened} open, {navigate} pressed through the bus, the box answered with {how}",
     case_pressed_under_a_box(open_box, navigate, how))
    for opened, open_box, navigate in [("R并's 警告！ box", open_warning, "返回"),
                                       ("R并's 警告！ box", open_warning, "退出"),
                                       ("A refused insert's 提示 box", open_refusal, "返回")]
    for how in ("OK", "Return")
] + [
    ("R并's 警告！ box answered with Return while 返回, pressed through the bus under it, shows pressed",
     case_answered_within_a_press),
    ("R并 pressed 20 times through the bus under its 警告！ box", case_many_presses_under_a_box),
] + [
    (f"{what} on the focused R1, then BackSpace and a digit", case_extreme_offsets(what, call, expected))
    for what, call, expected in EXTREME_OFFSETS
] + [
    ("The extents of 10,000,000 characters of the formula window's text",
     case_range_extents("用到的公式", 10**7, EXTENTS_GUARD, True)),
    ("The extents of 10,000,000 characters of R1", case_range_extents("电阻R1", 10**7, EXTENTS_GUARD, True)),
    ("The extents up to offset 2147483647 of the formula window's text",
     case_range_extents("用到的公式", INT_MAX, HUGE_EXTENTS_GUARD, False)),
    ("The extents up to offset 2147483647 of R1",
     case_range_extents("电阻R1", INT_MAX, HUGE_EXTENTS_GUARD, False)),
    ("A text of 32,766 characters inserted into R1 through the bus", case_long_insert),
]


def run_cases():
    for title, case in CASES:
        print(f"\n== {title}", flush=True)
        run = None
        try:
            run = Fresh()
            case(run)
        except Skipped:
            print("      (the rest of this case is skipped)")
        except Unfinished as error:
            check(False, f"{error}" + (f" ({run.how_it_ended()})" if run else ""))
        except GLib.GError as error:
            if run is not None and not run.alive(run.app):
                check(False, f"the program is gone: {run.how_it_ended()}")
            else:
                check(False, f"a call was not answered: {error.message}")
        finally:
            if run is not None:
                run.end()


MENU_BUTTONS = ["电阻计算", "三极管计算", "振荡频率", "电容相关", "公式", "退出"]


def tour(app, pid):
    """The keyboard tour, each step waiting for what it brings about."""
    menu = wait_active(app, "主窗口")
    print("== The menu")
    dump(menu)
    check_controls(menu, MENU_BUTTONS, [])
    heard.clear()

    key("Tab", "Return")  # "振荡频率"
    resonance = wait_active(app, "振荡频率")
    print("\n== The resonance window (no holder may show)")
    dump(resonance)
    check_controls(resonance, ["频率", "频率", "退出", "返回"],
                   ["电感（uH）", "电容（uF）", "频率（Hz）", "电感（uH）", "电容（uF）", "电阻（Ω）", "频率（Hz）"])
    heard.clear()

    key("Return")  # the LC "频率" has the focus
    check_result("LC 频率 pressed with Enter", "15.92K", "频率（Hz）")
    holder = [describe(o) for o in descendants(resonance) if "15915" in (o.name or "")]
    check(not holder, "the value the LC 频率 keeps in its holder, 15915.96…, is in nothing shown"
          + (f": {', '.join(holder)}" if holder else ""))

    key("Tab", "Tab", "Tab", "Return")  # the RLC "频率": its message box
    box = wait_window(app, "提示")
    report("RLC 频率 pressed with Enter (the design values do not oscillate)", None)
    check(box.getRole() == pyatspi.ROLE_ALERT and "电阻太大，电路不会振荡！" in labels_under(box),
          f"the RLC 频率 opens an alert titled 提示 saying \"电阻太大，电路不会振荡！\": {describe(box)},"
          f" {quoted(labels_under(box))}")
    key("Return")  # OK
    wait_for("the 提示 box closing", lambda: not x_windows(pid, "提示"))
    wait_active(app, "振荡频率")
    heard.clear()

    key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return")  # "返回"
    wait_active(app, "主窗口")
    key("Tab", "Tab", "Tab", "Return")  # "电阻计算"
    resistor = wait_active(app, "电阻计算")
    print("\n== The resistor window")
    dump(resistor)
    check_controls(resistor, ["R1", "R2", "R并", "Vin", "R1", "R2", "Vout", "返回", "退出"],
                   ["电阻R1", "电阻R2", "并联电阻R并", "输入电压Vin（V）", "电阻R1（KΩ）", "电阻R2（KΩ）", "输出电压Vout（V）"],
                   ["分压电路图", "并联电路图"])
    heard.clear()
    key("Tab", "Tab", "Tab", "Tab", "Return")  # "R并"
    check_result("R并 pressed with Enter", "5.00", "并联电阻R并")
    parallel = named(resistor, "并联电阻R并")
    described = poll_for(lambda: "E96" in parallel.description and parallel.description)
    print("   R并's description, its standard values:")
    for line in (described or "").splitlines():
        print(f"     {line}")
    check(described is not None and described.startswith("标准值") and "E24：5.10（+2.00%），最接近" in described
          and "E96：4.99（-0.20%），最接近" in described,
          "R并's description gives its standard values, E24 5.10 and E96 4.99 nearest")

    print("\n== R1 edited through its editable-text interface")
    editable_text_rows(pid, app, resistor)
    heard.clear()


def main():
    Atspi.set_timeout(CALL_GUARD_MS, -1)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([ELCALC], env=env)
    try:
        for event in EVENTS:
            pyatspi.Registry.registerEventListener(listen, event)
        tour(wait_for("elcalc on the accessibility bus", lambda: on_bus(program.pid)), program.pid)
    except (Unfinished, GLib.GError) as error:
        check(False, f"the tour stopped: {error}")
    finally:
        pyatspi.Registry.deregisterEventListener(listen, *EVENTS)
        program.terminate()
        program.wait(timeout=GUARD)


if __name__ == "__main__":
    main()
    run_cases()
    print(f"{passed} passed, {failures} failed")
    sys.exit(1 if failures else 0)
