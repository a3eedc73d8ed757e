#!/usr/bin/env bash
# Times the bounded tooltip of a 23-line account, with a picture and without, at heights
# that keep it whole and that leave more and more out, and prints the median
# and the worst time per tooltip:
#   bench/account-tool-tip.sh [runs, default 200]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release elcalc-account-tool-tip-bench > /dev/null
QT_QPA_PLATFORM=offscreen build/release/elcalc-account-tool-tip-bench "${1:-200}"
