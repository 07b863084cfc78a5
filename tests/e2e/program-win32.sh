#!/usr/bin/env bash
# The Windows program, pellucor.exe, under Wine on a virtual display, driven
# as program.sh drives the Linux one: the same texts after the same clicks
# and keys, read back through the clipboard, and the same report and exit
# status without a quiz.
# Usage: program-win32.sh PATH/TO/pellucor.exe   (WINEPREFIX: a prefix of the test's own)
source "$(dirname "$0")/../support/desktop.sh"
source "$(dirname "$0")/commands.sh"
program=$1
: "${WINEPREFIX:?set WINEPREFIX to a prefix for this test alone}"
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
# A program's first start in a new prefix takes Wine some 15 s.
FIND_WINDOW_SECONDS=60

install_program() {
    mkdir -p "$1"
    cp "$program" "$1/pellucor.exe"
    write_test_quiz "$1"
}

# Printed to the console the program was started from. (The display stays:
# Wine's desktop of a prefix keeps the display of its first program.)
# An option it does not know is named as such, with the status of a wrong
# command line.
check_help_on_the_console() {
    local help status=0
    help=$(wine "$program" /?) || fail "/? failed"
    [[ $help == *"[FOLDER | FILE]"* ]] || fail "/? printed: $help"
    help=$(wine "$program" /x 2>&1) || status=$?
    expect_eq "$status" "2" "exit status after /x"
    [[ $help == *"unknown option /x"* ]] || fail "/x printed: $help"
}

check_window_and_commands() {
    install_program "$TMP/app"
    mkdir "$TMP/elsewhere"
    (cd "$TMP/elsewhere" && exec wine "$TMP/app/pellucor.exe") &
    local pid=$!
    cleanup_pids+=("$pid")

    use_the_window "$(find_window Pellucor)" "$TMP/app"

    kill -0 "$pid" 2>/dev/null || fail "the program ended while it was used"
    kill "$pid"
}

# Named as a Linux user types it: a path that begins with "/".
check_quiz_named_on_the_command_line() {
    install_program "$TMP/named"
    write_notepad_quiz "$TMP/rivers"
    (cd "$TMP" && exec wine named/pellucor.exe --shuffle "$TMP/rivers") &
    local pid=$!
    cleanup_pids+=("$pid")
    use_the_notepad_quiz "$(find_window "rivers — Pellucor")"
    kill "$pid"
}

check_missing_quiz_reports_and_fails() {
    install_program "$TMP/broken"
    rm "$TMP/broken/questions.txt"
    wine "$TMP/broken/pellucor.exe" &
    local pid=$!

    local report
    report=$(find_window Pellucor)
    [[ $(window_size "$report") != "394x361" ]] || fail "the main window opened without a quiz"
    expect_eq "$(window_count Pellucor)" "1" "windows shown"
    # No window manager gives the report the keyboard: it is given by hand.
    xdotool windowfocus "$report"
    sleep 0.2
    xdotool key Return

    local status=0
    wait "$pid" || status=$?
    [[ $status -eq 1 ]] || fail "the program ended with $status without its quiz"
}

# On a screen of 144 dpi the window keeps its layout at one and a half times
# the size, and its colours. The setting is the whole prefix's, so it is set
# back after.
check_window_scales_with_the_dpi() {
    set_dpi 144
    install_program "$TMP/dpi"
    wine "$TMP/dpi/pellucor.exe" &
    local pid=$!
    cleanup_pids+=("$pid")
    local window
    window=$(find_window Pellucor)
    expect_eq "$(window_size "$window")" "591x542" "client area at 144 dpi"
    expect_eq "$(colour_at "$window" 450 188)" "${COLOUR[Text1]}" "colour of Text1 at 144 dpi"
    kill "$pid"
    wineserver -w
    set_dpi 96
}

# The teacher's page, by the command the README prints, run twice: the
# second run replaces the page there whole.
check_web_page_made_twice() {
    local page
    page=$(dirname "$program")/pellucor.html
    [[ -f $page ]] || { echo "skipped the web page: no $page"; return; }
    install_program "$TMP/teacher"
    cp "$page" "$TMP/teacher/"
    write_notepad_quiz "$TMP/lakes"
    (cd "$TMP" && wine teacher/pellucor.exe --web-page lakes.html "$TMP/lakes") || fail "--web-page failed"
    local size
    size=$(wc -c <"$TMP/lakes.html")
    echo "an old page" >"$TMP/lakes.html"
    (cd "$TMP" && wine teacher/pellucor.exe --web-page lakes.html "$TMP/lakes") || fail "--web-page failed again"
    expect_eq "$(wc -c <"$TMP/lakes.html")" "$size" "size of the page written again"
}

set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -w
}

# Wine's desktop of a prefix keeps the display its first program had.
start_xvfb
[[ -f $WINEPREFIX/system.reg ]] || wineboot -i >/dev/null 2>&1
set_dpi 96 # whatever a run that failed half-way left
check_help_on_the_console
check_window_and_commands
check_quiz_named_on_the_command_line
check_missing_quiz_reports_and_fails
check_window_scales_with_the_dpi
check_web_page_made_twice
echo "e2e (Windows, under Wine): 6 passed, 0 failed"
