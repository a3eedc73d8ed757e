#!/usr/bin/env bash
# Types into elcalc through a real input method, fcitx5 with pinyin, on a
# virtual X display with openbox, and checks what a filtered field keeps:
#   - Vin with "12" selected by Shift+Tab, pinyin on: "a" then Space (commits
#     "啊") and "a" then Return (commits "a") each bring one message and leave
#     "12"; "a" then Escape (composition cancelled) leaves "12" with no message;
#   - "3.3" typed with pinyin on gives "3.3".
# fcitx5 runs on a session bus of its own with a profile written into a
# temporary home: keyboard-us and pinyin, pinyin switched on by
# fcitx5-remote -o.
# Usage: scripts/x11-input-method-check.sh [path/to/elcalc]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
source scripts/x11-driving.sh

program=${1:-build/release/elcalc}
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool xclip dbus-bin dbus-x11 \
    fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6

# The input method, its profile and the pinyin it learns stay in this home.
home=$(mktemp -d -t elcalc-input-method.XXXXXX)
stop_started() {
    kill "${app:-}" 2> /dev/null || true
    # fcitx5 writes its configuration as it ends: the home goes after that.
    if [ -n "${fcitx:-}" ]; then kill "$fcitx" 2> /dev/null && wait "$fcitx" 2> /dev/null || true; fi
    kill "${DBUS_SESSION_BUS_PID:-}" 2> /dev/null || true
    kill "${virtual_display_pid:-}" 2> /dev/null || true
    rm -rf "$home"
}
trap stop_started EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat > "$XDG_CONFIG_HOME/fcitx5/profile" << 'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF

# Always a display of its own: fcitx5 serves the display it starts on.
start_virtual_display
trap stop_started EXIT
openbox > /dev/null 2>&1 &
eval "$(dbus-launch --sh-syntax)"
fcitx5 > "$home/fcitx5.log" 2>&1 &
fcitx=$!
# Waits for fcitx5 to own its bus name. Asking fcitx5-remote instead would
# have the bus start a second fcitx5, which takes the name first and leaves
# this one to exit.
owned=""
for _ in $(seq 100); do
    owned=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2> /dev/null | grep -o 'true' || true)
    [ -n "$owned" ] && break
    sleep 0.1
done
if [ -z "$owned" ]; then
    echo "fcitx5 did not start:" >&2
    cat "$home/fcitx5.log" >&2
    exit 2
fi

export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
start_in_resistor_window

read -r vinX vinY <<< "$(centre 120 2040 1080 352 735 270)"
read -r text1X text1Y <<< "$(centre 120 2040 1080 712 735 270)"

# fcitx5-remote answers 0 while no input context has the focus, 1 with the
# keyboard layout and 2 with pinyin on. The program's input context reaches
# fcitx5 a moment after the field takes the focus.
input_method_state() {
    local state=0
    for _ in $(seq 30); do
        state=$(fcitx5-remote 2> /dev/null || echo 0)
        [ "$state" != 0 ] && break
        sleep 0.1
    done
    echo "$state"
}

# The text of Vin, read with pinyin off so that the keys that select it reach
# the field as they are.
vin_text() {
    fcitx5-remote -c
    click "$resistor" "$vinX" "$vinY"
    focused_field_text
}

# Answers every "提示" box that opens, one after the other; prints how many.
messages_answered() {
    local count=0
    while [ "$count" -lt 5 ] && wait_window "提示" > /dev/null; do
        xdotool key Return
        sleep 0.3
        count=$((count + 1))
    done
    echo "$count"
}

messages() { case $1 in 0) echo "no message" ;; 1) echo "one message" ;; *) echo "$1 messages" ;; esac; }

# Puts "12" into Vin with pinyin off, then reaches Vin from Text1 with
# Shift+Tab, which selects it, and switches pinyin on.
select_vin_and_switch_pinyin_on() {
    fcitx5-remote -c
    click "$resistor" "$vinX" "$vinY"
    xdotool key End shift+Home
    xdotool type --delay 50 12
    click "$resistor" "$text1X" "$text1Y"
    xdotool key shift+Tab
    sleep 0.3
    input_method_state > /dev/null
    fcitx5-remote -o
    sleep 0.2
    local state
    state=$(input_method_state)
    if [ "$state" = 2 ] && [ "$(fcitx5-remote -n)" = pinyin ]; then
        return 0
    fi
    fail "fcitx5-remote -o did not switch pinyin on in Vin (state $state, $(fcitx5-remote -n))"
    return 1
}

# Space commits the first candidate, "啊", and Return the letters typed;
# Escape cancels the composition.
for ending in space Return Escape; do
    expected=1
    [ "$ending" = Escape ] && expected=0
    select_vin_and_switch_pinyin_on || continue
    xdotool key a
    sleep 0.4
    xdotool key "$ending"
    sleep 0.4
    count=$(messages_answered)
    [ "$count" = "$expected" ] && pass "\"a\" + $ending with pinyin over a selected \"12\": $(messages "$count")" ||
        fail "\"a\" + $ending with pinyin over a selected \"12\": $(messages "$count"), expected $(messages "$expected")"
    text=$(vin_text)
    [ "$text" = 12 ] && pass "\"a\" + $ending with pinyin leaves Vin \"12\"" ||
        fail "\"a\" + $ending with pinyin leaves Vin \"$text\", expected \"12\""
done

if select_vin_and_switch_pinyin_on; then
    for character in 3 period 3; do
        xdotool key "$character"
        sleep 0.3
    done
    count=$(messages_answered)
    text=$(vin_text)
    [ "$count" = 0 ] && [ "$text" = 3.3 ] && pass "\"3.3\" typed with pinyin gives \"3.3\", no message" ||
        fail "\"3.3\" typed with pinyin gives \"$text\", $(messages "$count")"
fi

[ "$failures" = 0 ] && echo "all checks passed" || echo "$failures checks failed"
exit $((failures > 0))
