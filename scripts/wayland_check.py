#!/usr/bin/python3
"""Drives elcalc on a Wayland compositor, as a user there would.

Run through scripts/wayland-check.sh, which starts the compositor (weston or
sway, each showing its output in a window on a virtual X display), a session
bus and the accessibility bus. The pointer and the keyboard reach the
program through the compositor: xdotool moves and clicks in the X window
that shows the compositor's output, at the places the compositor reports for
the program's windows (weston: its scene graph, weston-debug; sway: its tree,
swaymsg). What the fields hold is read over the accessibility bus.

On both compositors: the program runs on Qt's Wayland platform with nothing
on standard error, under its app id; every window opens from the menu and
returns to it; R1 from Vin 12, Vout 5 and R2 47 is 65.80; R2 = 0 brings one
box that its 确定 button closes; 退出 ends the program with status 0. On
weston, whose title bar Qt draws itself, with a maximize button on every
window: 主窗口, 电阻计算 with a value typed, and a message box, each
maximized through that button with the pointer moved after it, leave the
program running, the value kept, and restored, the designed size back. On
sway: R1's context menu with its 标准值 and 电阻系列 submenus
lies inside the output with the window in the output's corner, and a
系列 choice reaches the settings file.

Nothing waits for a time: each step waits for what it is after (a window
placed, a field's text, the program's end), under a guard that only ends a
wait for something that never comes. Prints each check, ends with
"N passed, N failed", and exits with 1 when any failed.

Usage: wayland_check.py weston|sway path/to/elcalc
"""

import json
import os
import re
import subprocess
import sys
import tempfile

import pyatspi

import atspi_check
from atspi_check import GUARD, Unfinished, check, named, on_bus, poll_for, text_of, wait_for

COMPOSITOR = sys.argv[1]
ELCALC = os.path.abspath(sys.argv[2])
APP_ID = "org.elcalc.elcalc"
OUTPUT = (1200, 900)  # the compositor's output, shown at the X display's origin

# Where Qt's own title bar puts its maximize button: from the right edge of
# the window's surface, and down from its top (weston, which draws none).
MAXIMIZE_FROM_RIGHT, BUTTONS_DOWN = 40, 15


def px(twips):
    return (twips + 7) // 15


def at(frame, control):
    """The centre of a control, from its design (twips): the frame's left and
    top, or None, and the control's left, top, width and height."""
    fx, fy = (frame or (0, 0))[:2]
    x, y, w, h = control
    return px(fx) + px(x) + px(w) // 2, px(fy) + px(y) + px(h) // 2


MENU = {"电阻计算": at(None, (480, 240, 1335, 735)), "三极管计算": at(None, (2400, 240, 1335, 735)),
        "振荡频率": at(None, (480, 1200, 1335, 735)), "电容相关": at(None, (2400, 1200, 1335, 735)),
        "公式": at(None, (480, 2160, 1335, 735)), "退出": at(None, (2400, 2160, 1335, 735))}
BACK = {"电阻计算": at(None, (4080, 3120, 615, 855)), "三极管计算": at(None, (2160, 840, 495, 495)),
        "振荡频率": at(None, (3600, 2040, 855, 375)), "电容相关": at(None, (3720, 2880, 855, 495))}
DIVIDER = (120, 2040)
FIELDS = {"Vin": (at(DIVIDER, (1080, 352, 735, 270)), "输入电压Vin（V）"),
          "R1": (at(DIVIDER, (1080, 712, 735, 270)), "电阻R1（KΩ）"),
          "R2": (at(DIVIDER, (1080, 1072, 735, 270)), "电阻R2（KΩ）"),
          "Vout": (at(DIVIDER, (1080, 1432, 735, 270)), "输出电压Vout（V）")}
DIVIDER_R1 = at(DIVIDER, (120, 720, 735, 255))
DESIGNED = {"主窗口": (px(4290), px(3270)), "电阻计算": (px(4860), px(4170))}


# The program's windows as the compositor places them: title, app id, the
# surface's rectangle and the content's (the window less the title bar Qt
# draws on weston, or the compositor's own on sway).

