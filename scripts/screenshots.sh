#!/usr/bin/env bash
# Starts elcalc's windows on a virtual X display with a window manager, and
# saves a screenshot of each into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/install-deps.sh openbox
bash scripts/build.sh release

start_virtual_display
openbox > /dev/null 2>&1 &
sleep 1

mkdir -p docs
QT_QPA_PLATFORM=xcb build/release/elcalc-screenshots docs
