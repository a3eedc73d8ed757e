#!/usr/bin/env bash
# Drives elcalc on an X server with xdotool and xclip, as a user would, and
# checks what the entry fields take in:
#   - the paste key bindings and the middle button put a number into a
#     filtered field whole and refuse anything else whole with a message,
#     leaving the field unchanged;
#   - a click into a field leaves the X11 primary selection as it was, so the
#     middle button then pastes what another program selected;
#   - Tab and digits sent at once with no delay between them all stay;
#   - a decimal comma in the capacitor window's C reads as 0.
# Each step waits until the program is done with what it was sent
# (scripts/x11-driving.sh). Uses $DISPLAY when it is set (a window manager
# should run there), else starts a virtual display with openbox. With
# ELCALC_CHECK_SHOTS set to a directory, each message box is photographed
# there. Ends with "N passed, N failed", and exits with 1 when any failed.
# Usage: scripts/x11-entry-checks.sh [path/to/elcalc] [runs of the Tab burst]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

program=${1:-build/release/elcalc}
runs=${2:-20}
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool xclip dbus-daemon python3-xlib \
    ${ELCALC_CHECK_SHOTS:+imagemagick}

source scripts/x11-driving.sh
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_desktop window-manager
fi

read -r menuCapacitorX menuCapacitorY <<< "$(centre 0 0 2400 1200 1335 735)"
read -r vinX vinY <<< "$(centre 120 2040 1080 352 735 270)"
read -r r1X r1Y <<< "$(centre 120 120 1080 352 735 270)"
r1EndX=$(($(px 120) + $(px 1080) + $(px 735) - 4))  # inside R1, right of its text
read -r backX backY <<< "$(centre 0 0 4080 3120 615 855)"
read -r cX cY <<< "$(centre 120 120 960 840 735 270)"
read -r tauX tauY <<< "$(centre 120 120 120 1215 735 255)"

# Answers the open message box titled $1 over the window $2 with Enter;
# fails when none is open.
answer_message() {
    if has_window "$1" && [ -n "${ELCALC_CHECK_SHOTS:-}" ]; then
        wait_window "$1" > /dev/null
        import -window root "$ELCALC_CHECK_SHOTS/message-$1.png"
    fi
    answer_box "$1" "$2"
}

start_in_resistor_window

# Pastes with a key binding, or with the middle button over Vin.
paste_with() {
    if [ "$1" = "middle click" ]; then click "$resistor" "$vinX" "$vinY" 2; else keys "$resistor" "$1"; fi
}

# Paste bindings: Shift+Insert and F18 paste the clipboard, Ctrl+Shift+Insert
# and the middle button the X11 selection. Which keys paste depends on the
# keyboard scheme of the platform theme (qt6ct's has neither F18 nor
# Ctrl+Shift+Insert); a key that pastes nothing into an empty Vin is no paste
# binding there, and must then leave "-12" out as well.
for binding in shift+Insert ctrl+shift+Insert F18 "middle click"; do
    buffer=clipboard
    [ "$binding" = ctrl+shift+Insert ] || [ "$binding" = "middle click" ] && buffer=primary

    click "$resistor" "$vinX" "$vinY"
    keys "$resistor" End shift+Home BackSpace
    put_on "$buffer" '3.3'
    paste_with "$binding"
    if has_no_window "提示"; then pass "$binding of \"3.3\" shows no message"; else
        fail "$binding of \"3.3\" shows a message"
        answer_message "提示" "$resistor"
    fi
    text=$(focused_field_text "$resistor")
    pastes=1
    if [ "$text" = 3.3 ]; then
        pass "$binding of \"3.3\" into an empty Vin gives \"3.3\""
    elif [ -z "$text" ]; then
        pastes=0
        echo "      $binding pastes nothing under this platform theme"
    else
        fail "$binding of \"3.3\" into an empty Vin gives \"$text\""
    fi

    keys "$resistor" End shift+Home BackSpace 1 2
    put_on "$buffer" '-12'
    paste_with "$binding"
    if [ "$pastes" = 1 ]; then
        if answer_message "提示" "$resistor"; then pass "$binding of \"-12\" into Vin shows the message"; else
            fail "$binding of \"-12\" into Vin shows no message"; fi
    elif has_window "提示"; then
        fail "$binding, no paste binding here, shows a message"
        answer_message "提示" "$resistor"
    fi
    text=$(focused_field_text "$resistor")
    [ "$text" = 12 ] && pass "$binding of \"-12\" leaves Vin \"12\"" || fail "$binding of \"-12\" leaves Vin \"$text\""
done

# The select-all of a focusing click is no selection of the user's: the X11
# primary selection keeps what another program put there, and the middle
# button, pressed past the end of R1's text, pastes it there.
put_on primary '5'
click "$resistor" "$r1X" "$r1Y"
selection=$(xclip -o -selection primary 2> /dev/null || true)
[ "$selection" = 5 ] && pass "a click into R1 leaves the primary selection \"5\"" ||
    fail "a click into R1 leaves the primary selection \"$selection\", not \"5\""
click "$resistor" "$r1EndX" "$r1Y" 2
if has_no_window "提示"; then pass "the middle button in R1 shows no message"; else
    fail "the middle button in R1 shows a message"
    answer_message "提示" "$resistor"
fi
text=$(focused_field_text "$resistor")
[ "$text" = 105 ] && pass "the middle button past the end of R1's \"10\" gives \"105\"" ||
    fail "the middle button past the end of R1's \"10\" gives \"$text\", not \"105\""

# Tab and three digits at once: the focus moves from the Vout button to Vin,
# which selects its text, and the digits replace it.
kept=0
for run in $(seq "$runs"); do
    click "$resistor" "$vinX" "$vinY"
    keys "$resistor" shift+Tab
    xdotool key --delay 0 Tab 9 5 7
    text=$(focused_field_text "$resistor")
    if [ "$text" = 957 ]; then kept=$((kept + 1)); else echo "      run $run left \"$text\""; fi
done
[ "$kept" = "$runs" ] && pass "Tab 9 5 7 with no delay gave \"957\" in $kept runs of $runs" ||
    fail "Tab 9 5 7 with no delay gave \"957\" in only $kept runs of $runs"

# A decimal comma in C: "0,047" reads 0, so the time constant is refused.
xdotool mousemove --window "$resistor" "$backX" "$backY" click 1
menu=$(wait_window "主窗口")
xdotool mousemove --window "$menu" "$menuCapacitorX" "$menuCapacitorY" click 1
capacitor=$(wait_window "电容相关")
click "$capacitor" "$cX" "$cY"
keys "$capacitor" ctrl+a
typed "$capacitor" '0,047'
click "$capacitor" "$tauX" "$tauY"
if answer_message "警告！" "$capacitor"; then pass "\"0,047\" in C: the time constant refuses it with its message (警告！)"; else
    fail "\"0,047\" in C: no message"; fi

finish
