#!/usr/bin/python3
"""Hears elcalc through the Orca screen reader: a fixed keyboard tour.

Run through scripts/orca-check.sh, which gives it a virtual X display with a
window manager, a session bus (the accessibility bus starts on it when Orca
asks for it) and speech-dispatcher. It starts Orca with its debug log, then
elcalc, and goes through the tour step by step: it sends a step's keys with
xdotool and waits until Orca has said what the step must make it say, read
from the speech in Orca's debug log as it grows; a step's modifiers are held
until then, as a hand holds Ctrl until the line is spoken. What must be said
is pieces of it, not Orca's wording: each field's name with its unit and its
value, each picture named and said to be an image, the result a calculation
button writes (one in each calculator window), the formula window's lines in
order as Orca reads it through and line by line, and the lines of a result's
details panel as the keys move through them. A step that does not hear
its pieces within GUARD seconds fails; GUARD only ends a wait that would
otherwise never end.

Prints, for each step, what Orca said and whether the pieces were there, and
ends with "N passed, N failed"; exits with 1 when any step failed.

Usage: orca_check.py path/to/elcalc WORKDIR
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import threading
import time
import tty

ELCALC = sys.argv[1]
WORK = sys.argv[2]
ORCA_LOG = os.environ.get("ELCALC_ORCA_LOG") or os.path.join(WORK, "orca-debug.log")
GUARD = 120  # seconds; Orca answers a key within a few even on a loaded machine
STOP_AFTER = 5  # failed steps after which the tour is no longer worth going on with


class Line:
    """A line of text that Orca must say as a line of its own: one
    utterance that is the line, blanks and a closing mark aside."""

    def __init__(self, text):
        self.text = text
        words = [re.escape(word) for word in text.rstrip("：:").split()]
        self.pattern = re.compile(r"^\W*" + r"\s+".join(words) + r"[\s：:.。]*$")

    def found_in(self, utterance, start=0):
        return len(utterance) if start == 0 and self.pattern.match(utterance.strip()) else -1

    def __str__(self):
        return f"the line \"{self.text}\""


class Piece:
    """Text that Orca must say within an utterance, however it spaces it."""

    def __init__(self, text):
        self.text = text
        self.pattern = re.compile(r"\s*".join(re.escape(word) for word in text.split()))

    def found_in(self, utterance, start=0):
        m = self.pattern.search(utterance, start)
        return m.end() if m else -1

    def __str__(self):
        return f"\"{self.text}\""


def pieces(items):
    return [item if isinstance(item, Line) else Piece(item) for item in items]


# Orca's log entries start with the time of day, "HH:MM:SS.ffffff - ", and
# go on in lines indented beneath it.
STAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - (.*)$")
# After the text come the voice's settings, "{...}".
SAID = re.compile(r"^SPEECH OUTPUT: '(.*)' ?\{[^\n]*\}", re.DOTALL)
SENT = re.compile(r"^SPEECH DISPATCHER: Speaking '<speak>(.*)</speak>'", re.DOTALL)
# A say all over: Orca says nothing then, but logs that it has read the last
# line. Keys pressed before that stop it, and Orca puts the caret back on the
# line it was reading, after wherever the key had moved it.
SAY_ALL_OVER = re.compile(r"^DEFAULT: textLines complete")
# Orca's start-up over. Before that Orca takes the window that is active as
# its focus without a word, and then says nothing of it when the window
# tells of its focus: a program started too soon is not announced.
STARTED = re.compile(r"^ORCA: Startup complete")


class Speech:
    """What Orca has said, read from its debug log as the log grows.

    Everything Orca speaks is logged as a "SPEECH OUTPUT" entry and then
    sent to speech-dispatcher; a say all sends its lines without the first.
    """

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.rest = b""
        self.entry = None  # the lines of the entry being read
        self.said = []
        self.unsent = 0
        self.says_all = 0  # say alls over
        self.started = False

    def _take(self, entry, said, unsent):
        if SAY_ALL_OVER.match(entry):
            self.says_all += 1
        self.started |= bool(STARTED.match(entry))
        if m := SAID.match(entry):
            said.append(m.group(1).strip())
            return unsent + 1
        if m := SENT.match(entry):
            if unsent:
                return unsent - 1
            said.append("(say all) " + re.sub(r"<mark[^>]*/>", "", m.group(1)).strip())
        return unsent

    def update(self):
        """Reads what the log has gained; gives everything said so far,
        the entry still being written counted in as it stands."""
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            data = b""
        self.offset += len(data)
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        for raw in lines:
            line = raw.decode("utf-8", errors="replace")
            if stamped := STAMP.match(line):
                if self.entry is not None:
                    self.unsent = self._take("\n".join(self.entry), self.said, self.unsent)
                self.entry = [stamped.group(1)]
            elif self.entry is not None and line.startswith(" " * 18):
                self.entry.append(line[18:])
            elif self.entry is not None:
                self.unsent = self._take("\n".join(self.entry), self.said, self.unsent)
                self.entry = None
        said = list(self.said)
        if self.entry is not None and not SAY_ALL_OVER.match(self.entry[0]):
            self._take("\n".join(self.entry), said, self.unsent)
        return said


def heard_in(utterances, expected, in_order):
    """The expected pieces that utterances lack: all of them in any order,
    or with in_order one after the other."""
    if not in_order:
        return [e for e in expected if not any(e.found_in(u) >= 0 for u in utterances)]
    index, position = 0, 0
    for number, item in enumerate(expected):
        while index < len(utterances):
            end = item.found_in(utterances[index], position)
            if end >= 0:
                position = end
                break
            index, position = index + 1, 0
        else:
            return expected[number:]
    return []


class Tour:
    def __init__(self, speech, program):
        self.speech = speech
        self.program = program
        self.passed = 0
        self.failed = 0

    def wait_for(self, what, condition):
        end = time.monotonic() + GUARD
        while not condition():
            if time.monotonic() > end:
                return False
            time.sleep(0.1)
        return True

    def step(self, description, keys=(), hear=(), in_order=True, window=None, since=None, say_all=False):
        """Sends the keys, holding each key's modifiers until Orca has said
        every piece of hear, by default one after the other (and the window
        titled so shows, and with say_all its say all is over); reports what
        it said meanwhile, or since that many utterances."""
        expected = pieces(hear)
        start = len(self.speech.update()) if since is None else since
        says_all = self.speech.says_all
        held = []
        for key in keys:
            *modifiers, last = key.split("+")
            for modifier in modifiers:
                subprocess.run(["xdotool", "keydown", modifier], check=True)
            held += modifiers
            subprocess.run(["xdotool", "key", last], check=True)
        said = []

        def heard_all():
            said[:] = self.speech.update()[start:]
            return (not heard_in(said, expected, in_order) and (window is None or shown(window))
                    and (not say_all or self.speech.says_all > says_all))

        complete = self.wait_for(description, heard_all)
        for modifier in reversed(held):
            subprocess.run(["xdotool", "keyup", modifier], check=True)
        print(f"== {description}")
        for text in said:
            print(f"   {text}")
        if not said:
            print("   (nothing)")
        if complete:
            self.passed += 1 if expected or window or say_all else 0
            if expected:
                print(f"ok:   heard {', '.join(map(str, expected))}" + (", in order" if in_order and len(expected) > 1 else ""))
            if window:
                print(f"ok:   the window {window} shows")
        else:
            self.failed += 1
            missing = heard_in(said, expected, in_order)
            if missing:
                print(f"FAIL: within {GUARD} s Orca did not say {', '.join(map(str, missing))}"
                      + (" (in this order)" if in_order and len(expected) > 1 else ""))
            if window and not shown(window):
                print(f"FAIL: no window {window} within {GUARD} s")
            if say_all and self.speech.says_all == says_all:
                print(f"FAIL: the say all was not over within {GUARD} s")
            if self.failed >= STOP_AFTER:
                raise TourStopped(f"{self.failed} steps failed")
        sys.stdout.flush()


class TourStopped(Exception):
    pass


def shown(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True).stdout.split()
    return bool(found)


# The order in which Tab goes round each window's controls from the one that
# has the focus when the window opens, back to that one, and what Orca must
# say of each: a button's name; a field's name, with its unit where it has
# one, and its text; a picture's name, and that it is an image.
MENU = [("三极管计算", ["三极管计算"]), ("振荡频率", ["振荡频率"]), ("电容相关", ["电容相关"]),
        ("电阻计算", ["电阻计算"]), ("公式", ["公式"]), ("退出", ["退出"])]
TRANSISTOR = [("算β值", ["算β值"]), ("Icmax", ["集电极最大电流Icmax", "0.5"]), ("Ib", ["基极电流Ib", "0.03"]),
              ("β", ["放大倍数β", "16.667"]), ("退出", ["退出"]), ("返回", ["返回"])]
# After a button has written its result, the result field's description
# tells what follows from it under "由此可知：", and Orca reads it there.
RESONANCE = [("频率 (LC)", ["频率"]), ("C", ["电容（uF）", "10"]),
             ("F", ["频率（Hz）", "15.92K", "由此可知", "周期", "62.8 微秒", "特性阻抗", "1.00 Ω"]),
             ("频率 (RLC)", ["频率"]), ("L", ["电感（uH）", "10"]), ("uF", ["电容（uF）", "10"]),
             ("R", ["电阻（Ω）", "100"]), ("Hz", ["频率（Hz）"]), ("H", ["电感（uH）", "10"]),
             ("退出", ["退出"]), ("返回", ["返回"])]
CAPACITOR = [("时间常数", ["时间常数"]),
             ("T", ["时间常数（秒）", "0.05", "由此可知", "截止频率", "3.18 Hz", "充到50%", "34.7 毫秒",
                    "充到99%", "230 毫秒"]),
             ("C", ["电容（uF）", "5"]),
             ("R", ["电阻（KΩ）", "10"]), ("Picture1", ["RC电路图", "image"]), ("容抗", ["容抗"]),
             ("C1", ["电容（uF）", "10"]), ("F", ["频率（KHz）", "70"]), ("X", ["容抗（Ω）", "0.23"]),
             ("电容", ["电容"]), ("退出", ["退出"]), ("返回", ["返回"])]
RESISTOR = [("Picture1(0)", ["分压电路图", "image"]), ("Picture1(1)", ["并联电路图", "image"]),
            ("R1 button", ["R1"]), ("R2 button", ["R2"]), ("R并 button", ["R并"]),
            ("R1", ["电阻R1", "10"]), ("R2", ["电阻R2", "10"]), ("R并", ["并联电阻R并", "5.00"]),
            ("返回", ["返回"]), ("Vin button", ["Vin"]), ("R1 button", ["R1"]), ("R2 button", ["R2"]),
            ("Vout button", ["Vout"]), ("Vin", ["输入电压Vin（V）", "12"]), ("Text1", ["电阻R1（KΩ）", "47"]),
            ("Text2", ["电阻R2（KΩ）", "47"]), ("Vout", ["输出电压Vout（V）", "6"]), ("退出", ["退出"])]
# The first lines of the account of the divider's R1, 47.00 from Vin 12, R2 47
# and Vout 6, as its details panel lists them.
DETAILS = ["由此可知：", "电流：128 uA", "R1功率：766 uW"]
FORMULAS = ["计算公式", "电阻并联计算公式：", "R并=R1*R2/(R1+R2)  R1=R2*R并/(R2-R并)", "电阻分压计算公式：",
            "Vout=Vin/(R1+R2)*R2  R1=(Vin-Vout)/(Vout/R2) Vin=(R1+R2)*Vout/R2  R2=Vout/[(Vin-Vout)/R1]",
            "三极管放大倍数计算公式：", "β=Icmax/Ib", "LC串联谐计算公式：", "f=1/[2π(√LC)]", "RLC并联谐振计算公式：",
            "f=[1/2π(√LC)]*(√1-CR^2/L)"]


def open_from_menu(tour, position, title, hear):
    """Tabs from the menu's first button to the one that opens the window
    with that title, and presses it."""
    for name, said in MENU[1:position + 1]:
        tour.step(f"主窗口: Tab -> {name}", ["Tab"], said)
    tour.step(f"主窗口: Return on {MENU[position][0]} -> the window {title} opens", ["Return"], hear, window=title)


def go_round(tour, window, order):
    """Tab once round the window, then Shift+Tab to its last control."""
    for name, said in order[1:] + order[:1]:
        tour.step(f"{window}: Tab -> {name}", ["Tab"], said)
    name, said = order[-1]
    tour.step(f"{window}: Shift+Tab -> {name}", ["shift+Tab"], said)


def back_to_menu(tour, window):
    tour.step(f"{window}: Return on 返回 -> 主窗口 opens, on 三极管计算", ["Return"], ["主窗口", "三极管计算"],
              window="主窗口")


def read_details(tour):
    """R1's account, read line by line in its details panel: a list whose
    items are its lines, the first one current as it opens."""
    tour.step("电阻计算: Alt+Down in R1 -> its details panel opens on its first line", ["alt+Down"],
              ["详情", DETAILS[0]])
    tour.step("详情: Down -> the second line", ["Down"], [DETAILS[1]])
    tour.step("详情: Down -> the third line", ["Down"], [DETAILS[2]])
    tour.step("详情: Up -> the second line", ["Up"], [DETAILS[1]])
    tour.step("详情: Escape closes it -> back in R1", ["Escape"], ["电阻R1（KΩ）"])


def go(tour, since):
    tour.step("elcalc starts: the menu opens, 三极管计算 focused", [], ["主窗口", "三极管计算"], window="主窗口",
              since=since)
    for name, said in MENU[1:] + MENU[:1]:
        tour.step(f"主窗口: Tab -> {name}", ["Tab"], said)

    # The formulas: nothing in the window takes the focus; the window is one
    # text, a formula or a heading a line.
    open_from_menu(tour, 4, "用到的公式", ["用到的公式"])
    tour.step("用到的公式: KP_Add (say all): every line, in order", ["KP_Add"], FORMULAS, say_all=True)
    tour.step("用到的公式: Ctrl+Home -> the first line", ["ctrl+Home"], [Line(FORMULAS[0])])
    tour.step("用到的公式: Down -> the second line", ["Down"], [Line(FORMULAS[1])])
    tour.step("用到的公式: Down -> the third line", ["Down"], [Line(FORMULAS[2])])
    tour.step("用到的公式: Up -> the second line", ["Up"], [Line(FORMULAS[1])])
    tour.step("用到的公式: Ctrl+End -> the last line", ["ctrl+End"], [Line(FORMULAS[-1])])
    tour.step("用到的公式: KP_Enter (where am I)", ["KP_Enter"], ["用到的公式"])
    tour.step("用到的公式: Alt+F4 closes it -> back in 主窗口 on 公式", ["alt+F4"], ["主窗口", "公式"], window="主窗口")
    tour.step("主窗口: Tab -> 退出", ["Tab"], ["退出"])
    tour.step("主窗口: Tab -> 三极管计算", ["Tab"], ["三极管计算"])

    tour.step("主窗口: Return on 三极管计算 -> the window 三极管计算 opens", ["Return"], ["三极管计算", "算β值"],
              window="三极管计算")
    tour.step("三极管计算: Return on 算β值 -> β is written", ["Return"], ["放大倍数β", "16.667"])
    go_round(tour, "三极管计算", TRANSISTOR)
    back_to_menu(tour, "三极管计算")

    open_from_menu(tour, 1, "振荡频率", ["振荡频率", "频率"])
    tour.step("振荡频率: Return on the LC 频率 -> F is written", ["Return"], ["频率（Hz）", "15.92K"])
    go_round(tour, "振荡频率", RESONANCE)
    back_to_menu(tour, "振荡频率")

    open_from_menu(tour, 2, "电容相关", ["电容相关", "时间常数"])
    tour.step("电容相关: Return on 时间常数 -> T is written", ["Return"], ["时间常数（秒）", "0.05"])
    go_round(tour, "电容相关", CAPACITOR)
    back_to_menu(tour, "电容相关")

    open_from_menu(tour, 3, "电阻计算", ["电阻计算", "分压电路图", "image"])
    for name, said in RESISTOR[1:5]:
        tour.step(f"电阻计算: Tab -> {name}", ["Tab"], said)
    tour.step("电阻计算: Return on R并 -> R并 is written", ["Return"], ["并联电阻R并", "5.00"])
    for name, said in RESISTOR[5:11]:
        tour.step(f"电阻计算: Tab -> {name}", ["Tab"], said)
    tour.step("电阻计算: Return on the divider's R1 -> R1 is written", ["Return"], ["电阻R1（KΩ）", "47.00"])
    for name, said in RESISTOR[11:15]:
        tour.step(f"电阻计算: Tab -> {name}", ["Tab"], said)
    read_details(tour)
    for name, said in RESISTOR[15:]:
        tour.step(f"电阻计算: Tab -> {name}", ["Tab"], said)
    name, said = RESISTOR[-2]
    tour.step(f"电阻计算: Shift+Tab -> {name}", ["shift+Tab"], said)
    tour.step("电阻计算: Tab -> 退出", ["Tab"], ["退出"])
    tour.step("电阻计算: Return on 退出 -> the program ends", ["Return"])
    if tour.wait_for("the program's end", lambda: tour.program.poll() is not None):
        tour.passed += 1
        print(f"ok:   the program ended, with status {tour.program.returncode}")
    else:
        tour.failed += 1
        print(f"FAIL: the program still runs {GUARD} s after 退出")


def start_orca():
    """Starts Orca with its debug log written to a pseudo-terminal, which
    Python writes a line at a time (a file it fills in blocks of 8 KB, and a
    step's last words could wait there until Orca next has something to
    say); a thread copies what comes to ORCA_LOG as it comes."""
    master, terminal = os.openpty()
    tty.setraw(terminal)  # the lines as Orca writes them

    def copy():
        with open(ORCA_LOG, "ab") as log:
            while True:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    break
                log.write(data)
                log.flush()

    open(ORCA_LOG, "wb").close()
    threading.Thread(target=copy, daemon=True).start()
    return subprocess.Popen(["orca", "--disable", "braille", "--user-prefs", os.path.join(WORK, "orca"),
                             "--debug-file", os.ttyname(terminal)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    speech = Speech(ORCA_LOG)
    orca = start_orca()
    errors = open(os.path.join(WORK, "elcalc-stderr"), "w+", encoding="utf-8")
    program = None
    tour = Tour(speech, None)
    try:
        # Orca says that it is on, and then logs that its start-up is over.
        if not tour.wait_for("Orca", lambda: speech.update() and speech.started or orca.poll() is not None) \
                or orca.poll() is not None:
            print(f"FAIL: Orca did not start (exit {orca.poll()}): within {GUARD} s it "
                  + ("said nothing" if not speech.update() else "did not log that its start-up was over"))
            tour.failed += 1
            return tour
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        since = len(speech.update())
        program = subprocess.Popen([ELCALC], env=env, stderr=errors)
        tour.program = program
        print(f"Orca runs; elcalc started at {datetime.datetime.now():%H:%M:%S}", flush=True)
        go(tour, since)
    except TourStopped as reason:
        print(f"FAIL: the tour stopped: {reason}")
    finally:
        if program is not None and program.poll() is None:
            program.terminate()
            program.wait(timeout=GUARD)
        orca.terminate()
        try:
            orca.wait(timeout=GUARD)
        except subprocess.TimeoutExpired:
            orca.kill()
    errors.seek(0)
    if written := errors.read().strip():
        # Qt gives up waiting for Orca's answer to a key when the machine is
        # busy, and says so each time; the key still reaches the program.
        print("== elcalc's standard error (each line once, with how often)")
        lines = written.splitlines()
        for line in dict.fromkeys(lines):
            print(f"   {lines.count(line)} x {line}")
    return tour


if __name__ == "__main__":
    result = main()
    if result.failed and not os.environ.get("ELCALC_ORCA_LOG"):
        kept = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"elcalc-orca-check-{os.getpid()}.log")
        shutil.copyfile(ORCA_LOG, kept)
        print(f"Orca's debug log is kept: {kept}")
    print(f"{result.passed} passed, {result.failed} failed")
    sys.exit(1 if result.failed else 0)
