#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first under the
# sanitizers, then in the release build, whose CTest summary ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

bash scripts/build.sh asan
echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer =="
ctest --test-dir build/asan --output-on-failure -j"$jobs"

bash scripts/build.sh release
echo "== tests =="
ctest --test-dir build/release --output-on-failure -j"$jobs"
