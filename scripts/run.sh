#!/usr/bin/env bash
# Installs what building and running the program needs that is missing
# (scripts/install-deps.sh run: nothing the tests alone need), builds the
# program alone (no tests, no tools), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DELCALC_BUILD_TESTS=OFF > /dev/null
cmake --build build/release -j"$(nproc)" --target elcalc
exec build/release/elcalc
