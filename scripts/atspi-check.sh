#!/usr/bin/env bash
# Checks elcalc on the AT-SPI accessibility bus, as a screen reader sees it:
# its own session bus and accessibility bus, a virtual X display with a window
# manager, keyboard only. Prints the tree of each window it opens and the
# events that carry each computed result, then edits R1 through its
# editable-text interface; then, each in a program of its own, makes the
# calls an assistive tool or a script may make at a bad moment or with
# extreme arguments (buttons pressed under an open message box, offsets far
# outside a text, a text of 32,766 characters) and checks that the program
# lives on and still works. Ends with 1 when any check fails.
# Usage: scripts/atspi-check.sh [path/to/elcalc]
set -euo pipefail
program=${1:-}
[ -z "$program" ] || program=$(realpath -m "$program")
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool dbus at-spi2-core python3-pyatspi
if [ -z "$program" ]; then
    program=$PWD/build/release/elcalc
    [ -x "$program" ] || bash scripts/build.sh release
fi
if [ ! -x "$program" ]; then
    echo "no program at $program" >&2
    exit 2
fi

start_virtual_display
openbox > /dev/null 2>&1 &
sleep 1
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    /usr/bin/python3 scripts/atspi_check.py "$1"
    status=$?
    kill %1 2> /dev/null || true
    exit $status
' check "$program"
