#!/usr/bin/env bash
# Drives elcalc on an X server with xdotool, as a user would: in the divider
# of 电阻计算 it computes R1 from Vin 12, Vout 5 and R2 47, rests the pointer
# on R1 until its tooltip of standard values shows, and counts the tooltip's
# lines; then it opens R1's context menu, chooses the E24 value 68.00 from
# its 标准值 submenu, and reads the field back; then it computes R1 again,
# chooses the E24 pair, reads R1 and R2 back, and presses Vout's button for
# the Vout the pair's line promised. Then it chooses E12 for resistors from
# the 电阻系列 submenu of 标准值, sees the menu stay open for the next tick,
# closes it with Escape, sees R1 offered again at once with E12's lines
# (the tooltip's count, and the menu's first value E12's 56.00), ends the
# program and starts it again, and sees E12 still chosen. Last, started
# afresh without settings, before any calculation, it ticks E12 and unticks
# E24 and E96 in one opening of the parallel frame's R1 menu, and finds E12
# alone in the settings file. The program keeps
# its settings in a directory of the script's own (XDG_CONFIG_HOME), never
# the user's. Each step waits until the program is done with what it was
# sent (scripts/x11-driving.sh). Given a path for a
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
# The series chosen are remembered here, and nowhere else, for this run.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
at_exit "rm -rf '$XDG_CONFIG_HOME'"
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

# The lines of the tooltip $1, counted as runs of rows with text on its
# ground.
tooltip_lines() {
    local shot
    shot=$(mktemp --suffix=.png)
    import -window "$1" "$shot"
    convert "$shot" -shave 2x2 -colorspace gray -threshold 50% -negate \
        -scale "1x$(($(identify -format %h "$shot") - 4))!" -threshold 0 txt:- |
        awk 'NR > 1 { text = /#FFFFFF/; if (text && !before) runs++; before = text } END { print runs + 0 }'
    rm -f "$shot"
}

# Rests the pointer on R1 until its tooltip shows, from a corner of the
# window where none shows; prints the tooltip's window, once drawn.
r1_tooltip() {
    xdotool mousemove --window "$resistor" 4 4
    wait_until "$guard" shows_no_other || return 1
    xdotool mousemove --window "$resistor" "$((text1X + 4))" "$((text1Y + 2))"
    wait_until "$guard" shows_other || return 1
    settled "$resistor"
    other_window
}

# R1 from Vin 12, Vout 5 and R2 47: 65.80.
compute_r1() {
    enter "$resistor" "$vinX" "$vinY" 12
    enter "$resistor" "$voutX" "$voutY" 5
    enter "$resistor" "$text2X" "$text2Y" 47
    click "$resistor" "$dividerR1X" "$dividerR1Y"
}

# Chooses the first value of R1's 标准值 submenu and prints what R1 then
# holds.
first_standard_value() {
    click "$resistor" "$text1X" "$text1Y" 3
    keys "$resistor" Up Right
    keys "$resistor" Return
    focused_field_text "$resistor"
}

start_in_resistor_window

compute_r1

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
        eval "$(xdotool getwindowgeometry --shell "$resistor")"
        left=$((X - 8)) top=$((Y - 40)) right=$((X + WIDTH + 8)) bottom=$((Y + HEIGHT + 8))
        eval "$(xdotool getwindowgeometry --shell "$tooltip")"
        right=$((X + WIDTH + 8 > right ? X + WIDTH + 8 : right))
        bottom=$((Y + HEIGHT + 8 > bottom ? Y + HEIGHT + 8 : bottom))
        mkdir -p "$(dirname "$picture")"
        # The window's frame and the tooltip below and beside it, whole,
        # without the empty screen around them.
        import -window root png:- |
            convert - -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
                -bordercolor "$background" -border 1 -fuzz 2% -trim +repage "$picture"
        echo "      the tooltip photographed: $picture ($(identify -format '%wx%h' "$picture"))"
    fi
    # "由此可知：" with four lines, "标准值：" and six lines of E24 (the
    # values below and above, two joined, three, a pair, a divider with a
    # leg of two) and four of E96 (no three, no leg: two make 65.80 exactly,
    # and the pair gives 5.00 V).
    lines=$(tooltip_lines "$tooltip")
    [ "$lines" = 16 ] && pass "the tooltip shows 16 lines: what R1 tells, E24 in six and E96 in four" ||
        fail "the tooltip shows $lines lines, not 16"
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

# 标准值's last entry is 电阻系列, whose entries, after its section line,
# are E6 to E192: E12 is the second. Choosing it offers R1 again at once, in
# E12, E24 and E96, and leaves the menu open for the next tick; three
# Escapes close the series, 标准值 and the context menu.
compute_r1
click "$resistor" "$text1X" "$text1Y" 3
keys "$resistor" Up Right
keys "$resistor" Up Right
keys "$resistor" Down Return
shows_other && pass "the menu stays open after E12 is ticked" || fail "the menu closed as E12 was ticked"
keys "$resistor" Escape Escape Escape
config="$XDG_CONFIG_HOME/elcalc/elcalc.conf"
grep -Eqx 'resistorSeries=E12, ?E24, ?E96' "$config" 2> /dev/null &&
    pass "choosing E12 from 电阻系列 keeps E12, E24 and E96 in $config" ||
    fail "the settings do not hold E12, E24 and E96: $(cat "$config" 2> /dev/null)"

# Six lines of E12 come before E24's: 22 in all; and the menu's first value
# is E12's below 65.80.
expect_e12_offered() {  # when
    if tooltip=$(r1_tooltip); then
        lines=$(tooltip_lines "$tooltip")
        [ "$lines" = 22 ] && pass "$1, R1's tooltip shows 22 lines, E12's six among them" ||
            fail "$1, R1's tooltip shows $lines lines, not 22"
    else
        fail "no tooltip over R1 within $guard s ($1)"
    fi
    text=$(first_standard_value)
    [ "$text" = 56.00 ] && pass "$1, 标准值's first value is E12's \"56.00\"" ||
        fail "$1, 标准值's first value is \"$text\", not \"56.00\""
}
expect_e12_offered "E12 chosen"

# The program ended and started again remembers E12.
kill "$app"
wait "$app" 2> /dev/null || true
start_in_resistor_window
compute_r1
expect_e12_offered "started again"

# Started afresh, without a settings file, before any calculation: the
# parallel frame's R1 holds 标准值 → 电阻系列, in which E12 is ticked and E24
# and E96 unticked in one opening (Return, Space, Return), the menu staying
# open throughout; the settings file then holds E12 alone.
kill "$app"
wait "$app" 2> /dev/null || true
rm -rf "${XDG_CONFIG_HOME:?}/elcalc"
start_in_resistor_window
read -r parallelR1X parallelR1Y <<< "$(centre 120 120 1080 352 735 270)"
click "$resistor" "$parallelR1X" "$parallelR1Y" 3
keys "$resistor" Up Right
keys "$resistor" Up Right
keys "$resistor" Down Return
keys "$resistor" Down space
keys "$resistor" Down Down Return
shows_other && pass "before any calculation, 标准值 → 电阻系列 of the parallel R1 stays open through three ticks" ||
    fail "the parallel R1's menu closed before the third tick"
keys "$resistor" Escape Escape Escape
grep -Eqx 'resistorSeries=E12' "$config" 2> /dev/null &&
    pass "ticking E12 and unticking E24 and E96 there leaves E12 alone in $config" ||
    fail "the settings do not hold E12 alone: $(cat "$config" 2> /dev/null)"

finish
