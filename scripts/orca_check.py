#!/usr/bin/python3
"""Hears elcalc through the Orca screen reader: a fixed keyboard tour.

Run through scripts/orca-check.sh, which gives it a virtual X display with a
window manager, a session bus, the accessibility bus and speech-dispatcher.
It starts Orca with its debug log and then elcalc, sends each step's keys
with xdotool, and once the tour is over prints, step by step, what Orca said
while that step lasted.

Usage: orca_check.py path/to/elcalc WORKDIR
"""

import datetime
import os
import re
import subprocess
import sys
import time

ELCALC = sys.argv[1]
WORK = sys.argv[2]
ORCA_LOG = os.environ.get("ELCALC_ORCA_LOG") or os.path.join(WORK, "orca-debug.log")

# The order in which Tab goes round each window's controls from the one that
# has the focus when the window opens, back to that one.
MENU = ["三极管计算", "振荡频率", "电容相关", "电阻计算", "公式", "退出"]
TRANSISTOR = ["算β值", "Icmax", "Ib", "β", "退出", "返回"]
RESONANCE = ["频率 (LC)", "C", "F", "频率 (RLC)", "L", "uF", "R", "Hz", "H", "退出", "返回"]
CAPACITOR = ["时间常数", "T", "C", "R", "Picture1 (RC电路图)", "容抗", "C1", "F", "X", "电容", "退出", "返回"]
RESISTOR = ["Picture1(0) (分压电路图)", "Picture1(1) (并联电路图)", "R1 button", "R2 button", "R并 button",
            "R1", "R2", "R并", "返回", "Vin button", "R1 button", "R2 button", "Vout button",
            "Vin", "Text1", "Text2", "Vout", "退出"]

steps = []  # (description, start time)


class TourStopped(Exception):
    pass


def step(description, *keys, wait=1.2):
    """Sends the keys, one xdotool call each, and gives Orca time to speak.
    The modifiers of a key such as "ctrl+End" are held a while around it,
    as a hand would: Orca takes the key as it is when the program's answer
    comes."""
    steps.append((description, datetime.datetime.now()))
    for key in keys:
        *modifiers, last = key.split("+")
        for modifier in modifiers:
            subprocess.run(["xdotool", "keydown", modifier], check=True)
        time.sleep(0.1 if modifiers else 0)
        subprocess.run(["xdotool", "key", last], check=True)
        time.sleep(0.3 if modifiers else 0.15)
        for modifier in reversed(modifiers):
            subprocess.run(["xdotool", "keyup", modifier], check=True)
    time.sleep(wait)


def wait_window(title, seconds=5):
    end = time.time() + seconds
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise TourStopped(f"no window '{title}' appeared")


def open_from_menu(position, title):
    """Tabs from the menu's first button to the one that opens the window
    with that title."""
    wait_window("主窗口")
    for name in MENU[1:position + 1]:
        step(f"主窗口: Tab -> {name}", "Tab")
    step(f"主窗口: Return on {MENU[position]} -> the window {title} opens", "Return", wait=2.5)
    wait_window(title)


def tour_round(window, order):
    """Tab once round the window, then Shift+Tab to its last control."""
    for name in order[1:] + order[:1]:
        step(f"{window}: Tab -> {name}", "Tab")
    step(f"{window}: Shift+Tab -> {order[-1]}", "shift+Tab")


def tour():
    wait_window("主窗口", seconds=15)
    steps.append(("elcalc starts: the menu opens, 三极管计算 focused", started))
    time.sleep(2.5)
    for name in MENU[1:] + MENU[:1]:
        step(f"主窗口: Tab -> {name}", "Tab")

    # The formulas: nothing in the window takes the focus.
    open_from_menu(4, "用到的公式")
    step("用到的公式: KP_Add (say all)", "KP_Add", wait=16)
    step("用到的公式: Ctrl+Home -> the first line (a say all leaves the caret on the last)", "ctrl+Home")
    step("用到的公式: Down -> the second line", "Down")
    step("用到的公式: Down -> the third line", "Down")
    step("用到的公式: Up -> the second line", "Up")
    step("用到的公式: Ctrl+End -> the last line", "ctrl+End")
    step("用到的公式: KP_Enter (where am I)", "KP_Enter", wait=2)
    step("用到的公式: Tab (nothing takes the focus)", "Tab")
    step("用到的公式: Alt+F4 closes it -> back in 主窗口 on 公式", "alt+F4", wait=2)
    step("主窗口: Tab -> 退出", "Tab")
    step("主窗口: Tab -> 三极管计算", "Tab")

    step("主窗口: Return on 三极管计算 -> the window 三极管计算 opens", "Return", wait=2.5)
    wait_window("三极管计算")
    tour_round("三极管计算", TRANSISTOR)
    step("三极管计算: Return on 返回 -> 主窗口 opens", "Return", wait=2.5)

    open_from_menu(1, "振荡频率")
    tour_round("振荡频率", RESONANCE)
    step("振荡频率: Return on 返回 -> 主窗口 opens", "Return", wait=2.5)

    open_from_menu(2, "电容相关")
    tour_round("电容相关", CAPACITOR)
    step("电容相关: Return on 返回 -> 主窗口 opens", "Return", wait=2.5)

    open_from_menu(3, "电阻计算")
    tour_round("电阻计算", RESISTOR)
    step("电阻计算: Return on 退出 -> the program ends", "Return", wait=2)


