#!/usr/bin/env bash
# The window class that elcalc's menu carries on X11 is the one the desktop
# entry names in StartupWMClass, so that docks and task bars put the window
# with its launcher. Starts elcalc on a virtual X display of its own.
#   window_class_test.sh path/to/elcalc path/to/org.elcalc.elcalc.desktop
set -euo pipefail
program=$(realpath "$1")
entry=$(realpath "$2")
here=$(dirname "$(realpath "$0")")

if [ -z "${ELCALC_ON_VIRTUAL_DISPLAY:-}" ]; then
    exec env ELCALC_ON_VIRTUAL_DISPLAY=1 bash "$here/../../scripts/virtual-display.sh" \
        bash "$0" "$program" "$entry"
fi
source "$here/../../scripts/common.sh"

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "the desktop entry's StartupWMClass: \"$expected\""

errors=$(mktemp)
at_exit "rm -f '$errors'"
env -u QT_QPA_PLATFORM "$program" 2> "$errors" &
pid=$!
at_exit "kill $pid"

# The menu, once shown; the guard only ends a wait for a program that hangs.
window=
menu_shown() {
    window=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | head -1 || true)
    [ -n "$window" ] || ! kill -0 "$pid" 2> /dev/null
}
wait_until 300 menu_shown || true
if [ -z "$window" ]; then
    if kill -0 "$pid" 2> /dev/null; then
        echo "FAIL: no window of elcalc shown within 300 s"
    else
        wait "$pid" && status=0 || status=$?
        echo "FAIL: elcalc ended with status $status before it showed a window"
    fi
    if display_answers; then
        echo "  the display $DISPLAY answers"
    else
        echo "  the display $DISPLAY does not answer"
    fi
    sed 's/^/  elcalc: /' "$errors"
    exit 1
fi

# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
echo "the menu's WM_CLASS: $(xprop -id "$window" WM_CLASS)"
if [ -n "$expected" ] && [ "$class" = "$expected" ]; then
    echo "ok: the window class is the desktop entry's StartupWMClass"
else
    echo "FAIL: the window class \"$class\" is not the desktop entry's StartupWMClass \"$expected\""
    exit 1
fi
