#!/usr/bin/env bash
# Types into elcalc through a real input method, fcitx5 with pinyin, on a
# virtual X display with openbox, and checks what a filtered field keeps:
#   - Vin with "12" selected by Shift+Tab, pinyin on: "a" then Space (commits
#     "啊") and "a" then Return (commits "a") each bring one message and leave
#     "12"; "a" then Escape (composition cancelled) leaves "12" with no message;
#   - "3.3" typed with pinyin on gives "3.3".
# fcitx5 runs on a session bus of its own with a profile written into a
# temporary home: keyboard-us and pinyin, pinyin switched on by
# fcitx5-remote -o. The keys reach the program through fcitx5, which answers
# each over the bus in its own time: after them the check sends Shift+F10,
# which fcitx5 passes on like any key it does not take, and waits for the
# field's context menu it opens once every key before it is done with (or
# for the message box those keys opened, which takes it instead). Ends with
# "N passed, N failed", and exits with 1 when any failed.
# Usage: scripts/x11-input-method-check.sh [path/to/elcalc]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

program=${1:-build/release/elcalc}
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool xclip dbus-daemon dbus-bin python3-xlib \
    fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6

source scripts/x11-driving.sh

# The input method, its profile and the pinyin it learns stay in this home.
home=$(mktemp -d -t elcalc-input-method.XXXXXX)
at_exit "rm -rf '$home'"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat > "$XDG_CONFIG_HOME/fcitx5/profile" << 'EOF2'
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
EOF2

# Always a display and a bus of its own: fcitx5 serves the display it starts on.
start_virtual_desktop window-manager
fcitx5 > "$home/fcitx5.log" 2>&1 &
fcitx=$!
# fcitx5 writes its configuration as it ends: the home goes after that.
at_exit "kill $fcitx && wait $fcitx"
# Waits for fcitx5 to own its bus name. Asking fcitx5-remote instead would
# have the bus start a second fcitx5, which takes the name first and leaves
# this one to exit.
if ! wait_until "$guard" bus_name_owned org.fcitx.Fcitx5; then
    echo "fcitx5 did not start:" >&2
    cat "$home/fcitx5.log" >&2
    exit 2
fi

export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
start_in_resistor_window

read -r vinX vinY <<< "$(centre 120 2040 1080 352 735 270)"
read -r text1X text1Y <<< "$(centre 120 2040 1080 712 735 270)"

# Sends Shift+F10 through the input method and waits for what it brings: the
# focused field's context menu, closed again with Escape, once fcitx5 and
# the program are done with every key sent before it; or, when those keys
# opened a message box, the box, which takes the key. Prints "menu" or "box".
through_input_method() {
    xdotool key shift+F10
    if ! wait_until "$guard" shows_other; then
        echo "no context menu and no message box within $guard s of Shift+F10" >&2
        return 1
    fi
    if has_window "提示"; then
        echo box
        return
    fi
    xdotool key Escape
    wait_until "$guard" shows_no_other
    settled "$resistor"
    echo menu
}

# fcitx5-remote answers 0 while no input context has the focus, 1 with the
# keyboard layout and 2 with pinyin on.
pinyin_on() { [ "$(fcitx5-remote 2> /dev/null)" = 2 ] && [ "$(fcitx5-remote -n 2> /dev/null)" = pinyin ]; }

# The text of Vin, read with pinyin off so that the keys that select it reach
# the field as they are.
vin_text() {
    local marker="(nothing selected)"
    fcitx5-remote -c
    click "$resistor" "$vinX" "$vinY"
    put_on primary "$marker"
    xdotool key End shift+Home
    through_input_method > /dev/null
    text=$(xclip -o -selection primary)
    [ "$text" = "$marker" ] || echo "$text"
}

# Answers every "提示" box that the keys sent opened, one after the other;
# prints how many.
messages_answered() {
    local count=0
    while [ "$count" -lt 5 ] && [ "$(through_input_method)" = box ]; do
        answer_box "提示" "$resistor"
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
    xdotool type 12
    through_input_method > /dev/null
    click "$resistor" "$text1X" "$text1Y"
    xdotool key shift+Tab
    through_input_method > /dev/null
    fcitx5-remote -o
    if wait_until "$guard" pinyin_on; then
        return 0
    fi
    fail "fcitx5-remote -o did not switch pinyin on in Vin (state $(fcitx5-remote), $(fcitx5-remote -n))"
    return 1
}

# Space commits the first candidate, "啊", and Return the letters typed;
# Escape cancels the composition.
for ending in space Return Escape; do
    expected=1
    [ "$ending" = Escape ] && expected=0
    select_vin_and_switch_pinyin_on || continue
    xdotool key a "$ending"
    count=$(messages_answered)
    [ "$count" = "$expected" ] && pass "\"a\" + $ending with pinyin over a selected \"12\": $(messages "$count")" ||
        fail "\"a\" + $ending with pinyin over a selected \"12\": $(messages "$count"), expected $(messages "$expected")"
    text=$(vin_text)
    [ "$text" = 12 ] && pass "\"a\" + $ending with pinyin leaves Vin \"12\"" ||
        fail "\"a\" + $ending with pinyin leaves Vin \"$text\", expected \"12\""
done

if select_vin_and_switch_pinyin_on; then
    xdotool key 3 period 3
    count=$(messages_answered)
    text=$(vin_text)
    [ "$count" = 0 ] && [ "$text" = 3.3 ] && pass "\"3.3\" typed with pinyin gives \"3.3\", no message" ||
        fail "\"3.3\" typed with pinyin gives \"$text\", $(messages "$count")"
fi

finish
