#!/usr/bin/env bash
# Checks elcalc on the AT-SPI accessibility bus, as a screen reader sees it:
# its own session bus and accessibility bus, a virtual X display with a window
# manager, keyboard only. Checks the controls of each window it opens, by
# role and name, and the events that carry each computed result, then edits
# R1 through its editable-text interface; then, each in a program of its own,
# makes the calls an assistive tool or a script may make at a bad moment or
# with extreme arguments (buttons pressed under an open message box, offsets
# far outside a text, a text of 32,766 characters) and checks that the
# program lives on and still works (scripts/atspi_check.py). Ends with
# "N passed, N failed", and exits with 1 when any check failed.
# Usage: scripts/atspi-check.sh [path/to/elcalc]
set -euo pipefail
program=${1:-}
[ -z "$program" ] || program=$(realpath -m "$program")
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/install-deps.sh run xvfb x11-utils openbox xdotool dbus-daemon at-spi2-core python3-pyatspi python3-xlib
if [ -z "$program" ]; then
    program=$PWD/build/release/elcalc
    [ -x "$program" ] || bash scripts/build.sh release
fi
if [ ! -x "$program" ]; then
    echo "no program at $program" >&2
    exit 2
fi

start_virtual_desktop window-manager
/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
at_exit "kill $!"
if ! wait_until 120 bus_name_owned org.a11y.Bus; then
    echo "the accessibility bus did not start" >&2
    exit 2
fi
/usr/bin/python3 scripts/atspi_check.py "$program"
