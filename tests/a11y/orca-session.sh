# A desktop of its own for a test with the screen reader Orca: a process
# namespace and a session bus of its own (Orca will not start beside another
# Orca of the same user, and would end it if told to replace it), a virtual
# display, an accessibility bus, a home whose settings stay in memory, and
# Orca, whose words are written to a log line by line. Source it from the
# test's script; it runs that script again inside the namespace. Exits with
# 77 (skipped) where Orca or the accessibility bus is not installed.
launcher=/usr/libexec/at-spi-bus-launcher
for tool in orca dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -x $launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }

if [[ -z ${PELLUCOR_A11Y_SESSION:-} ]]; then
    export PELLUCOR_A11Y_SESSION=1
    if unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
        exec unshare --pid --fork --mount-proc --kill-child dbus-run-session -- bash "$0" "$@"
    fi
    exec dbus-run-session -- bash "$0" "$@"
fi

# The desktop helpers give a test no session bus; this one keeps its own.
session_bus=$DBUS_SESSION_BUS_ADDRESS
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"
export DBUS_SESSION_BUS_ADDRESS=$session_bus

export HOME="$TMP/home" XDG_CONFIG_HOME="$TMP/home/.config" XDG_DATA_HOME="$TMP/home/.local/share"
export XDG_CACHE_HOME="$TMP/home/.cache" GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
# Orca runs this file at start. Speech goes to a server that does not
# exist, so nothing is heard, but everything Orca would say is logged, what
# a web page's live regions say too.
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PYTHON'
from orca import debug, settings
settings.speechServerFactory = "none-such"
settings.speechFactoryModules = []
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PYTHON
log=$TMP/orca.log

spoken() {
    grep "SPEECH OUTPUT" "$log" 2>/dev/null || true
}

# Waits up to `seconds` (10) for Orca to say something that matches a pattern.
expect_spoken() {
    local pattern=$1 what=$2 seconds=${3:-10}
    for _ in $(seq $((seconds * 10))); do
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

start_orca() {
    start_xvfb
    start_accessibility_bus
    orca --debug --debug-file="$log" >"$TMP/orca.out" 2>&1 &
    cleanup_pids+=($!)
    for _ in $(seq 150); do
        grep -q "Startup complete" "$log" 2>/dev/null && break
        sleep 0.1
    done
}
