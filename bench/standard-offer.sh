#!/usr/bin/env bash
# Times the standard-value offer beside every field that gets one, per field
# and series (E24, E96, E192 and the three together), and prints the median,
# the 99th percentile and the worst time per offer, the time the tables of
# pairs take to build, and the three-part search beside every network tried
# over a sorted buffer of all pairs:
#   bench/standard-offer.sh [values per field, default 1000]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release elcalc-standard-offer-bench > /dev/null
build/release/elcalc-standard-offer-bench "${1:-1000}"
