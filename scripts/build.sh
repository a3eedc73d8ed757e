#!/usr/bin/env bash
# Installs what is missing for the tests as well (scripts/install-deps.sh
# test) and builds elcalc into build/<variant>.
#   scripts/build.sh release   the program, its tools and tests
#   scripts/build.sh asan      the same under AddressSanitizer + UBSan
#   scripts/build.sh fuzz      the core and its libFuzzer targets, with clang
# Names of targets after the variant build only those, as in
#   scripts/build.sh release elcalc
set -euo pipefail
cd "$(dirname "$0")/.."

variant="${1:-release}"
shift || true
case "$variant" in
    release) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DELCALC_BUILD_TESTS=ON) ;;
    asan) options=(-DCMAKE_BUILD_TYPE=Debug -DELCALC_SANITIZE=ON -DELCALC_BUILD_TESTS=ON) ;;
    fuzz) options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DELCALC_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++) ;;
    *) echo "unknown build variant: $variant" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh test
cmake -S . -B "build/$variant" "${options[@]}" > /dev/null
build=(cmake --build "build/$variant" -j"$(nproc)")
[ $# -eq 0 ] || build+=(--target "$@")
"${build[@]}"
