#!/usr/bin/env bash
# elcalc answers --help and --version and refuses what it does not know, with
# no display to reach: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.
#   command_line_test.sh path/to/elcalc VERSION
set -uo pipefail
program=$1
version=$2
failures=0

# Runs the program with no display; sets out, err and code.
run() {
    local errfile
    errfile=$(mktemp)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" "$@" 2> "$errfile")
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

[ "$failures" = 0 ]
