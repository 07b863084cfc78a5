# A virtual X display for a test or a benchmark. Source it, then call
#   xvfb_start FOLDER [SCREEN]
# FOLDER is the caller's own private folder (from mktemp -d): it gets
# Xvfb's log. Xvfb picks a free display itself and tells its number through
# -displayfd, so a display another run holds, or another user's, is never
# taken. xvfb_start exports DISPLAY and sets xvfb_pid for the caller to end.
# When Xvfb cannot start it returns 1 at once with Xvfb's own words on
# standard error, rather than letting the caller wait for a display that
# will never come.

xvfb_start() {
    local folder=$1 screen=${2:-1024x768x24} number=""
    : >"$folder/xvfb.display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
        3>"$folder/xvfb.display" >"$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Xvfb writes the number once it takes connections; a busy machine may
    # take a few seconds.
    for _ in $(seq 300); do
        number=$(cat "$folder/xvfb.display")
        [[ $number == *[0-9] ]] && break
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start: $(tail -n 5 "$folder/xvfb.log")" >&2
            return 1
        fi
        sleep 0.05
    done
    if [[ $number != *[0-9] ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        echo "Xvfb gave no display within 15 s: $(tail -n 5 "$folder/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=":${number//[^0-9]/}"
}
