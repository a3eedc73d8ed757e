#!/usr/bin/env bash
# Times the standard-value offer beside every field that gets one, with E192
# as its series, and prints the median and the worst time per offer:
#   bench/standard-offer.sh [values per field, default 2000]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release elcalc-standard-offer-bench > /dev/null
build/release/elcalc-standard-offer-bench "${1:-2000}"
