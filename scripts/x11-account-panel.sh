#!/usr/bin/env bash
# Drives the details panel of a result's account on an X server, as a user
# and a screen reader do, once at a scale of 1 and once at QT_SCALE_FACTOR=2,
# on a 1280×1024 screen. In the divider of 电阻计算 it computes R1 from
# Vin 12, Vout 5 and R2 47, and opens R1's panel three ways: a click on the
# cue in R1's top right corner, Alt+↓ in R1, and the first entry "详情…" of
# R1's context menu. Each time a new popup window shows within the screen,
# its lines, read over the AT-SPI bus as a screen reader finds them, are the
# lines the program's evaluator gives for that result (what follows from it,
# then its standard values), and Escape closes it and gives R1 the keyboard
# back. Then it chooses the E24 pair in the panel (↓ to its line, Return):
# R1 and R2 hold 51.00 and 36.00, and the divider's Vout button gives the
# promised 4.97; it computes R1 again and copies the "E24 三只" line of three
# parts with Ctrl+C: the clipboard holds its parts. It ticks E12 in the
# series menu at the panel's foot, which stays open, and finds the panel of
# R1 in E12, E24 and E96 as the evaluator gives it. At 2× it rests the
# pointer on R1 until its tooltip, in those three series, shows, and finds
# the tooltip clear of the pointer and still up 3 s later.
#
# The program keeps its settings in a directory of the script's own
# (XDG_CONFIG_HOME), never the user's. Each step waits until the program is
# done with what it was sent (scripts/x11-driving.sh), or for the focus it
# moved (scripts/atspi_focus.py). Starts a virtual display with openbox, a
# session bus and the accessibility bus of its own. Ends with "N passed,
# N failed", and exits with 1 when any failed.
# Usage: scripts/x11-account-panel.sh [path/to/elcalc]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

program=${1:-build/release/elcalc}
evaluator=$(dirname "$program")/elcalc-eval
for built in "$program" "$evaluator"; do
    if [ ! -x "$built" ]; then
        echo "no program at $built: build it first (scripts/build.sh release)" >&2
        exit 2
    fi
done
bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool xclip dbus-daemon at-spi2-core \
    python3-pyatspi python3-xlib

source scripts/x11-driving.sh
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
at_exit "rm -rf '$XDG_CONFIG_HOME'"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR
start_virtual_desktop window-manager
/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
at_exit "kill $!"
if ! wait_until "$guard" bus_name_owned org.a11y.Bus; then
    echo "the accessibility bus did not start" >&2
    exit 2
fi
# Qt speaks on the accessibility bus only when asked to, as a desktop with
# a screen reader running asks it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
read -r screenWidth screenHeight <<< "$(xdotool getdisplaygeometry)"

# What the panel of divider R1 from Vin 12, Vout 5 and R2 47 lists, as the
# evaluator tells it: under "由此可知：" what follows from the result (its
# operands are read as typed, and it tells no value of its own), then under
# "标准值：" the lines of the standard values offered, in the series named
# ("E12,E24,E96"), else in the default ones.
expected_lines() {  # [series]
    {
        printf 'Explain\tCalcDividerR1\t12\t5\t47\n'
        printf 'StandardOffer\t%sCalcDividerR1\t12\t5\t47\n' "${1:+$1$'\t'}"
    } | "$evaluator" | /usr/bin/python3 -c '
import json, sys
explained, offered = (json.loads(line) for line in sys.stdin)
lines = ["由此可知："] + ["{}：{}".format(line["name"], line["text"]) for line in explained["lines"]]
lines += ["标准值："] + [choice["text"] for choice in offered["choices"]]
print("\n".join(lines))
'
}
expected=$(expected_lines)
withE12=$(expected_lines E12,E24,E96)
echo "      the evaluator lists $(wc -l <<< "$expected") lines for divider R1's panel, $(wc -l <<< "$withE12") with E12"

shows_no_panel() { [ -z "$(shown_window_of 详情)" ]; }

# Runs a command and prints what the focus it moves to tells a screen
# reader (scripts/atspi_focus.py); then the program is done with it.
focus_after() {  # list|menu-item|any, command…
    local kind=$1
    shift
    /usr/bin/python3 scripts/atspi_focus.py "$kind" "$app" "$@" && settled "$resistor"
}

