#!/usr/bin/env bash
# Prints elcalc-eval's peak resident memory and time answering one long
# input line: a function name followed by nothing but TABs, and a single
# long argument of each kind that the tool reads or echoes:
#   bench/eval-memory.sh [elcalc-eval, default build/release/elcalc-eval]
set -euo pipefail
cd "$(dirname "$0")/.."

eval_tool="${1:-build/release/elcalc-eval}"
[ $# -gt 0 ] || bash scripts/build.sh release elcalc-eval > /dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# repeat BYTE MEGABYTES: that many million copies of the byte.
repeat() { head -c "$(($2 * 1000000))" /dev/zero | tr '\0' "$1"; }

# line NAME PREFIX BYTE MEGABYTES [SUFFIX]: one input line, its long run of
# the byte after the prefix.
line() {
    { printf '%b' "$2"; repeat "$3" "$4"; printf '%b\n' "${5:-}"; } > "$work/$1"
}

line tabs-20 'CalcBeta' '\t' 20
line tabs-100 'CalcBeta' '\t' 100
line offer-tabs-20 'StandardOffer\tCalcDividerR1' '\t' 20
line number-20 'ValueOf\t' 1 20
line number-100 'ValueOf\t' 1 100
line bad-number-20 'RawTextOf\t' x 20
line name-20 '' x 20
line series-20 'StandardValues\t1\t' E 20
line pattern-20 'ResultText\t1\t' '#' 20
line field-20 'ScaleFrequency\t1\t' x 20

printf '%-16s %10s %14s %10s %12s\n' input "line MB" "peak RSS MB" seconds "reply bytes"
for input in tabs-20 tabs-100 offer-tabs-20 number-20 number-100 bad-number-20 name-20 series-20 \
             pattern-20 field-20; do
    size=$(stat -c %s "$work/$input")
    /usr/bin/time -f '%M %e' -o "$work/time" "$eval_tool" < "$work/$input" > "$work/reply"
    read -r kilobytes seconds < "$work/time"
    printf '%-16s %10.1f %14.1f %10s %12s\n' "$input" "$(echo "$size / 1000000" | bc -l)" \
        "$(echo "$kilobytes * 1024 / 1000000" | bc -l)" "$seconds" "$(stat -c %s "$work/reply")"
done
