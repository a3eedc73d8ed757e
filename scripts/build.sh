#!/usr/bin/env bash
# Installs what is missing and builds elcalc into build/<variant>.
#   scripts/build.sh release   the program, its tools and tests
#   scripts/build.sh asan      the same under AddressSanitizer + UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

variant="${1:-release}"
case "$variant" in
    release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    asan) options=(-DCMAKE_BUILD_TYPE=Debug -DELCALC_SANITIZE=ON) ;;
    *) echo "unknown build variant: $variant" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake -S . -B "build/$variant" "${options[@]}" > /dev/null
cmake --build "build/$variant" -j"$(nproc)"
