#!/usr/bin/env bash
# elcalc answers --help and --version and refuses what it does not know, with
# no display to reach: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM; and
# started to open its windows there, it says in one line that it has no
# display.
#   command_line_test.sh path/to/elcalc VERSION
set -uo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
program=$1
version=$2
failures=0

# A desktop session gives every program an XDG_RUNTIME_DIR, and Qt's Wayland
# platform complains without one; here it is a new one, so that no display's
# socket lies in it.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# Runs the program with no display, and with the environment variables given
# first as NAME=VALUE; sets out, err and code.
run() {
    local errfile settings=()
    while [[ "${1:-}" =~ ^[A-Z_]+= ]]; do
        settings+=("$1")
        shift
    done
    errfile=$(mktemp)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" timeout 300 "$program" "$@" 2> "$errfile")
    code=$?
    err=$(cat "$errfile")
    rm -f "$errfile"
}

expect() {  # description, condition
    if eval "$2"; then
        echo "ok:   $1"
    else
        echo "FAIL: $1 (exit $code; stdout: ${out:0:200}; stderr: ${err:0:200})"
        failures=$((failures + 1))
    fi
}

for option in --version -v; do
    run "$option"
    expect "$option prints \"elcalc $version\" and exits 0" \
        '[ "$code" = 0 ] && [ "$out" = "elcalc $version" ] && [ -z "$err" ]'
done

for option in --help -h; do
    run "$option"
    expect "$option prints the usage and the options and exits 0" \
        '[ "$code" = 0 ] && [[ "$out" == Usage:*"[options]"* ]] && [[ "$out" == *"--help"* ]] && [[ "$out" == *"--version"* ]] && [ -z "$err" ]'
done

# Qt's own options, the X11 spellings among them, still reach the
# application that takes them.
for qt_option in "-platform offscreen" "-title 电子计算" "-icon elcalc.svg" "-style fusion" "-reverse"; do
    read -ra words <<< "$qt_option"
    run "${words[@]}" --version
    expect "Qt's $qt_option beside --version is let through" \
        '[ "$code" = 0 ] && [ "$out" = "elcalc $version" ]'
done

for refused in --bogus -x --help-all extra-argument; do
    run "$refused"
    name=$(sed 's/^-*//' <<< "$refused")
    expect "$refused is refused with a message on stderr and exit code 2" \
        '[ "$code" = 2 ] && [ -z "$out" ] && [[ "$err" == "elcalc: "*"$name"* ]] && [[ "$err" == *"elcalc --help"* ]]'
done

# Without a display the windows cannot open: one line says so, naming the
# variables that name a display and what runs without one; exit status 1,
# not Qt's abort. A display that is named but cannot be reached is none.
no_display_line() {
    [ "$(wc -l <<< "$err")" = 1 ] && [[ "$err" == "elcalc: "* ]] &&
        for word in DISPLAY WAYLAND_DISPLAY --help --version elcalc-eval; do
            [[ "$err" == *"$word"* ]] || return 1
        done
}
for setting in "" "DISPLAY=:1999" "WAYLAND_DISPLAY=no-such-display" "QT_QPA_PLATFORM=xcb" "QT_QPA_PLATFORM=wayland;xcb"; do
    run ${setting:+"$setting"}
    expect "with no display${setting:+ ($setting)} one line on stderr says so; exit code 1" \
        '[ "$code" = 1 ] && [ -z "$out" ] && no_display_line'
done

# A display that can be reached, with the platform plugin for it missing:
# one line names the plugin and the package that brings it; exit status 1.
# The plugin is hidden from a copy of the program by a qt.conf beside it
# whose plugin directory holds only the X11 and SVG plugins; the display is
# a socket that takes connections, all Qt would reach of it without its
# plugin.
hidden=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$hidden"; [ -z "${listener:-}" ] || kill "$listener"' EXIT
copy_without_wayland_plugin "$program" "$hidden"
program=$hidden/elcalc
socket=$XDG_RUNTIME_DIR/wayland-reachable
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(16)
while True: time.sleep(60)' "$socket" &
listener=$!
until [ -S "$socket" ]; do sleep 0.1; done
plugin_line() {
    [ "$(wc -l <<< "$err")" = 1 ] && [[ "$err" == "elcalc: "* ]] && [[ "$err" == *'"wayland"'* ]] &&
        [[ "$err" == *qt6-wayland* ]] && [[ "$err" != *"no display"* ]]
}
for setting in "WAYLAND_DISPLAY=wayland-reachable" "WAYLAND_DISPLAY=$socket" "QT_QPA_PLATFORM=wayland"; do
    wayland=WAYLAND_DISPLAY=wayland-reachable
    [[ "$setting" == WAYLAND_DISPLAY=* ]] && wayland=$setting
    run "$wayland" ${setting:+"$setting"}
    expect "a reachable Wayland display without Qt's wayland plugin ($setting): one line names the plugin and qt6-wayland; exit code 1" \
        '[ "$code" = 1 ] && [ -z "$out" ] && plugin_line'
done
run "WAYLAND_DISPLAY=no-such-display"
expect "without the plugin and with no display reachable, the line says there is no display" \
    '[ "$code" = 1 ] && [ -z "$out" ] && no_display_line'

[ "$failures" = 0 ]
