#!/usr/bin/env bash
# Drives elcalc on an X server with xdotool and xclip, each case in a program
# of its own, and checks what a clipboard can do to a filtered field:
#   - "7" × 32,765 and "x" on the clipboard, pasted with Shift+Insert into R1
#     holding "12", are refused whole with one message, and R1 keeps "12";
#   - with a clipboard owner that never answers (silent_clipboard_owner.py,
#     which owns CLIPBOARD and PRIMARY and logs every request), a right click
#     into R1 shows its context menu without asking the owner anything, and
#     choosing 粘贴 from the menu leaves the program answering again. How long
#     each took is printed, not checked: Qt waits for the owner's answers as
#     long as it waits.
# Each step waits until the program is done with what it was sent
# (scripts/x11-driving.sh). Uses $DISPLAY when it is set (a window manager
# should run there), else starts a virtual display with openbox. Ends with
# "N passed, N failed", and exits with 1 when any failed.
# Usage: scripts/x11-clipboard-checks.sh [path/to/elcalc]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

program=${1:-build/release/elcalc}
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool xclip dbus-daemon python3-xlib

source scripts/x11-driving.sh
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_desktop window-manager
fi

read -r r1X r1Y <<< "$(centre 120 120 1080 352 735 270)"
read -r backX backY <<< "$(centre 0 0 4080 3120 615 855)"

# Ends the program a case started.
end_program() {
    kill "$app" 2> /dev/null || true
    wait "$app" 2> /dev/null || true
}

# Milliseconds of the clock, and the seconds since such a reading.
ms() { echo $(($(date +%s%N) / 1000000)); }
since() { awk -v ms=$(($(ms) - $1)) 'BEGIN { printf "%.2f", ms / 1000 }'; }

# The visible windows of the program other than $1, such as a menu.
other_windows() { xdotool search --onlyvisible --pid "$app" 2> /dev/null | grep -vx "$1" || true; }
shows_other() { [ -n "$(other_windows "$1")" ]; }
shows_no_other() { [ -z "$(other_windows "$1")" ]; }

# Whether 主窗口 shows. A message box that a paste opened meanwhile, which
# keeps 返回 from acting, is answered, and 返回 clicked again.
back_in_menu() {
    if shows_window "提示"; then
        echo "      a 提示 box opened after the paste; Enter answers it"
        answer_box "提示" "$resistor" || true
        xdotool mousemove --window "$resistor" "$backX" "$backY" click 1
    fi
    shows_window "主窗口"
}

echo "== \"7\" × 32,765 and \"x\" pasted into R1 with Shift+Insert"
start_in_resistor_window
click "$resistor" "$r1X" "$r1Y"
keys "$resistor" End shift+Home BackSpace 1 2
long=$(printf '7%.0s' $(seq 32765))x
put_on clipboard "$long"
keys "$resistor" shift+Insert
if answer_box "提示" "$resistor"; then
    pass "Shift+Insert of 32,766 characters shows a message"
    settled "$resistor"
    if has_no_window "提示"; then pass "and only one"; else
        fail "a second message follows"
        answer_box "提示" "$resistor" || true
    fi
else
    fail "Shift+Insert of 32,766 characters shows no message"
fi
text=$(focused_field_text "$resistor")
if [ "$text" = 12 ]; then pass "R1 still reads \"12\""; else
    fail "R1 reads ${#text} characters, \"${text:0:6}…${text: -6}\", not \"12\""; fi
kill -0 "$app" 2> /dev/null && pass "the program lives on" || fail "the program is gone"
end_program

echo "== A clipboard owner that never answers; a right click into R1, then 粘贴"
owner_log=$(mktemp)
at_exit "rm -f '$owner_log'"
/usr/bin/python3 scripts/silent_clipboard_owner.py > "$owner_log" 2>&1 &
owner=$!
at_exit "kill $owner"
if ! wait_until "$guard" grep -q '^owning' "$owner_log"; then
    echo "the silent clipboard owner did not start:" >&2
    cat "$owner_log" >&2
    exit 2
fi
asked() { grep -c '^request' "$owner_log" || true; }
start_in_resistor_window
click "$resistor" "$r1X" "$r1Y"
before=$(asked)
started=$(ms)
xdotool mousemove --window "$resistor" "$r1X" "$r1Y" click 3
if wait_until "$guard" shows_other "$resistor"; then
    took=$(since "$started")
    if [ "$(asked)" = "$before" ]; then
        pass "a right click into R1 shows the context menu without asking the clipboard's owner (${took} s)"
    else
        fail "a right click into R1 asked the clipboard's owner $(($(asked) - before)) times before its menu showed (${took} s)"
    fi
    # 粘贴(P): P chooses it, and the context menu closes; a disabled 粘贴
    # leaves it open, and Escape closes it then. The program asks the owner
    # for the clipboard, and waits for answers that never come.
    started=$(ms)
    xdotool key p
    if wait_until "$guard" shows_no_other "$resistor"; then
        echo "      粘贴 chosen: the context menu closed $(since "$started") s after P"
        chosen=1
    else
        echo "      P left the context menu open: 粘贴 is disabled there; Escape"
        xdotool key Escape
        chosen=0
    fi
    # The program answers again when a click on 返回 brings back 主窗口.
    clicked=$(ms)
    xdotool mousemove --window "$resistor" "$backX" "$backY" click 1
    what="the program answers a click on 返回"
    [ "$chosen" = 1 ] && what="after 粘贴, $what" || what="after the context menu closed, $what"
    if wait_until "$guard" back_in_menu; then
        pass "$what: 主窗口 shows $(since "$clicked") s after the click, $(since "$started") s after P"
    else
        fail "$what: no 主窗口 within $guard s of the click"
    fi
else
    fail "no context menu within $guard s of a right click into R1"
fi
echo "      the owner was asked $(asked) times for the clipboard's contents"
kill -0 "$app" 2> /dev/null && pass "the program lives on" || fail "the program is gone"
end_program

finish
