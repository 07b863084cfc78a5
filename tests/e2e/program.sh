#!/usr/bin/env bash
# Starts the real program on a virtual display: with a quiz it opens its
# window and the buttons work; without one it shows only the error report
# and ends with a failure status.
# Usage: program.sh PATH/TO/pellucor
source "$(dirname "$0")/../support/desktop.sh"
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

    local window
    window=$(find_window Pellucor)
    expect_eq "$(window_size "$window")" "394x361" "client area"
    expect_box "$window" "${TEXT4[@]}" " 0 / 12" "counter at start"

    click_at "$window" "${NEXT[@]}"
    expect_box "$window" "${TEXT1[@]}" "First question?" "question after NEXT"
    expect_colours "$window"
    expect_box "$window" "${TEXT4[@]}" " 1 / 12" "counter after NEXT"

    click_at "$window" "${NEXT[@]}"
    click_at "$window" "${ANSWER[@]}"
    expect_box "$window" "${TEXT2[@]}" "Two" "answer words"
    expect_box "$window" "${TEXT3[@]}" "(Ref 2)" "reference"

    click_at "$window" "${RESET[@]}"
    expect_box "$window" "${TEXT1[@]}" "First question?" "question after RESET"
    expect_box "$window" "${TEXT4[@]}" " 1 / 12" "counter after RESET"

    # A burst of keys as fast as a person can type: every press steps.
    xdotool key --delay 30 n n n n n n n n n n
    expect_box "$window" "${TEXT4[@]}" " 11 / 12" "counter after ten N presses"
    expect_box "$window" "${TEXT1[@]}" "Question 11?" "question after ten N presses"
    xdotool key a
    expect_box "$window" "${TEXT2[@]}" "Answer 11" "answer after A"

    # The author edits the question on show; F5 shows it in its place.
    sed -i 's/^Question 11?$/Question eleven?/' "$TMP/app/questions.txt"
    xdotool key F5
    expect_box "$window" "${TEXT1[@]}" "Question eleven?" "question after F5"
    expect_box "$window" "${TEXT4[@]}" " 11 / 12" "counter after F5"

    # Ctrl+O, a quiz folder's path typed in the dialog, Return.
    mkdir "$TMP/lakes"
    printf 'Deepest?\n' >"$TMP/lakes/questions.txt"
    printf 'Baikal (Asia)\n' >"$TMP/lakes/answers.txt"
    xdotool key ctrl+o
    wait_for_focus "$(find_window "Open Quiz")"
    xdotool type --delay 10 "$TMP/lakes"
    xdotool key Return
    window=$(find_window "lakes — Pellucor")
    expect_box "$window" "${TEXT4[@]}" " 0 / 1" "counter of the opened quiz"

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
    mkdir "$TMP/rivers"
    # Saved as "Unicode" by an older Notepad: UTF-16 LE with a byte-order mark, CR LF.
    printf '\xff\xfe' >"$TMP/rivers/questions.txt"
    printf 'Longest river?\r\nWidest rivière?\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$TMP/rivers/questions.txt"
    printf 'Nile (Africa)\nAmazon (South America)\n' >"$TMP/rivers/answers.txt"
    (cd "$TMP" && exec named/pellucor --shuffle rivers/answers.txt) &
    local pid=$!
    cleanup_pids+=("$pid")

    local window
    window=$(find_window "rivers — Pellucor")
    expect_box "$window" "${TEXT4[@]}" " 0 / 2" "counter of the named quiz"
    click_at "$window" "${NEXT[@]}"
    expect_box "$window" "${TEXT4[@]}" " 1 / 2" "counter after NEXT"
    click_at "$window" "${NEXT[@]}"
    local shown
    shown=$(box_text "$window" "${TEXT1[@]}")
    [[ $shown == "Longest river?" || $shown == "Widest rivière?" ]] \
        || fail "the UTF-16 quiz shows '$shown'"
    kill "$pid"
}

check_help_without_a_display
start_xvfb
check_window_and_commands
check_qt_options_pass_through
check_quiz_named_on_the_command_line
check_missing_quiz_reports_and_fails
echo "e2e: 5 passed, 0 failed"
