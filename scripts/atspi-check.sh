#!/usr/bin/env bash
# Checks elcalc on the AT-SPI accessibility bus, as a screen reader sees it:
# its own session bus and accessibility bus, a virtual X display with a window
# manager, keyboard only. Prints the tree of each window it opens and the
# events that carry each computed result, then edits R1 through its
# editable-text interface; ends with 1 when such an edit is not judged as
# typing is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/install-deps.sh openbox xdotool dbus at-spi2-core python3-pyatspi
[ -x build/release/elcalc ] || bash scripts/build.sh release

start_virtual_display
openbox > /dev/null 2>&1 &
sleep 1
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    /usr/bin/python3 scripts/atspi_check.py build/release/elcalc
    status=$?
    kill %1 2> /dev/null || true
    exit $status
'
