#!/usr/bin/env bash
# Builds the benchmarks and the start-up probes, runs them all and prints one
# table: every figure, its target, and whether it was met.
#
# Usage: bench/run.sh [BUILD_DIR]
#   BUILD_DIR defaults to <repository>/build, configured here with
#   PELLUCOR_BENCH on.
# Needs: hyperfine, Xvfb, /usr/bin/time, jq, pulseaudio and pulseaudio-utils;
# with valgrind present it also counts the probes' instructions; with
# chromium, chromium-driver and python3-selenium, and the web page built
# (with Emscripten), it measures the page in Chromium too, and in Firefox ESR
# and WebKit where tools/install-deps.sh test installed them.
# The raw results stay in BUILD_DIR/bench/results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${PELLUCOR_BENCH_RUNS:-40}   # hyperfine runs of each probe (at least 40)
((runs >= 40)) || runs=40
rss_runs=9                        # /usr/bin/time runs of each probe

for tool in hyperfine Xvfb jq pulseaudio pactl pacat; do
    command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "run.sh: /usr/bin/time is missing" >&2; exit 1; }

# Configured with the benchmarks on; a new directory gets the project's
# default build type.
if [[ -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -DPELLUCOR_BENCH=ON >/dev/null
else
    cmake -S "$root" -B "$build" -G Ninja -DPELLUCOR_BENCH=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target \
    startup_probe bare_probe text_probe deck_bench command_bench cue_bench startup_probe_files >/dev/null
bin=$build/bench
results=$bin/results
rm -rf "$results"
mkdir -p "$results"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# No sound server unless a figure starts one of its own (with-pulse.sh); the
# socket named here does not exist, so none is ever started behind our back.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export PULSE_SERVER=unix:$work/runtime/no-sound-server
# Nor a session bus: without one Qt would try to start one (dbus-launch) in
# every probe, which no desktop does.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/no-session-bus
unset DISPLAY WAYLAND_DISPLAY
with_pulse=$root/tests/support/with-pulse.sh
source "$root/tests/support/xvfb.sh"

# Other work on the machine slows the start-up figures most: the load is
# printed with the table.
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
rows=()
row() { rows+=("$1|$2|$3|$4"); }
# True when the awk expression holds.
holds() { awk "BEGIN { exit !($1) }"; }
verdict() { if holds "$1"; then echo met; else echo MISSED; fi; }
# The value of an awk expression, with DIGITS decimals (2 unless given).
fmt() { awk "BEGIN { printf \"%.${2:-2}f\", ($1) }"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

log() { printf '%s\n' "$*" >&2; }

# --- Start-up to the first frame, and peak memory --------------------------
# Three probes in one hyperfine call: the program (startup_probe), an empty
# window of its size with one label (text_probe: the least any window that
# shows text costs, since Qt reads the font configuration on the first text,
# and the targets' reference) and the empty window alone (bare_probe, shown
# for information). A ratio is of two medians from that one call.
ratio() { awk -v p="$1" -v b="$2" 'BEGIN { print p / b }'; }
startup() { # PLATFORM ENV...
    local platform=$1
    shift
    log "start-up on $platform: hyperfine, $runs runs of each probe"
    env "$@" hyperfine -N --warmup 3 --runs "$runs" \
        --export-json "$results/startup-$platform.json" \
        "$bin/startup_probe" "$bin/bare_probe" "$bin/text_probe" >"$results/startup-$platform.txt"
    local probe bare text i name
    probe=$(jq '.results[0].median * 1000' "$results/startup-$platform.json")
    bare=$(jq '.results[1].median * 1000' "$results/startup-$platform.json")
    text=$(jq '.results[2].median * 1000' "$results/startup-$platform.json")
    row "start-up to first frame, $platform (median)" \
        "$(fmt "$probe" 1) ms vs one-label window $(fmt "$text" 1) ms = $(fmt "$(ratio "$probe" "$text")")x" \
        "<= 1.10x one-label window" "$(verdict "$(ratio "$probe" "$text") <= 1.10")"
    row "  same, against bare window $(fmt "$bare" 1) ms" "$(fmt "$(ratio "$probe" "$bare")")x" \
        "(information)" "-"

    # Instructions are not slowed down by other work on the machine: they
    # show whether a change in the times above is the program's or the load's.
    if command -v valgrind >/dev/null; then
        log "instructions on $platform: callgrind, once for each probe"
        for name in startup_probe text_probe; do
            env "$@" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
                "$bin/$name" 2>&1 | awk '/Collected/ { print $4 }' >"$results/instructions-$platform-$name.txt"
        done
        probe=$(cat "$results/instructions-$platform-startup_probe.txt")
        text=$(cat "$results/instructions-$platform-text_probe.txt")
        row "  instructions to first frame, $platform (callgrind)" \
            "$(fmt "$probe / 1e6" 1) M vs one-label window $(fmt "$text / 1e6" 1) M = $(fmt "$(ratio "$probe" "$text")")x" \
            "(information: not slowed by load)" "-"
    fi

    log "peak memory on $platform: $rss_runs runs of each probe"
    for ((i = 0; i < rss_runs; i++)); do
        for name in startup_probe bare_probe text_probe; do
            env "$@" /usr/bin/time -f %M -o "$work/rss" "$bin/$name"
            cat "$work/rss" >>"$results/rss-$platform-$name.txt"
        done
    done
    probe=$(median <"$results/rss-$platform-startup_probe.txt")
    bare=$(median <"$results/rss-$platform-bare_probe.txt")
    text=$(median <"$results/rss-$platform-text_probe.txt")
    row "peak RSS, $platform (median of $rss_runs)" \
        "$(fmt "$probe / 1024" 1) MiB vs one-label window $(fmt "$text / 1024" 1) MiB = $(fmt "$(ratio "$probe" "$text")")x" \
        "<= 1.05x one-label window" "$(verdict "$(ratio "$probe" "$text") <= 1.05")"
    row "  same, against bare window $(fmt "$bare / 1024" 1) MiB" \
        "$(fmt "$(ratio "$probe" "$bare")")x" "(information)" "-"
}

startup offscreen QT_QPA_PLATFORM=offscreen

xvfb_start "$work" || exit 1
startup Xvfb QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY"
unset DISPLAY
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

# --- Reading quiz files -----------------------------------------------------
log "deck_bench"
"$bin/deck_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/deck.json" --benchmark_out_format=json >"$results/deck.txt"
deck() { # NAME FIELD
    jq -r --arg name "$1" '.benchmarks[] | select(.name == $name) | .'"$2" "$results/deck.json"
}
for encoding in utf8 windows1252; do
    us=$(deck "LoadDeck/${encoding}_median" real_time)
    row "loadDeck, 1500 + 1500 fields, $encoding (median)" "$(fmt "$us / 1000" 3) ms" \
        "<= 0.5 ms" "$(verdict "$us <= 500")"
done
per100=$(awk -v t="$(deck ReadFieldFile/100_median real_time)" 'BEGIN { print t / 100 }')
per1500=$(awk -v t="$(deck ReadFieldFile/1500_median real_time)" 'BEGIN { print t / 1500 }')
row "readFieldFile growth, 100 -> 1500 fields (time per field)" \
    "$(fmt "$per100" 3) -> $(fmt "$per1500" 3) us/field" "linear (<= 1.25x per field)" \
    "$(verdict "$per1500 <= 1.25 * $per100")"
for kind in quoted plain; do
    for size in 1024 65536 1048576; do
        mbs=$(awk -v b="$(deck "LongField/$kind/${size}_median" bytes_per_second)" \
            'BEGIN { print b / 1e6 }')
        if ((size < 65536)); then
            # Opening, reading and closing a file alone take some microseconds:
            # at 1 KiB that, not the reader, sets the figure.
            row "reader throughput, one $kind field of $((size / 1024)) KiB (median)" \
                "$(fmt "$mbs" 0) MB/s" "(information: file open/close dominate)" "-"
        else
            row "reader throughput, one $kind field of $((size / 1024)) KiB (median)" \
                "$(fmt "$mbs" 0) MB/s" ">= 500 MB/s" "$(verdict "$mbs >= 500")"
        fi
    done
done

# --- The commands, with a sound server as on a desktop ----------------------
log "command_bench (with a sound server)"
"$with_pulse" "$bin/command_bench" --benchmark_out="$results/command.json" \
    --benchmark_out_format=json >"$results/command.txt" 2>&1
command_median() { # NAME -> microseconds
    jq -r --arg name "$1/manual_time" \
        '.benchmarks[] | select(.name == $name) | .median_us' "$results/command.json"
}
for command in Next Reset Answer; do
    for until in eventloop repaint key; do
        small=$(command_median "$command/$until/3")
        full=$(command_median "$command/$until/1500")
        how="click -> painted ($until)"
        [[ $until == key ]] && how="key -> painted (eventloop)"
        row "$(tr '[:lower:]' '[:upper:]' <<<"$command") $how, 3 / 1500 questions" \
            "$(fmt "$small / 1000" 3) / $(fmt "$full / 1000" 3) ms" "<= 1 ms, no growth" \
            "$(verdict "$small <= 1000 && $full <= 1000 && $full <= 1.25 * $small + 50")"
    done
done

for command in Next Answer; do
    for blanks in blanks noblanks; do
        figures=()
        worst=0
        for kib in 8 64 1024; do
            us=$(command_median "Long$command/$blanks/$kib")
            figures+=("$(fmt "$us / 1000" 1)")
            worst=$(awk -v a="$worst" -v b="$us" 'BEGIN { print (b > a) ? b : a }')
        done
        what="with"; [[ $blanks == noblanks ]] && what="without"
        row "$(tr '[:lower:]' '[:upper:]' <<<"$command") on entries of 8 / 64 / 1024 KiB $what blanks -> painted" \
            "$(IFS=/; echo "${figures[*]}" | sed 's|/| / |g') ms" "<= 50 ms" "$(verdict "$worst <= 50000")"
    done
done

# --- Sound cues, with a server and without ----------------------------------
cue_rows() { # SERVER-LABEL JSON
    local first later
    first=$(jq -r '.benchmarks[] | select(.name == "FirstCue/manual_time") | .median_us' "$2")
    later=$(jq -r '.benchmarks[] | select(.name == "LaterCue/manual_time") | .median_us' "$2")
    row "first cue of a fresh object, $1 (median)" "$(fmt "$first" 1) us" "<= 10 ms" \
        "$(verdict "$first <= 10000")"
    row "later cues, $1 (median)" "$(fmt "$later" 1) us" "<= 1 ms" \
        "$(verdict "$later <= 1000")"
}
log "cue_bench (with a sound server)"
"$with_pulse" "$bin/cue_bench" --benchmark_out="$results/cue-server.json" \
    --benchmark_out_format=json >"$results/cue-server.txt" 2>&1
cue_rows "sound server" "$results/cue-server.json"
log "cue_bench (no sound server)"
"$bin/cue_bench" --benchmark_out="$results/cue-none.json" --benchmark_out_format=json \
    >"$results/cue-none.txt" 2>&1
cue_rows "no sound server" "$results/cue-none.json"

# --- The web page, in Chromium, Firefox and WebKit --------------------------
# Where the build made it (with Emscripten): its size, and navigation to the
# first paint and to the first key answered, against a page of its size with
# one label (in Chromium also with the CPU six times slower).
if [[ -f $build/web/web/pellucor.html ]] && command -v chromedriver >/dev/null; then
    log "page_bench"
    cmake --build "$build" --target web_page >/dev/null
    /usr/bin/python3 "$root/bench/page_bench.py" "$build/web/web/pellucor.html" \
        >"$results/page.txt"
    while IFS= read -r line; do
        rows+=("$line")
    done <"$results/page.txt"
fi

# --- The table ---------------------------------------------------------------
{
    echo "Pellucor benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
        "$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)," \
        "build $(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$build/CMakeCache.txt")," \
        "load average at start $load_at_start, at the end $(cut -d' ' -f1-3 /proc/loadavg)"
    echo
    echo "| figure | measured | target | result |"
    echo "| --- | --- | --- | --- |"
    for r in "${rows[@]}"; do
        IFS='|' read -r figure measured target result <<<"$r"
        echo "| $figure | $measured | $target | $result |"
    done
} | tee "$results/table.md"
