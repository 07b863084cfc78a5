#!/usr/bin/env bash
# The Windows program's figures, under Wine (not Windows): start-up to the
# first frame against a one-label Win32 window, and the size of the stripped
# Release pellucor.exe. Prints one table, as run.sh does.
#
# Usage: bench/wine.sh [BUILD_DIR]   (default <repository>/build-windows, configured
#                                     here for the MinGW cross build with PELLUCOR_BENCH on)
# Needs: the MinGW-w64 cross compiler, wine, hyperfine, Xvfb, jq.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
runs=${PELLUCOR_BENCH_RUNS:-40}
((runs >= 40)) || runs=40

for tool in hyperfine Xvfb jq wine wineserver x86_64-w64-mingw32-strip; do
    command -v "$tool" >/dev/null || { echo "wine.sh: $tool is missing" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DPELLUCOR_BENCH=ON -DPELLUCOR_WINDOW=ON \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64.cmake" \
    >/dev/null
cmake --build "$build" -j "$(nproc)" --target pellucor win32_startup_probe win32_label_probe \
    win32_startup_probe_files >/dev/null
bin=$build/bench/win32
results=$bin/results
rm -rf "$results"
mkdir -p "$results"

work=$(mktemp -d)
export WINEPREFIX=$build/wine-prefix-bench WINEDEBUG=-all
xvfb_pid=
cleanup() {
    wineserver -k 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$results/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&"$display_fd" || { cat "$results/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display
# The prefix is set up once (its desktop keeps this display), and its server
# stays up between runs, as Windows' own stays up between programs.
wineboot -i >/dev/null 2>&1
wineserver -p 2>/dev/null || true # fails when wineboot's is still up, which then stays

fmt() { awk "BEGIN { printf \"%.${2:-2}f\", ($1) }"; }
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "start-up under Wine: hyperfine, $runs runs of each probe" >&2
hyperfine -N --warmup 3 --runs "$runs" --export-json "$results/startup-wine.json" \
    "wine $bin/win32_startup_probe.exe" "wine $bin/win32_label_probe.exe" >"$results/startup-wine.txt"
probe=$(jq '.results[0].median * 1000' "$results/startup-wine.json")
label=$(jq '.results[1].median * 1000' "$results/startup-wine.json")
ratio=$(awk -v p="$probe" -v l="$label" 'BEGIN { print p / l }')

x86_64-w64-mingw32-strip -o "$work/pellucor.exe" "$build/win32/pellucor.exe"
bytes=$(stat -c %s "$work/pellucor.exe")
size_verdict=$(awk -v b="$bytes" 'BEGIN { print (b <= 3 * 1024 * 1024) ? "met" : "MISSED" }')

printf 'Load average at start: %s\n\n' "$load_at_start"
printf '| figure | value | target | verdict |\n| --- | --- | --- | --- |\n'
printf '| start-up to first frame, Wine 8.0 on Xvfb, not Windows (median) | %s ms vs one-label window %s ms = %sx | (information: Wine is not Windows) | - |\n' \
    "$(fmt "$probe" 1)" "$(fmt "$label" 1)" "$(fmt "$ratio")"
printf '| pellucor.exe, Release, stripped | %s MB (%s bytes) | <= 3 MB | %s |\n' \
    "$(fmt "$bytes / 1048576")" "$bytes" "$size_verdict"
