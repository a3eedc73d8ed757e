#!/usr/bin/env bash
# Installs what is missing, builds, and shows the calculations on the worked
# example of every calculator.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release
printf '%s\n' \
    $'CalcParallel\t10\t10' \
    $'CalcDividerVout\t12\t47\t47' \
    $'CalcBeta\t0.5\t0.03' \
    $'CalcLcSeries\t10\t10' \
    $'CalcRlcParallel\t10\t10\t100' \
    $'CalcTimeConstant\t10\t5' \
    $'CalcReactance\t70\t10' \
    $'CalcCapacitance\t70\t0.23' \
    | tee /dev/stderr | build/release/elcalc-eval
