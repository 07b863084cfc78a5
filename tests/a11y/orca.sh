#!/usr/bin/env bash
# A blind user takes the quiz: the screen reader Orca runs on an
# accessibility bus of its own beside the program on a virtual display. With
# the focus on NEXT, N and A are pressed, and Orca must say the first
# question, then its answer; Tab to the counter, and Orca must say it once.
# Exits with 77 (skipped) where Orca or the
# accessibility bus is not installed.
# Usage: orca.sh PATH/TO/pellucor
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

for tool in orca dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -x $launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }

# A session bus of its own, ended with the test. Orca will not start beside
# another Orca of the same user (and would end it if told to replace it): in
# a process namespace of its own it sees only the test's processes, and
# whatever the test started ends with it.
if [[ -z ${PELLUCOR_A11Y_SESSION:-} ]]; then
    export PELLUCOR_A11Y_SESSION=1
    if unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
        exec unshare --pid --fork --mount-proc --kill-child dbus-run-session -- bash "$0" "$@"
    fi
    exec dbus-run-session -- bash "$0" "$@"
fi

# The desktop helpers give a test no session bus; this one keeps its own.
session_bus=$DBUS_SESSION_BUS_ADDRESS
source "$here/../support/desktop.sh"
export DBUS_SESSION_BUS_ADDRESS=$session_bus

# A home of its own: Orca reads and writes no one's settings and asks
# nothing; settings stay in memory.
export HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/home/.config" XDG_DATA_HOME="$TMP/home/.local/share"
export XDG_CACHE_HOME="$TMP/home/.cache" GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
# Orca runs this file at start: its log is written line by line, so that
# the test reads each line as soon as Orca has said it.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PYTHON'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PYTHON
log=$TMP/orca.log

spoken() {
    grep "SPEECH OUTPUT" "$log" 2>/dev/null || true
}

# Waits up to 10 s for Orca to say something that matches a pattern.
expect_spoken() {
    local pattern=$1 what=$2
    for _ in $(seq 100); do
        spoken | grep -q -- "$pattern" && return
        sleep 0.1
    done
    spoken >&2
    fail "Orca did not say $what"
}

start_accessibility_bus() {
    "$launcher" --launch-immediately >"$TMP/bus.log" 2>&1 &
    local launcher_pid=$!
    cleanup_pids+=("$launcher_pid")
    for _ in $(seq 100); do
        # The bus it starts, ended with it.
        local bus
        bus=$(pgrep -P "$launcher_pid" dbus-daemon) && { cleanup_pids+=($bus); return; }
        sleep 0.1
    done
    fail "the accessibility bus did not start: $(cat "$TMP/bus.log")"
}

start_xvfb
start_accessibility_bus
# Speech goes to the log only: no speech server is started.
orca --disable=speech --debug --debug-file="$log" >"$TMP/orca.out" 2>&1 &
cleanup_pids+=($!)
for _ in $(seq 150); do
    grep -q "Startup complete" "$log" 2>/dev/null && break
    sleep 0.1
done

mkdir "$TMP/app"
cp "$program" "$TMP/app/pellucor"
printf 'Which planet is the largest?\nSecond question?\n' >"$TMP/app/questions.txt"
printf 'Jupiter (Astronomy: planets)\nTwo (Ref 2)\n' >"$TMP/app/answers.txt"
"$TMP/app/pellucor" &
cleanup_pids+=($!)
# No window manager runs to give the new window the focus: the test does.
xdotool windowfocus "$(find_window Pellucor)"
expect_spoken "'Next push button.'" "the focused button at start-up"

xdotool key n
expect_spoken "'notification Question 1 of 2: Which planet is the largest?'" "the first question"
xdotool key a
expect_spoken "'notification Answer: Jupiter (Astronomy: planets)'" "the answer"
# Tab to RESET, then to the counter: said once, with its name.
said=$(spoken | wc -l)
xdotool key Tab
expect_spoken "'Reset push button.'" "RESET"
xdotool key Tab
expect_spoken "'Progress read only text.'" "the counter's name"
expect_spoken "'question 1 of 2.'" "the counter in words"
sleep 1
counter=$(spoken | tail -n +"$((said + 1))" | grep -c "1 / " || true)
[[ $counter == 1 ]] || { spoken >&2; fail "Orca said the counter $counter times"; }
spoken
echo "a11y: Orca said the question, its answer and the counter once"
