#!/usr/bin/env bash
# Runs a command against a private PulseAudio server whose only output is a
# null sink named "test". A silent stream keeps the sink's monitor flowing,
# so a recording of "test.monitor" is a true timeline of what was played.
# Usage: with-pulse.sh COMMAND [ARG ...]
set -euo pipefail

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
unset PULSE_SERVER
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --load="module-null-sink sink_name=test" --load=module-native-protocol-unix \
    >"$runtime/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "${pids[0]}" 2>/dev/null || break # ended: it will not start
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { cat "$runtime/pulse.log" >&2; echo "PulseAudio did not start" >&2; exit 1; }

pacat --raw --format=s16le --rate=44100 --channels=1 </dev/zero &
pids+=($!)

"$@"
