#!/usr/bin/env bash
# Times elcalc's start against a bare Qt 6 window and the calculators Debian
# offers, from spawn until the first window is mapped, on a virtual X display:
#   bench/startup.sh [rounds, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${1:-15}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
missing=()
for package in x11-apps galculator speedcrunch libxcb1-dev pkg-config; do
    dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

bash scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DELCALC_BENCH=ON -DELCALC_BUILD_TESTS=OFF > /dev/null
cmake --build build/bench -j"$(nproc)" --target elcalc elcalc-reference-window elcalc-startup-bench > /dev/null

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null || true' EXIT
sleep 1

export DISPLAY="$display" XDG_RUNTIME_DIR="$(mktemp -d)" NO_AT_BRIDGE=1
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
