#!/usr/bin/env bash
# Drives elcalc on an X server with xdotool, as a user would: in the divider
# of 电阻计算 it computes R1 from Vin 12, Vout 5 and R2 47, rests the pointer
# on R1 until its tooltip of standard values shows, and counts the tooltip's
# lines; then it opens R1's context menu, chooses the E24 value 68.00 from
# its 标准值 submenu, and reads the field back; then it computes R1 again,
# chooses the E24 pair, reads R1 and R2 back, and presses Vout's button for
# the Vout the pair's line promised. Each step waits until the program is
# done with what it was sent (scripts/x11-driving.sh). Given a path for a
# picture, it saves what the screen shows, the window and the tooltip, there
# (docs/standard-values.png is that picture); it writes no picture else. Uses
# $DISPLAY when it is set (a window manager should run there), else starts a
# virtual display with openbox. Ends with "N passed, N failed", and exits
# with 1 when any failed.
# Usage: scripts/x11-standard-values.sh [path/to/elcalc] [picture.png]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

program=${1:-build/release/elcalc}
picture=${2:-}
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool xclip imagemagick x11-xserver-utils \
    dbus-daemon python3-xlib

source scripts/x11-driving.sh
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_desktop window-manager
fi

# The tooltip's border is black, as is a bare X server's root window: on a
# root of its own colour the picture can be trimmed to the window and the
# tooltip with the border kept.
background='#3c6e91'
xsetroot -solid "$background"

read -r vinX vinY <<< "$(centre 120 2040 1080 352 735 270)"
read -r text1X text1Y <<< "$(centre 120 2040 1080 712 735 270)"
read -r text2X text2Y <<< "$(centre 120 2040 1080 1072 735 270)"
read -r voutX voutY <<< "$(centre 120 2040 1080 1432 735 270)"
read -r dividerR1X dividerR1Y <<< "$(centre 120 2040 120 720 735 255)"
read -r dividerVoutX dividerVoutY <<< "$(centre 120 2040 120 1440 735 255)"

# Clicks into a field, which selects its whole text, and types over it.
enter() {
    click "$1" "$2" "$3"
    typed "$1" "$4"
}

# The program's shown window other than 电阻计算: its tooltip, or a menu.
other_window() { xdotool search --onlyvisible --pid "$app" 2> /dev/null | grep -vx "$resistor" | head -1 || true; }
shows_other() { [ -n "$(other_window)" ]; }
shows_no_other() { [ -z "$(other_window)" ]; }

start_in_resistor_window

enter "$resistor" "$vinX" "$vinY" 12
enter "$resistor" "$voutX" "$voutY" 5
enter "$resistor" "$text2X" "$text2Y" 47
click "$resistor" "$dividerR1X" "$dividerR1Y"

click "$resistor" "$text1X" "$text1Y"
text=$(focused_field_text "$resistor")
[ "$text" = 65.80 ] && pass "R1 from Vin 12, Vout 5, R2 47 is \"65.80\"" || fail "R1 is \"$text\", not \"65.80\""

# The tooltip shows after the pointer rests; moving it a little starts the
# wait. Once it shows and the program is done, it is drawn.
xdotool mousemove --window "$resistor" "$((text1X + 4))" "$((text1Y + 2))"
if wait_until "$guard" shows_other; then
    tooltip=$(other_window)
    settled "$resistor"
    if [ -n "$picture" ]; then
        eval "$(xdotool getwindowgeometry --shell "$tooltip")"
        tooltip_right=$((X + WIDTH)) tooltip_bottom=$((Y + HEIGHT))
        eval "$(xdotool getwindowgeometry --shell "$resistor")"
        mkdir -p "$(dirname "$picture")"
        # The window with its frame and the whole tooltip below and beside
        # it, without the empty screen around them.
        right=$((tooltip_right > X + WIDTH ? tooltip_right : X + WIDTH))
        bottom=$((tooltip_bottom > Y + HEIGHT ? tooltip_bottom : Y + HEIGHT))
        import -window root png:- |
            convert - -crop "$((right - X + 16))x$((bottom - Y + 48))+$((X - 8))+$((Y - 40))" +repage \
                -bordercolor "$background" -border 1 -fuzz 2% -trim +repage "$picture"
        echo "      the tooltip photographed: $picture ($(identify -format '%wx%h' "$picture"))"
    fi
    # The tooltip's lines, counted as runs of rows with text on its ground:
    # "由此可知：" with the current, the power in R1 and in R2 and R1 ∥ R2;
    # then "标准值：" and, for E24 and for E96, the value below, the value
    # above, two values joined and a pair.
    shot=$(mktemp --suffix=.png)
    at_exit "rm -f '$shot'"
    import -window "$tooltip" "$shot"
    lines=$(convert "$shot" -shave 2x2 -colorspace gray -threshold 50% -negate \
                -scale "1x$(($(identify -format %h "$shot") - 4))!" -threshold 0 txt:- |
            awk 'NR > 1 { text = /#FFFFFF/; if (text && !before) runs++; before = text } END { print runs + 0 }')
    [ "$lines" = 14 ] &&
        pass "the tooltip shows 14 lines: what R1 tells in five, then E24 and E96 each with two values, two joined and a pair" ||
        fail "the tooltip shows $lines lines, not 14"
else
    fail "no tooltip over R1 within $guard s"
fi

# The context menu: its last entry is 标准值; its first value is E24's below
# 65.80, the next E24's 68.00.
click "$resistor" "$text1X" "$text1Y" 3
keys "$resistor" Up Right
[ -n "${ELCALC_MENU_SHOT:-}" ] && import -window root "$ELCALC_MENU_SHOT"
keys "$resistor" Down Return
text=$(focused_field_text "$resistor")
[ "$text" = 68.00 ] && pass "choosing E24 68.00 from 标准值 writes \"68.00\"" || fail "R1 holds \"$text\", not \"68.00\""

# R1 again, and the third entry of 标准值: the E24 pair, R1 = 51.00 KΩ and
# R2 = 36.00 KΩ, which promises Vout = 4.97 V.
click "$resistor" "$dividerR1X" "$dividerR1Y"
click "$resistor" "$text1X" "$text1Y" 3
keys "$resistor" Up Right
keys "$resistor" Down Down
[ -n "${ELCALC_PAIR_SHOT:-}" ] && import -window root "$ELCALC_PAIR_SHOT"
keys "$resistor" Return
text=$(focused_field_text "$resistor")
[ "$text" = 51.00 ] && pass "choosing the E24 pair writes R1 \"51.00\"" || fail "R1 holds \"$text\", not \"51.00\""
click "$resistor" "$text2X" "$text2Y"
text=$(focused_field_text "$resistor")
[ "$text" = 36.00 ] && pass "and R2 \"36.00\"" || fail "R2 holds \"$text\", not \"36.00\""
click "$resistor" "$dividerVoutX" "$dividerVoutY"
click "$resistor" "$voutX" "$voutY"
text=$(focused_field_text "$resistor")
[ "$text" = 4.97 ] && pass "Vout's button then writes the promised \"4.97\"" || fail "Vout is \"$text\", not \"4.97\""

finish