def weston_windows(pid):
    graph = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=GUARD).stdout
    found = re.finditer(r"role xdg_toplevel, PID (\d+), [^\n]*top-level window '([^']*)' of ([^,]*), [^\n]*\n"
                        r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", graph)
    windows = []
    for m in found:
        if int(m[1]) != pid:
            continue
        x1, y1, x2, y2 = (int(v) for v in m.groups()[3:])
        windows.append({"title": m[2], "app_id": m[3], "surface": (x1, y1, x2 - x1, y2 - y1),
                        "content": (x1 + 3, y1 + 30, x2 - x1 - 6, y2 - y1 - 33)})
    return windows


def sway_windows(pid):
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], capture_output=True, text=True,
                                     timeout=GUARD).stdout or "{}")
    windows = []

    def walk(node):
        if node.get("pid") == pid and node.get("type") in ("con", "floating_con"):
            r, w = node["rect"], node["window_rect"]
            windows.append({"title": node.get("name"), "app_id": node.get("app_id"),
                            "surface": (r["x"], r["y"], r["width"], r["height"]),
                            "content": (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])})
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(tree)
    return windows


windows_of = weston_windows if COMPOSITOR == "weston" else sway_windows


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=GUARD)


class Program:
    """elcalc on the compositor, on Qt's Wayland platform, its standard error
    and settings kept apart."""

    def __init__(self):
        self.settings = tempfile.mkdtemp(prefix="elcalc-settings.")
        env = dict(os.environ, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=self.settings)
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([ELCALC], env=env, stdout=subprocess.DEVNULL, stderr=self.errors)
        self.app = wait_for("elcalc on the accessibility bus", lambda: on_bus(self.process.pid))

    def window(self, title):
        """The window titled so once the compositor shows it; stops the case
        when the program ends first."""
        def placed():
            if self.process.poll() is not None:
                raise Unfinished(f"the program ended ({self.how_it_ended()}) while {title} was awaited")
            return next((w for w in windows_of(self.process.pid) if w["title"] == title), None)
        return wait_for(f"the window {title}", placed)

    def gone(self, title):
        wait_for(f"the window {title} gone",
                 lambda: all(w["title"] != title for w in windows_of(self.process.pid)))

    def click(self, title, point, button="1"):
        # Only once the compositor has made the window active is it laid out
        # where it will stay: sway tiles a new window after it first shows.
        wait_for(f"{title} active", lambda: atspi_check.active(self.accessible(title)))
        x, y, _, _ = self.window(title)["content"]
        # The pointer comes to rest over the window before the press, so that
        # the compositor has it enter the surface that is there now.
        xdotool("mousemove", str(x + point[0]), str(y + point[1]))
        xdotool("click", button)

    def accessible(self, title):
        return wait_for(f"{title} on the accessibility bus", lambda: atspi_check.showing(self.app, title))

    def field(self, title, name):
        window = self.accessible(title)
        found = named(window, FIELDS[name][1])
        if found is None:
            raise Unfinished(f"no field {name} in {title}")
        return found

    def text(self, title, name):
        return text_of(self.field(title, name))

    def enter(self, title, name, text):
        """Clicks into the field, which selects its text, and types over it;
        returns once the field holds the text."""
        field = self.field(title, name)
        self.click(title, FIELDS[name][0])
        wait_for(f"{name} focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
        xdotool("type", text)
        wait_for(f'{name} holding "{text}"', lambda: text_of(field) == text)

    def boxes(self):
        return [w.name for w in atspi_check.message_boxes(self.app)]

    def how_it_ended(self):
        return atspi_check.how_it_ended(self.process, self.errors)

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=GUARD)
        subprocess.run(["rm", "-rf", self.settings])


