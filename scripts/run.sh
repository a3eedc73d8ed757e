#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not its tests and
# tools), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh release elcalc
exec build/release/elcalc