# The index of the first of the lines $1 that starts with $2, or nothing.
index_of() { awk -v start="$2" 'index($0, start) == 1 { print NR - 1; exit }' <<< "$1"; }

# Presses ↓ $1 times.
down() {
    local times=$1 presses=()
    while [ "$times" -gt 0 ]; do
        presses+=(Down)
        times=$((times - 1))
    done
    [ ${#presses[@]} -eq 0 ] || keys "$resistor" "${presses[@]}"
}

compute_r1() {
    enter "$resistor" "$vinX" "$vinY" 12
    enter "$resistor" "$voutX" "$voutY" 5
    enter "$resistor" "$text2X" "$text2Y" 47
    click "$resistor" "$dividerR1X" "$dividerR1Y"
}

# Checks the panel that the last way ($1) opened, whose lines a screen reader
# found to be $2: a popup window none had been before in this program (the
# X server may give a later program's windows the same ids), within the
# screen, listing the evaluator's lines ($3, else those in the default
# series).
check_panel() {  # way, lines, [expected lines]
    local want=${3:-$expected}
    local panel
    if ! wait_until "$guard" shows_window 详情; then
        fail "$1 at $at: no panel shows"
        return
    fi
    panel=$(shown_window_of 详情)
    if xwininfo -id "$panel" | grep -q 'Override Redirect State: yes' && ! grep -qx "$panel" <<< "$panels_seen"; then
        pass "$1 at $at opens a new popup window 详情"
    else
        fail "$1 at $at: the window 详情 ($panel) is no new popup"
    fi
    panels_seen+="$panel"$'\n'
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    if [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screenWidth" ] &&
        [ $((Y + HEIGHT)) -le "$screenHeight" ]; then
        pass "$1 at $at: the panel, ${WIDTH}×${HEIGHT} at ($X, $Y), lies within the ${screenWidth}×${screenHeight} screen"
    else
        fail "$1 at $at: the panel, ${WIDTH}×${HEIGHT} at ($X, $Y), goes beyond the ${screenWidth}×${screenHeight} screen"
    fi
    if [ "$2" = "$want" ]; then
        pass "$1 at $at: a screen reader reads the panel's $(wc -l <<< "$2") lines, the evaluator's"
    else
        fail "$1 at $at: the panel's lines are not the evaluator's:"
        diff <(echo "$want") <(echo "$2") | sed 's/^/      /' || true
    fi
}

# Escape closes the panel and gives divider R1 the keyboard back, its text
# as it was.
close_panel() {  # way, R1's text
    local focused
    focused=$(focus_after any xdotool key Escape) || true
    wait_until "$guard" shows_no_panel || true
    if shows_no_panel && [ "$focused" = "分压计算"$'\n'"电阻R1（KΩ）"$'\n'"$2" ]; then
        pass "$1 at $at: Escape closes the panel, and R1 (\"$2\") has the keyboard again"
    else
        fail "$1 at $at: after Escape the panel is $(shows_no_panel && echo gone || echo still up), the focus in: ${focused//$'\n'/ / }"
    fi
}

# Ticks E12 in the menu of the entry at the foot of the panel at ($2, $3),
# $4 high, at the scale $1, and sees the menu stay open.
series_ticked() {  # scale, panel's left, top, height
    local entry seen=()
    # The entry stands at the foot's left, a little inside its edges.
    xdotool mousemove "$(($2 + 12 * $1))" "$(($3 + $4 - 10 * $1))" click 1
    settled "$resistor"
    entry=$(focus_after menu-item xdotool key Down) || true
    seen+=("$entry")
    while [ -n "$entry" ] && [ "$entry" != E12 ] && [ ${#seen[@]} -lt 8 ]; do
        entry=$(focus_after menu-item xdotool key Down) || true
        seen+=("$entry")
    done
    if [ "${seen[*]}" != "E6 E12" ]; then
        fail "at $at, the menu at the panel's foot offers ${seen[*]}, not E6 then E12"
        keys "$resistor" Escape Escape Escape
        return 1
    fi
    keys "$resistor" Return
    if shows_window 详情 && [ "$(xdotool search --onlyvisible --pid "$app" | grep -cvx "$resistor")" -ge 2 ]; then
        pass "at $at, the panel's foot opens the series, E6 then E12, and ticking E12 keeps them open"
    else
        fail "at $at, ticking E12 at the panel's foot closed the series or the panel"
    fi
}

# One run of the checks, at the program's scale $1.
run_at() {
    if [ "$1" = 1 ]; then
        unset QT_SCALE_FACTOR
    else
        export QT_SCALE_FACTOR=$1
    fi
    at="${1}×"
    panels_seen=""
    rm -rf "${XDG_CONFIG_HOME:?}/elcalc"
    start_in_resistor_window
    read -r vinX vinY <<< "$(centre 120 2040 1080 352 735 270)"
    read -r text1X text1Y <<< "$(centre 120 2040 1080 712 735 270)"
    read -r text2X text2Y <<< "$(centre 120 2040 1080 1072 735 270)"
    read -r voutX voutY <<< "$(centre 120 2040 1080 1432 735 270)"
    read -r dividerR1X dividerR1Y <<< "$(centre 120 2040 120 720 735 255)"
    read -r dividerVoutX dividerVoutY <<< "$(centre 120 2040 120 1440 735 255)"
    # The cue: a triangle of 7 logical pixels along R1's top and right
    # edges, 2 inside them; a click 4 in from either edge hits it.
    local cueX=$((($(px 120) + $(px 1080) + $(px 735) - 4) * $1)) cueY=$((($(px 2040) + $(px 712) + 4) * $1))
    local lines text index

    compute_r1
    click "$resistor" "$text1X" "$text1Y"
    text=$(focused_field_text "$resistor")
    [ "$text" = 65.80 ] && pass "at $at, R1 from Vin 12, Vout 5, R2 47 is \"65.80\"" || fail "at $at, R1 is \"$text\", not \"65.80\""

    # R1 has the keyboard, which the panel gives back to where it was.
    lines=$(focus_after list xdotool mousemove --window "$resistor" "$cueX" "$cueY" click 1) || true
    check_panel "a click on R1's cue" "$lines"
    close_panel "a click on R1's cue" 65.80

    lines=$(focus_after list xdotool key alt+Down) || true
    check_panel "Alt+↓ in R1" "$lines"
    close_panel "Alt+↓ in R1" 65.80

    click "$resistor" "$text1X" "$text1Y" 3
    text=$(focus_after menu-item xdotool key Down) || true
    [ "$text" = "详情…" ] && pass "at $at, R1's context menu's first entry is \"详情…\"" ||
        fail "at $at, R1's context menu's first entry is \"$text\", not \"详情…\""
    lines=$(focus_after list xdotool key Return) || true
    check_panel "详情… in R1's context menu" "$lines"
    close_panel "详情… in R1's context menu" 65.80

    # The E24 pair, chosen in the panel: R1 = 51.00 KΩ and R2 = 36.00 KΩ,
    # which promises Vout = 4.97 V.
    lines=$(focus_after list xdotool key alt+Down) || true
    index=$(index_of "$lines" "E24 一对：")
    if [ -n "$index" ]; then
        down "$index"
        keys "$resistor" Return
        wait_until "$guard" shows_no_panel || true
        text=$(focused_field_text "$resistor")
        [ "$text" = 51.00 ] && pass "at $at, choosing the E24 pair in the panel writes R1 \"51.00\"" ||
            fail "at $at, after the E24 pair the field with the keyboard holds \"$text\", not R1's \"51.00\""
        click "$resistor" "$text2X" "$text2Y"
        text=$(focused_field_text "$resistor")
        [ "$text" = 36.00 ] && pass "at $at, and R2 \"36.00\"" || fail "at $at, R2 holds \"$text\", not \"36.00\""
        click "$resistor" "$dividerVoutX" "$dividerVoutY"
        click "$resistor" "$voutX" "$voutY"
        text=$(focused_field_text "$resistor")
        [ "$text" = 4.97 ] && pass "at $at, Vout's button then writes the promised \"4.97\"" ||
            fail "at $at, Vout is \"$text\", not \"4.97\""
    else
        fail "at $at, the panel lists no E24 pair"
        keys "$resistor" Escape
    fi

    # The line of three parts in series, copied: its parts as it writes them.
    compute_r1
    click "$resistor" "$text1X" "$text1Y"
    lines=$(focus_after list xdotool key alt+Down) || true
    index=$(index_of "$lines" "E24 三只：6.80 + 20.00 + 39.00 ")
    if [ -n "$index" ]; then
        down "$index"
        keys "$resistor" ctrl+c
        text=$(xclip -o -selection clipboard 2> /dev/null || true)
        [ "$text" = "6.80 + 20.00 + 39.00" ] &&
            pass "at $at, Ctrl+C on the \"E24 三只\" line puts \"6.80 + 20.00 + 39.00\" on the clipboard" ||
            fail "at $at, Ctrl+C on the \"E24 三只\" line puts \"$text\" on the clipboard, not \"6.80 + 20.00 + 39.00\""
    else
        fail "at $at, the panel lists no \"E24 三只：6.80 + 20.00 + 39.00 …\" line"
    fi
    close_panel "after the copy" 65.80

    # The series, from the entry at the panel's foot: its menu's entries,
    # after the line that says why some are greyed, run from E6; ticking E12
    # keeps it open, and the account is offered again at once in E12, E24
    # and E96.
    focus_after list xdotool key alt+Down > /dev/null || true
    if wait_until "$guard" shows_window 详情 &&
        eval "$(xdotool getwindowgeometry --shell "$(shown_window_of 详情)")" &&
        series_ticked "$1" "$X" "$Y" "$HEIGHT"; then
        keys "$resistor" Escape Escape
        wait_until "$guard" shows_no_panel || true
        grep -Eqx 'resistorSeries=E12, ?E24, ?E96' "$XDG_CONFIG_HOME/elcalc/elcalc.conf" 2> /dev/null &&
            pass "at $at, E12 ticked at the panel's foot is kept with E24 and E96" ||
            fail "at $at, the settings do not hold E12, E24 and E96: $(cat "$XDG_CONFIG_HOME/elcalc/elcalc.conf" 2> /dev/null)"
        click "$resistor" "$text1X" "$text1Y"
        lines=$(focus_after list xdotool key alt+Down) || true
        check_panel "Alt+↓ in R1 with E12 ticked" "$lines" "$withE12"
        close_panel "Alt+↓ in R1 with E12 ticked" 65.80
    fi

    # The tooltip, shown where the pointer rests on R1 away from its cue,
    # stands clear of the pointer, so that it stays up to be read, with
    # three series the longest it gets; rested on from a corner of the
    # window where none shows.
    if [ "$1" = 2 ]; then
        local tooltip pointer
        xdotool mousemove --window "$resistor" $((4 * $1)) $((4 * $1))
        wait_until "$guard" shows_no_other || true
        xdotool mousemove --window "$resistor" "$text1X" "$text1Y"
        if wait_until "$guard" shows_other; then
            tooltip=$(other_window)
            settled "$resistor"
            eval "$(xdotool getmouselocation --shell)"
            pointer="($X, $Y)"
            local pointerX=$X pointerY=$Y
            eval "$(xdotool getwindowgeometry --shell "$tooltip")"
            if [ "$pointerX" -lt "$X" ] || [ "$pointerX" -ge $((X + WIDTH)) ] ||
                [ "$pointerY" -lt "$Y" ] || [ "$pointerY" -ge $((Y + HEIGHT)) ]; then
                pass "at $at, R1's tooltip, ${WIDTH}×${HEIGHT} at ($X, $Y), leaves the pointer at $pointer free"
            else
                fail "at $at, R1's tooltip, ${WIDTH}×${HEIGHT} at ($X, $Y), lies under the pointer at $pointer"
            fi
            # A timing users see: the tooltip is there to be read.
            sleep 3
            xdotool search --onlyvisible --pid "$app" 2> /dev/null | grep -qx "$tooltip" &&
                pass "at $at, R1's tooltip is still up 3 s later" || fail "at $at, R1's tooltip went within 3 s"
        else
            fail "at $at, no tooltip over R1 within $guard s"
        fi
    fi

    kill "$app"
    wait "$app" 2> /dev/null || true
}

run_at 1
run_at 2

finish
