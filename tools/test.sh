#!/usr/bin/env bash
# Installs what is missing, builds Pellucor and runs every test: the core,
# window and end-to-end tests of the whole program under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded fuzzing run of the quiz-file reader,
# then the whole suite (core, window, sound, end-to-end, packaging and a smoke
# run of the benchmarks).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/tools/install-deps.sh" test

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

section() { printf '\n== %s\n' "$*"; }

section "Whole program under the sanitizers: core, window and end-to-end tests"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DPELLUCOR_WINDOW=ON -DPELLUCOR_TESTS=ON \
    -DPELLUCOR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0" \
    ctest --no-tests=error --test-dir "$root/build-sanitize" -L 'core|window|e2e' \
    --output-on-failure -j "$jobs"

section "Fuzzing the quiz-file reader"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DPELLUCOR_FUZZ=ON \
    -DPELLUCOR_WINDOW=OFF -DPELLUCOR_TESTS=OFF -DPELLUCOR_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
ctest --no-tests=error --test-dir "$root/build-fuzz" --output-on-failure

section "Every test"
cmake -S "$root" -B "$root/build" -G Ninja -DPELLUCOR_TESTS=ON -DPELLUCOR_BENCH=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --no-tests=error --test-dir "$root/build" --output-on-failure
