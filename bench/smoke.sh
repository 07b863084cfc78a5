#!/usr/bin/env bash
# The benchmarks still run: each benchmark binary briefly, each start-up
# probe once, on the offscreen platform and with no sound server. Only exit
# statuses are checked, never a time. Usage: smoke.sh BENCH_BUILD_DIR
set -euo pipefail
bin=$1

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
export PULSE_SERVER=unix:$runtime/no-sound-server # never start a server
export QT_QPA_PLATFORM=offscreen
export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/no-session-bus # never start a bus

brief=(--benchmark_min_time=0.01)
for program in deck_bench command_bench cue_bench; do
    echo "== $program"
    "$bin/$program" "${brief[@]}"
done
for probe in startup_probe bare_probe text_probe; do
    echo "== $probe"
    timeout 60 "$bin/$probe"
done
page=$bin/../web/web/pellucor.html
if [[ -f $page ]] && command -v chromedriver >/dev/null; then
    echo "== page_bench"
    /usr/bin/python3 "$(dirname "$0")/page_bench.py" "$page" 1
fi
echo "== all benchmarks and probes ran"
