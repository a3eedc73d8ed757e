#!/usr/bin/env bash
# Fuzzes the number layer and the calculations for as long as you like:
#   scripts/fuzz.sh [seconds per target, default 600]
# Builds the core with clang, libFuzzer, ASan and UBSan into build/fuzz, keeps
# what it finds in build/fuzz/long-corpus-<target>, and stops at the first
# failure with the input that caused it in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
bash scripts/build.sh fuzz

for target in numeric calculations; do
    corpus="build/fuzz/long-corpus-$target"
    mkdir -p "$corpus"
    echo "== $target: fuzzing for $seconds s =="
    "build/fuzz/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/ "$corpus" "tests/fuzz/corpus/$target" 2>&1 \
        | grep -E '^(stat::|Done|==|SUMMARY|ERROR|artifact)' || true
    if compgen -G "build/fuzz/crash-*" > /dev/null || compgen -G "build/fuzz/leak-*" > /dev/null; then
        echo "a failing input was found: $(ls build/fuzz/crash-* build/fuzz/leak-* 2> /dev/null)"
        exit 1
    fi
done
