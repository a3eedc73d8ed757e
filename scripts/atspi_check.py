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
message.

Then come the cases of things an assistive tool, a desktop component or a
script may send at a bad moment or with extreme arguments, each in a program
of its own, started for it and ended after it: buttons pressed through the
bus while a message box is open, offsets far outside a field's text, a range
of ten million characters asked for its extents, a text of 32,766 characters
inserted. Each checks that the program lives on, that what it shows is still
sound, and that it still works. The script exits with 1 when any check fails.
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi, Gio, GLib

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


# The cases below each run in a program of their own.

CALL_GUARD_MS = 10_000  # a program that answers no call in this long hangs
EXTENTS_BOUND = 1.0  # seconds within which a range's extents must come
EXTENTS_GUARD = 60  # seconds the check waits for them at all
HUGE_EXTENTS_GUARD = 30  # the same for a range to the end of the offsets
INT_MIN, INT_MAX = -2**31, 2**31 - 1
RUNTIME_DIR = tempfile.mkdtemp(prefix="elcalc-atspi-")  # so that Qt says nothing of its absence
atexit.register(shutil.rmtree, RUNTIME_DIR, ignore_errors=True)


class Unfinished(Exception):
    """A case cannot go on: what it waited for did not come."""


class Skipped(Exception):
    """A case cannot go on after a failed check, already printed."""


def poll_for(condition, timeout):
    """Pumps events until condition() gives something true, and gives it;
    gives None when timeout seconds pass first."""
    end = time.time() + timeout
    while True:
        value = condition()
        if value or time.time() > end:
            return value or None
        pump(0.05)


def wait_for(what, condition, timeout=10.0):
    value = poll_for(condition, timeout)
    if value is None:
        raise Unfinished(f"{what} did not come within {timeout:g} s")
    return value


def must(passed, what):
    check(passed, what)
    if not passed:
        raise Skipped()


class Fresh:
    """elcalc started for one case; its standard error is kept, to tell how
    it ended."""

    def __init__(self):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=RUNTIME_DIR)
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([ELCALC], env=env, stdout=subprocess.DEVNULL, stderr=self.errors)
        try:
            self.app = wait_for("elcalc on the accessibility bus", self.on_bus, 20)
        except Unfinished:
            self.end()
            raise

    def on_bus(self):
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except GLib.GError:  # an application that has just ended
                pass
        return None

    def how_it_ended(self):
        status = self.process.poll()
        if status is None:
            return "it still runs"
        self.errors.seek(0)
        lines = [line for line in self.errors.read().decode(errors="replace").splitlines() if line.strip()]
        how = f"it was killed by signal {-status}" if status < 0 else f"it exited with status {status}"
        return how + (f', its last words "{lines[-1]}"' if lines else "")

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
            self.process.wait(timeout=5)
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
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.errors.close()


def showing(app, title):
    """The showing window titled so, or None."""
    for w in app:
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def wait_window(app, title, timeout=10.0):
    return wait_for(f"the window {title}", lambda: showing(app, title), timeout)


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
        poll_for(lambda: up(obj), 5)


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


def text_of(obj):
    return obj.queryText().getText(0, -1)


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
        result = poll_for(lambda: text_of(r_parallel), 10)
        check(result is not None and result.startswith("5"), f'then R并 with R1 and R2 "10" gives "{result}"')
        still_open(run, f"after that: the {navigate} pressed under the box is not carried out later")
        press(button(resistor, navigate))
        if navigate == "返回":
            check(poll_for(lambda: showing(run.app, "主窗口"), 10) is not None,
                  "返回 pressed now brings back the menu")
        else:
            try:
                status = run.process.wait(timeout=10)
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
    poll_for(lambda: up(back), 5)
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
        boxes = poll_for(lambda: message_boxes(run.app), 1.0)
        if boxes is None:
            break
        following += 1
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
        typed = poll_for(lambda: "7" in text_of(r1), 5)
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
    When bounded, it must answer within EXTENTS_BOUND; else the time is only
    reported, beside that of the bounded call before it."""
    def case(run):
        if owner == "用到的公式":
            obj = open_from_menu(run, "公式", "用到的公式")
        else:
            obj = field(open_from_menu(run, "电阻计算", "电阻计算"), "电阻R1")
        length = obj.queryText().characterCount
        what = f"getRangeExtents(0, {end}, screen) on {owner}'s text of {length} characters"
        box, took = raw_call(obj, "org.a11y.atspi.Text", "GetRangeExtents",
                             GLib.Variant("(iiu)", (0, end, pyatspi.DESKTOP_COORDS)), "(iiii)", guard)
        if box is not None:
            print(f"      {what} answered {box} in {took:.2f} s")
        if bounded:
            if box is not None:
                seconds_to_ten_million[owner] = took
            check(box is not None and took <= EXTENTS_BOUND,
                  f"{what}: answered within {EXTENTS_BOUND:g} s" if box is not None and took <= EXTENTS_BOUND
                  else f"{what}: took {took:.2f} s, more than {EXTENTS_BOUND:g} s"
                  + ("" if box is not None else f" (no answer within the guard of {guard} s)"))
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
    box = poll_for(lambda: showing(run.app, "提示"), 10)
    while box is not None and len(shown) < 30:
        shown.append(" ".join(labels_under(box)))
        answer(run, box, r1)
        box = poll_for(lambda: showing(run.app, "提示"), 1.0)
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
    Atspi.set_timeout(CALL_GUARD_MS, -1)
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
        pyatspi.Registry.deregisterEventListener(listen, *EVENTS)
        program.terminate()
        program.wait(timeout=10)


if __name__ == "__main__":
    main()
    run_cases()
    print("all checks passed" if failures == 0 else f"{failures} checks failed")
    sys.exit(1 if failures else 0)
