#!/usr/bin/env bash
# The Windows program's figures, under Wine (not Windows): start-up to the
# first frame and peak memory against a one-label Win32 window, the commands
# from a click to the end of their repaint on short and long entries, and
# the size of the stripped Release pellucor.exe. Prints one table, as run.sh
# does.
#
# Start-up is measured in pairs taken in turn (the program, then the
# one-label window, PELLUCOR_BENCH_PAIRS times, at least 30), and a ratio is
# the median of the ratios pair by pair: load on a shared machine then
# weighs on both sides of each ratio alike.
#
# Usage: bench/wine.sh [BUILD_DIR]   (default <repository>/build-windows, configured
#                                     here for the MinGW cross build with PELLUCOR_BENCH on)
# Needs: the MinGW-w64 cross compiler, wine, Xvfb, python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
pairs=${PELLUCOR_BENCH_PAIRS:-30}
((pairs >= 30)) || pairs=30
rounds=20 # of NEXT, ANSWER and RESET on each quiz

for tool in Xvfb wine wineserver winepath x86_64-w64-mingw32-strip python3; do
    command -v "$tool" >/dev/null || { echo "wine.sh: $tool is missing" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DPELLUCOR_BENCH=ON -DPELLUCOR_WINDOW=ON \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64.cmake" \
    >/dev/null
cmake --build "$build" -j "$(nproc)" --target pellucor win32_startup_probe win32_label_probe \
    win32_command_probe win32_startup_probe_files >/dev/null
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

source "$root/tests/support/xvfb.sh"
xvfb_start "$work" || exit 1
# The prefix is set up once (its desktop keeps this display), and its server
# stays up between runs, as Windows' own stays up between programs.
wineboot -i >/dev/null 2>&1
wineserver -p 2>/dev/null || true # fails when wineboot's is still up, which then stays

fmt() { awk "BEGIN { printf \"%.${2:-2}f\", ($1) }"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }

# Usage: measure_pairs NAME [VARIABLE=VALUE...]: the start-up probe (with
# the given environment) and the one-label window in turn, after three of
# each to warm up; writes NAME.pairs, one line a pair: the probe's wall time
# (ms), CPU time (ms, user and system) and peak memory (KiB), then the
# one-label window's.
measure_pairs() {
    local name=$1
    shift
    python3 - "$pairs" "$bin/win32_startup_probe.exe" "$bin/win32_label_probe.exe" "$@" \
        >"$results/$name.pairs" <<'PYTHON'
import os, subprocess, sys, time
pairs, probe, label = int(sys.argv[1]), sys.argv[2], sys.argv[3]
environment = dict(os.environ, **dict(setting.split("=", 1) for setting in sys.argv[4:]))

def run(program, env):
    start = time.perf_counter()
    child = subprocess.Popen(["wine", program], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    wall = (time.perf_counter() - start) * 1000
    return f"{wall:.2f} {(usage.ru_utime + usage.ru_stime) * 1000:.2f} {usage.ru_maxrss}"

for _ in range(3):
    run(probe, environment), run(label, os.environ)
for _ in range(pairs):
    print(run(probe, environment), run(label, os.environ), flush=True)
PYTHON
}
column_median() { awk "{ print \$$2 }" "$results/$1.pairs" | median; }
ratio_median() { awk "{ print \$$2 / \$$3 }" "$results/$1.pairs" | median; }

load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "start-up under Wine: $pairs pairs of the program and the one-label window, in turn" >&2
measure_pairs frame
echo "start-up until ready: $pairs pairs more" >&2
measure_pairs ready PELLUCOR_PROBE_READY=1

# Quizzes of three questions: short entries, and entries of 8192 characters
# (a box's whole display) as one word and as words with blanks.
write_quiz() {
    mkdir -p "$work/$1"
    python3 - "$work/$1" "$2" <<'PYTHON'
import sys
folder, kind = sys.argv[1], sys.argv[2]
size = 8192
if kind == "short":
    questions = ["First?", "Second?", "Third?"]
    answers = ["One (Ref 1)", "Two (Ref 2)", "Three (Ref 3)"]
elif kind == "word":
    questions = [letter * size for letter in "pqr"]
    answers = [letter * 4000 + " (" + letter * (size - 4003) + ")" for letter in "abc"]
else:
    text = "lorem ipsum dolor sit amet consectetur " * 400
    questions = [text[i * 7:i * 7 + size] for i in range(3)]
    answers = [text[i * 5:i * 5 + 4000] + " (" + text[:size - 4003] + ")" for i in range(3)]
for name, lines in (("questions.txt", questions), ("answers.txt", answers)):
    with open(f"{folder}/{name}", "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")
PYTHON
}
echo "commands under Wine: $rounds rounds of NEXT, ANSWER, RESET on each quiz" >&2
for quiz in short word words; do
    write_quiz "$quiz" "$quiz"
    wine "$bin/win32_command_probe.exe" "$(winepath -w "$work/$quiz")" "$rounds" 2>/dev/null |
        tr -d '\r' >"$results/commands-$quiz.txt" # the console's line ends are CR LF
done

x86_64-w64-mingw32-strip -o "$work/pellucor.exe" "$build/win32/pellucor.exe"
bytes=$(stat -c %s "$work/pellucor.exe")

printf 'Load average at start: %s\n\n' "$load_at_start"
printf '| figure | value | target | verdict |\n| --- | --- | --- | --- |\n'
wall=$(ratio_median frame 1 4)
cpu=$(ratio_median frame 2 5)
memory=$(ratio_median frame 3 6)
printf '| start-up to first frame, Wine 8.0 on Xvfb (median of pair ratios) | %s ms vs one-label window %s ms = %sx | <= 1.20x | %s |\n' \
    "$(fmt "$(column_median frame 1)" 1)" "$(fmt "$(column_median frame 4)" 1)" "$(fmt "$wall")" \
    "$(verdict "$wall" 1.20)"
printf '| CPU time to first frame, user and system (median of pair ratios) | %s ms vs %s ms = %sx | (information: less moved by load) | - |\n' \
    "$(fmt "$(column_median frame 2)" 1)" "$(fmt "$(column_median frame 5)" 1)" "$(fmt "$cpu")"
printf '| peak memory to first frame (median of pair ratios) | %s MiB vs one-label window %s MiB = %sx | <= 1.20x | %s |\n' \
    "$(fmt "$(column_median frame 3) / 1024" 1)" "$(fmt "$(column_median frame 6) / 1024" 1)" \
    "$(fmt "$memory")" "$(verdict "$memory" 1.20)"
printf '| start-up until ready (COM, accessibility, tips after the frame) | %s ms = %sx, %s MiB = %sx | (information) | - |\n' \
    "$(fmt "$(column_median ready 1)" 1)" "$(fmt "$(ratio_median ready 1 4)")" \
    "$(fmt "$(column_median ready 3) / 1024" 1)" "$(fmt "$(ratio_median ready 3 6)")"
for quiz in short word words; do
    case $quiz in
    short) what="short entries" target=- ;;
    word) what="entries of 8192 characters, one word" target=100 ;;
    words) what="entries of 8192 characters, words" target=100 ;;
    esac
    while read -r command median p90 max; do
        [[ $command != first ]] || continue
        if [[ $target == - ]]; then
            printf '| %s click -> painted, %s (median, p90, max) | %s / %s / %s ms | (information) | - |\n' \
                "$command" "$what" "$median" "$p90" "$max"
        else
            printf '| %s click -> painted, %s (median, p90, max) | %s / %s / %s ms | median <= %s ms | %s |\n' \
                "$command" "$what" "$median" "$p90" "$max" "$target" "$(verdict "$median" "$target")"
        fi
    done <"$results/commands-$quiz.txt"
done
printf '| first NEXT after start-up, short entries (loads the multimedia library) | %s ms | (information) | - |\n' \
    "$(awk '$1 == "first" { print $2 }' "$results/commands-short.txt")"
printf '| pellucor.exe, Release, stripped | %s MB (%s bytes) | <= 3 MB | %s |\n' \
    "$(fmt "$bytes / 1048576")" "$bytes" "$(verdict "$bytes" $((3 * 1024 * 1024)))"
