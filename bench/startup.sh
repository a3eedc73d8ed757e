#!/usr/bin/env bash
# Times elcalc's start against a bare Qt 6 window and the calculators Debian
# offers, from spawn until the first window is mapped and until it is first
# painted, on a virtual X display:
#   bench/startup.sh [rounds, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

rounds="${1:-15}"
bash scripts/install-deps.sh run xvfb x11-apps galculator speedcrunch libxcb1-dev libxcb-damage0-dev
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DELCALC_BENCH=ON -DELCALC_BUILD_TESTS=OFF > /dev/null
cmake --build build/bench -j"$(nproc)" --target elcalc elcalc-reference-window elcalc-startup-bench > /dev/null

start_virtual_display -noreset
export XDG_RUNTIME_DIR="$(mktemp -d)" NO_AT_BRIDGE=1
programs=(
    "elcalc=build/bench/elcalc"
    "reference=build/bench/bench/elcalc-reference-window"
    "xcalc=xcalc"
    "galculator=galculator"
    "speedcrunch=speedcrunch"
)
for optional in kcalc qalculate-gtk; do
    command -v "$optional" > /dev/null && programs+=("$optional=$optional")
done
build/bench/bench/elcalc-startup-bench "$rounds" "${programs[@]}" 2> /dev/null
