#!/usr/bin/env bash
# Checks elcalc on Wayland, on two compositors, each showing its output in a
# window on a virtual X display of its own, where xdotool reaches it:
#   - weston (x11 backend, pixman), on which Qt draws its own title bar with a
#     maximize button on every window;
#   - sway (x11 backend, pixman, no Xwayland), run as the unprivileged user
#     65534 when the check runs as root, as wlroots asks; the program keeps
#     a runtime directory of its own and reaches sway's socket by its path.
# On each, scripts/wayland_check.py drives the program with the pointer and
# the keyboard (what it checks is written there). Then the program is
# started where Qt's Wayland plugin cannot be found, a copy of it beside a
# qt.conf whose plugin directory holds only the X11 and SVG plugins: one
# line names the plugin and the package that brings it, exit status 1.
# Everything started for the check ends with it. Ends with
# "N passed, N failed", and exits with 1 when any failed.
# Usage: scripts/wayland-check.sh [path/to/elcalc]
set -euo pipefail
program=$(realpath -m "${1:-build/release/elcalc}")
cd "$(dirname "$0")/.."
source scripts/common.sh

if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh release)" >&2
    exit 2
fi
bash scripts/install-deps.sh run xvfb x11-utils xdotool imagemagick dbus-daemon dbus-bin at-spi2-core \
    python3-pyatspi weston sway qt6-wayland

source scripts/x11-driving.sh
work=$(mktemp -d -t elcalc-wayland.XXXXXX)
at_exit "rm -rf '$work'"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start_virtual_display
start_runtime_dir
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately > /dev/null 2>&1 &
at_exit "kill $!"
if ! wait_until "$guard" bus_name_owned org.a11y.Bus; then
    echo "the accessibility bus did not start" >&2
    exit 2
fi

# Runs scripts/wayland_check.py for the compositor $1, its lines counted as
# this script's own.
drive() {
    local line
    while IFS= read -r line; do
        case $line in
            "ok:   "*) pass "$1: ${line#ok:   }" ;;
            "FAIL: "*) fail "$1: ${line#FAIL: }" ;;
            *" passed, "*" failed") ;;
            *) echo "$line" ;;
        esac
    done < <(/usr/bin/python3 scripts/wayland_check.py "$1" "$program" 2>&1)
}

# Ends a compositor started for a part of the check, and waits for it.
end_compositor() {
    kill "$1" 2> /dev/null || true
    wait "$1" 2> /dev/null || true
}

# weston: its x11 backend draws into an X window at the display's origin;
# no idle blanking, no input method (its own would take the keyboard).
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n[input-method]\npath=\n' > "$work/weston.ini"
weston --backend=x11-backend.so --use-pixman --idle-time=0 --width=1200 --height=900 --debug \
    --config="$work/weston.ini" --socket=elcalc-weston > "$work/weston.log" 2>&1 &
weston=$!
at_exit "end_compositor $weston"
if wait_until "$guard" test -S "$XDG_RUNTIME_DIR/elcalc-weston"; then
    # The compositor sees the pointer once it has entered its window.
    xdotool mousemove 0 0
    WAYLAND_DISPLAY=elcalc-weston drive weston
else
    fail "weston did not start: $(tail -3 "$work/weston.log")"
fi
end_compositor "$weston"

# sway: a root user's sway is refused (wlroots drops privileges it cannot
# hold here), so it runs as 65534 with a runtime directory of that user's;
# the program keeps its own and is given the socket's path.
sway_user=()
sway_runtime=$XDG_RUNTIME_DIR
if [ "$(id -u)" = 0 ]; then
    sway_runtime=$work/sway-runtime
    mkdir -m 700 "$sway_runtime"
    chown 65534:65534 "$sway_runtime"
    chmod 755 "$work"
    sway_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
printf 'xwayland disable\noutput * resolution 1200x900\n' > "$work/sway.conf"
chmod 644 "$work/sway.conf"
XDG_RUNTIME_DIR=$sway_runtime WLR_BACKENDS=x11 WLR_RENDERER=pixman HOME=$work \
    "${sway_user[@]}" sway --config "$work/sway.conf" > "$work/sway.log" 2>&1 &
sway=$!
at_exit "end_compositor $sway"
sway_socket() { compgen -G "$sway_runtime/sway-ipc.*.sock" > /dev/null && compgen -G "$sway_runtime/wayland-*[0-9]" > /dev/null; }
if wait_until "$guard" sway_socket; then
    xdotool mousemove 0 0
    SWAYSOCK=$(compgen -G "$sway_runtime/sway-ipc.*.sock" | head -1) \
        WAYLAND_DISPLAY=$(compgen -G "$sway_runtime/wayland-*[0-9]" | head -1) drive sway
else
    fail "sway did not start: $(tail -3 "$work/sway.log")"
fi
end_compositor "$sway"

# Without Qt's Wayland plugin, with weston reachable again: the copy of the
# program beside its qt.conf finds only the X11 and SVG plugins.
weston --backend=x11-backend.so --use-pixman --idle-time=0 --width=400 --height=300 \
    --config="$work/weston.ini" --socket=elcalc-weston > "$work/weston.log" 2>&1 &
weston=$!
at_exit "end_compositor $weston"
copy_without_wayland_plugin "$program" "$work/hidden"
if wait_until "$guard" test -S "$XDG_RUNTIME_DIR/elcalc-weston"; then
    status=0
    errors=$(WAYLAND_DISPLAY=elcalc-weston QT_QPA_PLATFORM=wayland timeout "$guard" "$work/hidden/elcalc" 2>&1 > /dev/null) ||
        status=$?
    if [ "$status" = 1 ] && [ "$(wc -l <<< "$errors")" = 1 ] && [[ "$errors" == "elcalc: "*'"wayland"'*qt6-wayland* ]]; then
        pass "without Qt's Wayland plugin, one line names it and qt6-wayland, status 1: $errors"
    else
        fail "without Qt's Wayland plugin: status $status, \"$errors\""
    fi
else
    fail "weston did not start again: $(tail -3 "$work/weston.log")"
fi
end_compositor "$weston"

finish
