#!/usr/bin/env bash
# Opens and closes every window many times and prints the resident memory
# before and after:  bench/memory.sh [cycles, default 1000]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release > /dev/null
QT_QPA_PLATFORM=offscreen build/release/elcalc-window-cycles "${1:-1000}" 2> /dev/null
