#!/usr/bin/env bash
# The window class that elcalc's menu carries on X11 is the one the desktop
# entry names in StartupWMClass, so that docks and task bars put the window
# with its launcher. Starts elcalc on a virtual X display of its own.
#   window_class_test.sh path/to/elcalc path/to/org.elcalc.elcalc.desktop
set -euo pipefail
program=$(realpath "$1")
entry=$2

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "the desktop entry's StartupWMClass: \"$expected\""

if [ -z "${ELCALC_ON_VIRTUAL_DISPLAY:-}" ]; then
    exec env ELCALC_ON_VIRTUAL_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        bash "$0" "$@"
fi

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" 2> /dev/null &
pid=$!
trap 'kill "$pid" 2> /dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
echo "the menu's WM_CLASS: $(xprop -id "$window" WM_CLASS)"
if [ -n "$expected" ] && [ "$class" = "$expected" ]; then
    echo "ok: the window class is the desktop entry's StartupWMClass"
else
    echo "FAIL: the window class \"$class\" is not the desktop entry's StartupWMClass \"$expected\""
    exit 1
fi