def maximize_and_move(run, title, value=None):
    """Maximizes the window through the maximize button of Qt's title bar,
    moves the pointer, and checks that the program runs on, at the output's
    size, the value still in Vin; restored, the window has its size back."""
    before = run.window(title)
    x, y, w, _ = before["surface"]
    xdotool("mousemove", str(x + w - MAXIMIZE_FROM_RIGHT), str(y + BUTTONS_DOWN), "click", "1")
    xdotool("mousemove", str(OUTPUT[0] // 2), str(OUTPUT[1] // 2), "mousemove", "0", "0")

    def maximized_or_ended():
        if run.process.poll() is not None:
            return "ended"
        window = next((w for w in windows_of(run.process.pid) if w["title"] == title), None)
        return "maximized" if window and window["surface"][2:] == OUTPUT else None
    state = poll_for(maximized_or_ended)
    # The pointer over the larger window, where it was not before.
    if state == "maximized":
        xdotool("mousemove", str(OUTPUT[0] - 100), str(OUTPUT[1] - 100), "mousemove", "0", "0")
        run.accessible(title)
    alive = state == "maximized" and run.process.poll() is None
    check(alive, f"{title} maximized through the title bar's button, the pointer moved: the program runs on"
          + ("" if alive else f" ({state or 'not maximized'}: {run.how_it_ended()})"))
    if not alive:
        raise atspi_check.Skipped()
    if value is not None:
        kept = run.text(title, "Vin")
        check(kept == value, f'{title} maximized keeps Vin "{value}": "{kept}"')
    x, y, w, _ = run.window(title)["surface"]
    xdotool("mousemove", str(x + w - MAXIMIZE_FROM_RIGHT), str(y + BUTTONS_DOWN), "click", "1",
            "mousemove", "0", "0")
    restored = poll_for(lambda: next((w["surface"][2:] for w in windows_of(run.process.pid)
                                      if w["title"] == title and w["surface"][2:] == before["surface"][2:]), None))
    check(restored is not None, f"{title} restored has its size back: {before['surface'][2:]}")


def opens_and_returns(run):
    for title, back in BACK.items():
        run.click("主窗口", MENU[title])
        run.window(title)
        run.gone("主窗口")
        run.click(title, back)
        run.window("主窗口")
        run.gone(title)
        check(True, f"{title} opens from the menu and 返回 returns to it")
    run.click("主窗口", MENU["公式"])
    run.window("用到的公式")
    if COMPOSITOR == "weston":  # Qt's close button, beside maximize
        x, y, w, _ = run.window("用到的公式")["surface"]
        xdotool("mousemove", str(x + w - MAXIMIZE_FROM_RIGHT + 23), str(y + BUTTONS_DOWN), "click", "1")
    else:
        subprocess.run(["swaymsg", f'[pid={run.process.pid} title="用到的公式"] kill'], check=True,
                       capture_output=True, timeout=GUARD)
    run.gone("用到的公式")
    wait_for("主窗口 active again", lambda: atspi_check.active(run.accessible("主窗口")))
    check(True, "用到的公式 opens over the menu and closes with its window")


def r1_and_the_r2_box(run):
    for name, value in (("Vin", "12"), ("Vout", "5"), ("R2", "47")):
        run.enter("电阻计算", name, value)
    run.click("电阻计算", DIVIDER_R1)
    r1 = poll_for(lambda: run.text("电阻计算", "R1") == "65.80" and "65.80")
    check(r1 == "65.80", f'R1 from Vin 12, Vout 5, R2 47 is "65.80": "{run.text("电阻计算", "R1")}"')

    run.enter("电阻计算", "R2", "0")
    run.click("电阻计算", DIVIDER_R1)
    run.window("提示！")
    boxes = run.boxes()
    box = atspi_check.showing(run.app, "提示！")
    buttons = atspi_check.with_role(box, pyatspi.ROLE_PUSH_BUTTON) if box else []
    check(boxes == ["提示！"] and buttons == ["确定"], f"R2 = 0: one box, 提示！, with a 确定 button: {boxes}, {buttons}")
    return box


def answer(run, title):
    xdotool("key", "Return")
    run.gone(title)
    left = poll_for(lambda: not run.boxes() and "none")
    check(left == "none", f"确定 closes the {title} box, and no other box follows: {run.boxes()}")


def standard_values_inside(run):
    """With 电阻计算 in the output's bottom right corner, R1's context menu
    with its 标准值 and 电阻系列 submenus lies inside the output (the compositor
    moves a popup that would not); a choice from 电阻系列 reaches the settings
    file."""
    subprocess.run(["swaymsg", f'[pid={run.process.pid} title="电阻计算"] floating enable, '
                    f"move position {OUTPUT[0] - DESIGNED['电阻计算'][0] - 4} "
                    f"{OUTPUT[1] - DESIGNED['电阻计算'][1] - 30}"], check=True, capture_output=True, timeout=GUARD)
    wait_for("电阻计算 in the corner", lambda: run.window("电阻计算")["surface"][0] > OUTPUT[0] // 2)
    run.enter("电阻计算", "R2", "47")
    run.click("电阻计算", DIVIDER_R1)
    wait_for("R1 computed", lambda: run.text("电阻计算", "R1") == "65.80")
    xdotool("mousemove", "0", "0")
    before = shot()
    run.click("电阻计算", FIELDS["R1"][0], "3")
    wait_for("R1's context menu", lambda: changed(before, 40))
    # 标准值 is the menu's last entry; 电阻系列 is 标准值's.
    xdotool("key", "Up", "Right")
    wait_for("标准值's submenu", lambda: wide(changed(before, 40), 1))
    xdotool("key", "Up", "Right")
    menus = poll_for(lambda: wide(changed(before, 40), 2))
    check(menus is not None and inside(menus), f"the context menu, 标准值 and 系列 lie inside the output: {menus}")
    # A tick leaves the menus open; three Escapes close them.
    xdotool("key", "Down", "Return")
    config = os.path.join(run.settings, "elcalc", "elcalc.conf")
    kept = poll_for(lambda: os.path.exists(config) and re.search(r"^resistorSeries=E12, ?E24, ?E96$",
                                                                     open(config).read(), re.M))
    check(kept is not None, f"choosing E12 from 电阻系列 keeps E12, E24 and E96 in the settings file")
    xdotool("key", "Escape", "Escape", "Escape")


def shot():
    """What the output shows, as a picture file."""
    path = tempfile.mktemp(suffix=".png")
    subprocess.run(["import", "-window", "root", "-crop", f"{OUTPUT[0]}x{OUTPUT[1]}+0+0", path],
                   check=True, timeout=GUARD)
    return path


def changed(before, least):
    """The rectangle (x, y, w, h) of what the output shows now that it did not
    in the picture before, when at least least pixels wide and high."""
    now = shot()
    found = subprocess.run(["convert", before, now, "-compose", "difference", "-composite", "-threshold", "1%",
                            "-format", "%@", "info:"], capture_output=True, text=True, timeout=GUARD).stdout
    os.remove(now)
    m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", found)
    if not m:
        return None
    w, h, x, y = (int(v) for v in m.groups())
    return (x, y, w, h) if w >= least and h >= least else None


def wide(rect, submenus):
    """The rectangle when it spans the menu and that many submenus: wider
    than a menu alone by about a menu's width each."""
    return rect if rect and rect[2] >= 100 * (submenus + 1) else None


def inside(rect):
    """Wholly inside the output, touching none of its edges: a popup the
    output cut off would reach an edge."""
    x, y, w, h = rect
    return x > 0 and y > 0 and x + w < OUTPUT[0] and y + h < OUTPUT[1]


def main():
    run = Program()
    try:
        menu = run.window("主窗口")
        check(menu["app_id"] == APP_ID, f'the menu\'s app id is "{APP_ID}": "{menu["app_id"]}"')
        if COMPOSITOR == "weston":  # sway tiles a window that takes any size
            check(menu["content"][2:] == DESIGNED["主窗口"],
                  f"主窗口 opens at its designed size {DESIGNED['主窗口']}: {menu['content'][2:]}")
        opens_and_returns(run)
        run.click("主窗口", MENU["电阻计算"])
        run.window("电阻计算")
        box = r1_and_the_r2_box(run)
        if COMPOSITOR == "weston" and box is not None:
            maximize_and_move(run, "提示！")
        answer(run, "提示！")
        if COMPOSITOR == "weston":
            run.enter("电阻计算", "Vin", "3.3")
            maximize_and_move(run, "电阻计算", "3.3")
            run.click("电阻计算", BACK["电阻计算"])
            run.window("主窗口")
            maximize_and_move(run, "主窗口")
        else:
            standard_values_inside(run)
        if COMPOSITOR == "weston":
            run.click("主窗口", MENU["退出"])
        else:
            run.click("电阻计算", at(None, (4080, 2160, 615, 855)))
        try:
            status = run.process.wait(timeout=GUARD)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, f"退出 ends the program with status 0: {run.how_it_ended()}")
        errors = run.stderr()
        check(errors == "", f"nothing on standard error: {errors.strip()[:300]!r}")
    except Unfinished as stop:
        check(False, f"the check stopped: {stop} ({run.how_it_ended()})")
    except atspi_check.Skipped:
        pass
    finally:
        run.end()
    print(f"{atspi_check.passed} passed, {atspi_check.failures} failed", flush=True)
    sys.exit(1 if atspi_check.failures else 0)


if __name__ == "__main__":
    main()