# Orca's log lines start with the time of day, "HH:MM:SS.ffffff - ".
STAMP = re.compile(r"^(\d\d:\d\d:\d\d\.\d{6}) - (.*)$")
# After the text come the voice's settings, "{...}".
SAID = re.compile(r"^SPEECH OUTPUT: '(.*)' ?\{[^\n]*\}", re.DOTALL)
SENT = re.compile(r"^SPEECH DISPATCHER: Speaking '<speak>(.*)</speak>'", re.DOTALL)


def entries(day):
    """Orca's log entries, each with its time: a line that starts with the
    time of day and the lines after it that are indented beneath it."""
    when, lines = None, []
    with open(ORCA_LOG, encoding="utf-8", errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            if stamped := STAMP.match(line):
                if when:
                    yield when, "\n".join(lines)
                when = datetime.datetime.combine(day, datetime.time.fromisoformat(stamped.group(1)))
                lines = [stamped.group(2)]
            elif when and line.startswith(" " * 18):
                lines.append(line[18:])
            elif when:
                yield when, "\n".join(lines)
                when, lines = None, []
    if when:
        yield when, "\n".join(lines)


def utterances(day):
    """What Orca said, with when, from its debug log.

    Everything Orca speaks is logged as a "SPEECH OUTPUT" entry and then
    sent to speech-dispatcher; a say all sends its lines without the first.
    """
    said = []
    unsent = 0
    for when, entry in entries(day):
        if m := SAID.match(entry):
            said.append((when, m.group(1).strip()))
            unsent += 1
        elif m := SENT.match(entry):
            if unsent:
                unsent -= 1
            else:
                said.append((when, "(say all) " + re.sub(r"<mark[^>]*/>", "", m.group(1)).strip()))
    return said


def report(day):
    said = utterances(day)
    ends = [start for _, start in steps[1:]] + [datetime.datetime.max]
    for (description, start), end in zip(steps, ends):
        print(f"== {description}")
        heard = [text for when, text in said if start <= when < end]
        for text in heard:
            print(f"   {text}")
        if not heard:
            print("   (nothing)")


def main():
    global started
    orca = subprocess.Popen(["orca", "--disable", "braille", "--user-prefs", os.path.join(WORK, "orca"),
                             "--debug-file", ORCA_LOG], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(8)
    if orca.poll() is not None:
        sys.exit(f"Orca ended at start-up (exit {orca.returncode}); see {ORCA_LOG}")
    day = datetime.date.today()
    started = datetime.datetime.now()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    errors = open(os.path.join(WORK, "elcalc-stderr"), "w+", encoding="utf-8")
    program = subprocess.Popen([ELCALC], env=env, stderr=errors)
    stopped = None
    try:
        tour()
    except TourStopped as reason:
        stopped = reason
    finally:
        if program.poll() is None:
            program.terminate()
        program.wait(timeout=10)
        orca.terminate()
        try:
            orca.wait(timeout=15)
        except subprocess.TimeoutExpired:
            orca.kill()
    report(day)
    errors.seek(0)
    if written := errors.read().strip():
        # Qt gives up waiting for Orca's answer to a key when the machine is
        # busy, and says so each time; the key still reaches the program.
        print("== elcalc's standard error (each line once, with how often)")
        lines = written.splitlines()
        for line in dict.fromkeys(lines):
            print(f"   {lines.count(line)} x {line}")
    if stopped:
        sys.exit(f"the tour stopped: {stopped}")


if __name__ == "__main__":
    main()
