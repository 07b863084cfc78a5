# Helpers for tests that drive the real program on a virtual X display.
# Source it; it sets TMP, starts nothing until asked, and cleans up on exit.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

TMP=$(mktemp -d)
export XDG_RUNTIME_DIR="$TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A session of the test's own. A desktop's variables would lead the program
# to the user's screen, session manager or session bus; and with no bus at
# all, D-Bus would start one behind the test's back (autolaunch) that outlives
# the program. The address names a bus that does not exist: no bus, none started.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE SESSION_MANAGER
export DBUS_SESSION_BUS_ADDRESS="unix:path=$TMP/no-session-bus"
# Whatever the user's locale (a login shell may have none, "POSIX"): window
# titles such as "rivers — Pellucor" are matched as UTF-8.
export LC_ALL=C.UTF-8
cleanup_pids=()

cleanup() {
    for pid in "${cleanup_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The quiz the window tests use: twelve questions, the second one quoted
# around a comma.
write_test_quiz() {
    printf 'First question?\n"Second, with a comma?"\nThird question?\n' >"$1/questions.txt"
    printf 'One (Ref 1)\nTwo (Ref 2)\nThree (Ref 3)\n' >"$1/answers.txt"
    for n in $(seq 4 12); do
        printf 'Question %d?\n' "$n" >>"$1/questions.txt"
        printf 'Answer %d (Ref %d)\n' "$n" "$n" >>"$1/answers.txt"
    done
}

# Centre points of the main window's controls, in its own pixels, the same
# on every platform.
TEXT1=(190 70); TEXT2=(190 184); TEXT3=(190 249); TEXT4=(200 336)
NEXT=(328 296); RESET=(200 296); ANSWER=(328 336)

# The colour of one pixel of a window, as #RRGGBB.
colour_at() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# The main window's colours as it was drawn for Pellucor, each read where no
# text is drawn, at a point in the window's own pixels at 96 dpi: the
# background, then each box and each button, all of them enabled.
declare -A COLOUR=([background]='#00FF00' [Text1]='#FFFFC0' [Text2]='#FFE0C0' [Text3]='#FF8080'
    [Text4]='#800080' [NEXT]='#80FFFF' [RESET]='#FF80FF' [ANSWER]='#FFFF00')
declare -A COLOUR_POINT=([background]="3 3" [Text1]="300 125" [Text2]="300 215"
    [Text3]="375 260" [Text4]="245 348" [NEXT]="282 290" [RESET]="154 290" [ANSWER]="282 330")

expect_colours() {
    local window=$1 what x y
    for what in "${!COLOUR[@]}"; do
        read -r x y <<<"${COLOUR_POINT[$what]}"
        expect_eq "$(colour_at "$window" "$x" "$y")" "${COLOUR[$what]}" "colour of $what"
    done
}

# Starts Xvfb on a free display and exports DISPLAY; fails at once when
# Xvfb cannot start.
start_xvfb() {
    xvfb_start "$TMP" || fail "no virtual display for the test"
    cleanup_pids+=("$xvfb_pid")
}

# The visible top-level window with the given title, waiting up to 10 s, or
# FIND_WINDOW_SECONDS.
find_window() {
    local title=$1 id
    for _ in $(seq $((${FIND_WINDOW_SECONDS:-10} * 10))); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) || true
        if [[ -n $id ]]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window titled '$title' appeared"
}

# Waits up to 10 s for the window to take the keyboard focus, as a person
# waits for a dialog before typing into it: a busy machine shows a window
# some time before it takes the keys.
wait_for_focus() {
    for _ in $(seq 100); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return
        sleep 0.1
    done
    fail "window $1 did not take the keyboard focus"
}

window_count() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Clicks at a point given in the window's own coordinates.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
}

# The text of a box, read as a user would: select all of it and copy it.
box_text() {
    local window=$1 x=$2 y=$3
    click_at "$window" "$x" "$y"
    xdotool key ctrl+a ctrl+c
    sleep 0.1
    xclip -o -selection clipboard 2>/dev/null || true
}

expect_eq() {
    [[ $1 == "$2" ]] || fail "$3: expected '$2', got '$1'"
}

# Reads a box until it shows the text expected, for up to 5 s: a busy
# machine may take a moment to repaint or to answer the clipboard.
expect_box() {
    local window=$1 x=$2 y=$3 expected=$4 what=$5 text=""
    for _ in $(seq 10); do
        text=$(box_text "$window" "$x" "$y")
        [[ $text == "$expected" ]] && return
        sleep 0.3
    done
    fail "$what: expected '$expected', got '$text'"
}
