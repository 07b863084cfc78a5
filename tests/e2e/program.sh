#!/usr/bin/env bash
# Starts the real program on a virtual display: with a quiz it opens its
# window and the buttons work; without one it shows only the error report
# and ends with a failure status. Without a display, it writes a web page
# through /dev/stdout into a pipe and onto the end of a log.
# Usage: program.sh PATH/TO/pellucor
source "$(dirname "$0")/../support/desktop.sh"
source "$(dirname "$0")/commands.sh"
program=$1

install_program() {
    mkdir -p "$1"
    cp "$program" "$1/pellucor"
    write_test_quiz "$1"
}

check_window_and_commands() {
    # Started through a link from elsewhere, it still reads the quiz beside itself.
    install_program "$TMP/app"
    mkdir "$TMP/bin" "$TMP/elsewhere"
    ln -s "$TMP/app/pellucor" "$TMP/bin/pellucor"
    (cd "$TMP/elsewhere" && exec "$TMP/bin/pellucor") &
    local pid=$!
    cleanup_pids+=("$pid")

    use_the_window "$(find_window Pellucor)" "$TMP/app"

    # Ctrl+O, a quiz folder's path typed in the dialog, Return.
    mkdir "$TMP/lakes"
    printf 'Deepest?\n' >"$TMP/lakes/questions.txt"
    printf 'Baikal (Asia)\n' >"$TMP/lakes/answers.txt"
    xdotool key ctrl+o
    wait_for_focus "$(find_window "Open Quiz")"
    xdotool type --delay 10 "$TMP/lakes"
    xdotool key Return
    expect_box "$(find_window "lakes — Pellucor")" "${TEXT4[@]}" " 0 / 1" "counter of the opened quiz"

    kill -0 "$pid" 2>/dev/null || fail "the program ended while it was used"
    kill "$pid"
}

check_missing_quiz_reports_and_fails() {
    install_program "$TMP/broken"
    rm "$TMP/broken/questions.txt"
    "$TMP/broken/pellucor" &
    local pid=$!

    local report
    report=$(find_window Pellucor)
    [[ $(window_size "$report") != "394x361" ]] || fail "the main window opened without a quiz"
    expect_eq "$(window_count Pellucor)" "1" "windows shown"
    xdotool key Return

    local status=0
    wait "$pid" || status=$?
    [[ $status -ne 0 ]] || fail "the program reported success without its quiz"
}

check_help_without_a_display() {
    local help
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) ||
        fail "--help failed without a display"
    [[ $help == *"[FOLDER | FILE]"* ]] || fail "--help printed: $help"
}

# Qt's own options still reach Qt.
check_qt_options_pass_through() {
    install_program "$TMP/qt"
    "$TMP/qt/pellucor" -platform xcb -style fusion &
    local pid=$!
    cleanup_pids+=("$pid")
    expect_box "$(find_window Pellucor)" "${TEXT4[@]}" " 0 / 12" "counter with Qt's options"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    local status=0
    timeout 2 "$TMP/qt/pellucor" -platform offscreen || status=$?
    expect_eq "$status" "124" "exit status of a run on the offscreen platform (124: still running)"
}

check_quiz_named_on_the_command_line() {
    install_program "$TMP/named"
    write_notepad_quiz "$TMP/rivers"
    (cd "$TMP" && exec named/pellucor --shuffle rivers/answers.txt) &
    local pid=$!
    cleanup_pids+=("$pid")
    use_the_notepad_quiz "$(find_window "rivers — Pellucor")"
    kill "$pid"
}

# `--web-page /dev/stdout` writes through the descriptor, as a tool writes
# its standard output: into a pipe, and at the end of a log it appends to.
check_web_page_through_descriptors() {
    install_program "$TMP/teacher"
    printf '%s' '<script id="pellucor-quiz" type="application/octet-stream"></script>' \
        >"$TMP/teacher/pellucor.html"
    local page
    page=$(cd "$TMP" && env -u DISPLAY teacher/pellucor --web-page /dev/stdout teacher | cat) ||
        fail "--web-page /dev/stdout into a pipe failed"
    [[ $page == *'<script id="pellucor-quiz"'*questions.txt=* ]] || fail "the pipe got: $page"
    printf 'log\n' >"$TMP/log.txt"
    (cd "$TMP" && env -u DISPLAY teacher/pellucor --web-page /dev/stdout teacher >>log.txt) ||
        fail "--web-page /dev/stdout appended to a log failed"
    expect_eq "$(cat "$TMP/log.txt")" "log"$'\n'"$page" "the log with the page after it"
    [[ -z $(find "$TMP" -name '.pellucor-*') ]] || fail "a temporary file was left"
}

check_help_without_a_display
check_web_page_through_descriptors
start_xvfb
check_window_and_commands
check_qt_options_pass_through
check_quiz_named_on_the_command_line
check_missing_quiz_reports_and_fails
echo "e2e: 6 passed, 0 failed"
