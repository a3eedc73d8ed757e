#!/usr/bin/env bash
# Drives elcalc on an X server with xdotool and xclip, each case in a program
# of its own, and checks what a clipboard can do to a filtered field:
#   - "7" × 32,765 and "x" on the clipboard, pasted with Shift+Insert into R1
#     holding "12", are refused whole with one message, and R1 keeps "12";
#   - with a clipboard owner that never answers (silent_clipboard_owner.py,
#     which owns CLIPBOARD and PRIMARY), a right click into R1 shows its
#     context menu within 2 s, and choosing 粘贴 from the menu leaves the
#     program answering again; how long that took is printed.
# Uses $DISPLAY when it is set (a window manager should run there), else
# starts a virtual display with openbox.
# Usage: scripts/x11-clipboard-checks.sh [path/to/elcalc]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

program=${1:-build/release/elcalc}
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool xclip python3-xlib

if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display
    openbox > /dev/null 2>&1 &
    sleep 1
fi

source scripts/x11-driving.sh

read -r r1X r1Y <<< "$(centre 120 120 1080 352 735 270)"
read -r backX backY <<< "$(centre 0 0 4080 3120 615 855)"

owner=
stop_started() {
    kill "${app:-}" "${owner:-}" 2> /dev/null || true
    kill "${virtual_display_pid:-}" 2> /dev/null || true
}

# Ends the program a case started.
end_program() {
    kill "$app" 2> /dev/null || true
    wait "$app" 2> /dev/null || true
}

# Milliseconds of the clock, and the seconds since such a reading.
ms() { echo $(($(date +%s%N) / 1000000)); }
since() { awk -v ms=$(($(ms) - $1)) 'BEGIN { printf "%.2f", ms / 1000 }'; }

# Runs a command every 50 ms until it succeeds, for at most $1 seconds.
within() {
    local end=$(($(ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(ms)" -lt "$end" ] || return 1
        sleep 0.05
    done
}

no_visible() { ! xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; }
visible() { ! no_visible "$1"; }

# Answers an open message box titled $1 with Enter and waits until it has
# closed; fails when none opens.
answer_message() {
    wait_window "$1" > /dev/null || return 1
    xdotool key Return
    within 5 no_visible "$1"
}

# The visible windows of the program other than $1, such as a menu.
other_windows() { xdotool search --onlyvisible --pid "$app" 2> /dev/null | grep -vx "$1" || true; }
shows_other() { [ -n "$(other_windows "$1")" ]; }
shows_no_other() { [ -z "$(other_windows "$1")" ]; }

# Whether 主窗口 shows. A message box that a paste opened meanwhile, which
# keeps 返回 from acting, is answered, and 返回 clicked again.
back_in_menu() {
    if visible "提示"; then
        echo "      a 提示 box opened after the paste; Enter answers it"
        answer_message "提示" || true
        click "$resistor" "$backX" "$backY"
    fi
    visible "主窗口"
}

echo "== \"7\" × 32,765 and \"x\" pasted into R1 with Shift+Insert"
start_in_resistor_window
click "$resistor" "$r1X" "$r1Y"
xdotool key End shift+Home BackSpace 1 2
long=$(printf '7%.0s' $(seq 32765))x
put_on clipboard "$long"
xdotool key shift+Insert
if answer_message "提示"; then
    pass "Shift+Insert of 32,766 characters shows a message"
    if no_window "提示"; then pass "and only one"; else
        fail "a second message follows"
        answer_message "提示" || true
    fi
else
    fail "Shift+Insert of 32,766 characters shows no message"
fi
text=$(focused_field_text)
if [ "$text" = 12 ]; then pass "R1 still reads \"12\""; else
    fail "R1 reads ${#text} characters, \"${text:0:6}…${text: -6}\", not \"12\""; fi
kill -0 "$app" 2> /dev/null && pass "the program lives on" || fail "the program is gone"
end_program

echo "== A clipboard owner that never answers; a right click into R1, then 粘贴"
owner_log=$(mktemp)
/usr/bin/python3 scripts/silent_clipboard_owner.py > "$owner_log" 2>&1 &
owner=$!
if ! within 5 grep -q '^owning' "$owner_log"; then
    echo "the silent clipboard owner did not start:" >&2
    cat "$owner_log" >&2
    exit 2
fi
start_in_resistor_window
click "$resistor" "$r1X" "$r1Y"
started=$(ms)
xdotool mousemove --window "$resistor" "$r1X" "$r1Y" click 3
within 30 shows_other "$resistor" && menu=1 || menu=
took=$(since "$started")
if [ -z "$menu" ]; then
    fail "no context menu within 30 s of a right click into R1"
elif awk -v t="$took" 'BEGIN { exit !(t <= 2) }'; then
    pass "the context menu shows ${took} s after a right click into R1, within 2 s"
else
    fail "the context menu shows ${took} s after a right click into R1, later than 2 s"
fi
if [ -n "$menu" ]; then
    # 粘贴(P): P chooses it, and the context menu closes. A disabled 粘贴
    # leaves it open; Escape closes it then.
    started=$(ms)
    xdotool key p
    within 2 shows_no_other "$resistor" && chosen=1 || chosen=0
    if [ "$chosen" = 1 ]; then
        echo "      粘贴 chosen: the context menu closed $(since "$started") s after P"
    else
        echo "      P left the context menu open for 2 s: 粘贴 is disabled there (or the program busy); Escape"
        xdotool key Escape
    fi
    # The program answers again when a click on 返回 brings back 主窗口.
    clicked=$(ms)
    click "$resistor" "$backX" "$backY"
    within 60 back_in_menu && answered=1 || answered=0
    what="the program answers a click on 返回"
    [ "$chosen" = 1 ] && what="after 粘贴, $what" || what="after the context menu closed, $what"
    if [ "$answered" = 1 ]; then
        pass "$what: 主窗口 shows $(since "$clicked") s after the click, $(since "$started") s after P"
    else
        fail "$what: no 主窗口 within 60 s of the click"
    fi
fi
echo "      the owner was asked $(grep -c '^request' "$owner_log" || true) times for the clipboard's contents"
kill -0 "$app" 2> /dev/null && pass "the program lives on" || fail "the program is gone"
end_program
kill "$owner" 2> /dev/null || true
rm -f "$owner_log"

[ "$failures" = 0 ] && echo "all checks passed" || echo "$failures checks failed"
exit $((failures > 0))
