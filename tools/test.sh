#!/usr/bin/env bash
# Installs what is missing, builds Pellucor and runs every test: the core,
# window, sound and end-to-end tests of the whole program under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzzing run of
# the quiz-file reader, the whole suite (core, window, sound, end-to-end,
# the web page in Chromium, Firefox ESR and WebKit, with a phone and other
# keyboard layouts in Chromium, packaging and a smoke run of the
# benchmarks), then the Windows build under
# Wine: its tests, the native window driven end to end, and the zip and the
# installer, installed. Warnings are errors throughout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/tools/install-deps.sh" test

# The user's own runtime folder, or a private one for this run: one handed
# down from another user (su keeps the variable) is not this user's.
if [[ ! -d ${XDG_RUNTIME_DIR:-} || ! -O $XDG_RUNTIME_DIR ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"

section() { printf '\n== %s\n' "$*"; }

section "Whole program under the sanitizers: core, window, sound and end-to-end tests"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DPELLUCOR_WINDOW=ON -DBUILD_TESTING=ON \
    -DPELLUCOR_BENCH=OFF -DPELLUCOR_WEB=OFF -DPELLUCOR_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0" \
    ctest --no-tests=error --test-dir "$root/build-sanitize" -L 'core|window|sound|e2e' \
    --output-on-failure -j "$jobs"

section "Fuzzing the quiz-file reader"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DPELLUCOR_FUZZ=ON \
    -DPELLUCOR_WINDOW=OFF -DBUILD_TESTING=OFF -DPELLUCOR_BENCH=OFF -DPELLUCOR_WERROR=ON >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
ctest --no-tests=error --test-dir "$root/build-fuzz" --output-on-failure

section "Every test"
cmake -S "$root" -B "$root/build" -G Ninja -DBUILD_TESTING=ON -DPELLUCOR_BENCH=ON \
    -DPELLUCOR_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --no-tests=error --test-dir "$root/build" --output-on-failure

section "Windows build, tested under Wine: core, sounds, checker, window, zip and installer"
started=$SECONDS
# A Wine prefix of the build's own; the first run sets it up (about 11 s).
# The window and the installer tests each use a prefix of their own.
export WINEPREFIX=$root/build-windows/wine-prefix
cmake -S "$root" -B "$root/build-windows" -G Ninja -DPELLUCOR_WINDOW=ON -DPELLUCOR_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64.cmake" >/dev/null
cmake --build "$root/build-windows" -j "$jobs"
# Wine now and then loses a test program that starts beside another (it ends
# at once, before its first test); a failed test runs once more.
ctest --no-tests=error --test-dir "$root/build-windows" --output-on-failure -j "$jobs" \
    --repeat until-pass:2
echo "Windows build and tests: $((SECONDS - started)) s"
