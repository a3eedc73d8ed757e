#!/usr/bin/env bash
# Starts elcalc's windows on a virtual X display with a window manager, and
# saves a screenshot of each into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release
if ! command -v openbox > /dev/null; then
    as_root=(); [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends openbox
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$wm" "$xvfb" 2> /dev/null || true' EXIT
sleep 1
DISPLAY="$display" openbox > /dev/null 2>&1 &
wm=$!
sleep 1

mkdir -p docs
DISPLAY="$display" QT_QPA_PLATFORM=xcb build/release/elcalc-screenshots docs
