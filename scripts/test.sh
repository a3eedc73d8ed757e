#!/usr/bin/env bash
# Installs what is missing for the tests (scripts/install-deps.sh test),
# builds, and runs every test: the whole suite under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, the fuzz targets for a bounded
# time, and then the release build's suite, which ends with the checks that
# drive the program on a real X server (scripts/*-check*.sh, scripts/x11-*.sh)
# and whose CTest summary ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

bash scripts/build.sh asan
echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build/asan --output-on-failure -j"$jobs"

bash scripts/build.sh fuzz
echo "== fuzzing the number layer and the calculations =="
ctest --test-dir build/fuzz --output-on-failure -j"$jobs"

bash scripts/build.sh release
echo "== tests, then the checks on a real X server =="
ctest --test-dir build/release --output-on-failure -j"$jobs"
