# The steps of a person using the main window, the same for every build:
# the start texts, the commands by click and by key, the colours, F5, and a
# quiz in UTF-16 named on the command line.
# Source it after desktop.sh.

# A quiz of two questions saved as "Unicode" by an older Notepad: UTF-16 LE
# with a byte-order mark, CR LF.
write_notepad_quiz() {
    mkdir "$1"
    printf '\xff\xfe' >"$1/questions.txt"
    printf 'Longest river?\r\nWidest rivière?\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$1/questions.txt"
    printf 'Nile (Africa)\nAmazon (South America)\n' >"$1/answers.txt"
}

# Usage: use_the_notepad_quiz WINDOW, shuffled: both questions come, in
# either order.
use_the_notepad_quiz() {
    local window=$1 shown
    expect_box "$window" "${TEXT4[@]}" " 0 / 2" "counter of the named quiz"
    click_at "$window" "${NEXT[@]}"
    expect_box "$window" "${TEXT4[@]}" " 1 / 2" "counter after NEXT"
    click_at "$window" "${NEXT[@]}"
    expect_box "$window" "${TEXT4[@]}" " 2 / 2" "counter after two NEXT"
    shown=$(box_text "$window" "${TEXT1[@]}")
    [[ $shown == "Longest river?" || $shown == "Widest rivière?" ]] ||
        fail "the UTF-16 quiz shows '$shown'"
}

# Usage: use_the_window WINDOW QUIZ_FOLDER, on the quiz of write_test_quiz.
use_the_window() {
    local window=$1 quiz=$2
    expect_eq "$(window_size "$window")" "394x361" "client area"
    expect_box "$window" "${TEXT1[@]}" "Pellucor" "question box at start"
    expect_box "$window" "${TEXT2[@]}" "Press Next to Begin" "answer box at start"
    expect_box "$window" "${TEXT3[@]}" "Press Answer to Show Answers" "reference box at start"
    expect_box "$window" "${TEXT4[@]}" " 0 / 12" "counter at start"

    # RESET and ANSWER are disabled until the first NEXT.
    click_at "$window" "${ANSWER[@]}"
    expect_box "$window" "${TEXT2[@]}" "Press Next to Begin" "answer box after a disabled ANSWER"

    click_at "$window" "${NEXT[@]}"
    expect_box "$window" "${TEXT1[@]}" "First question?" "question after NEXT"
    expect_colours "$window"
    expect_box "$window" "${TEXT4[@]}" " 1 / 12" "counter after NEXT"

    click_at "$window" "${NEXT[@]}"
    click_at "$window" "${NEXT[@]}"
    expect_box "$window" "${TEXT4[@]}" " 3 / 12" "counter after three NEXT"
    click_at "$window" "${ANSWER[@]}"
    expect_box "$window" "${TEXT2[@]}" "Three" "answer words"
    expect_box "$window" "${TEXT3[@]}" "(Ref 3)" "reference"

    click_at "$window" "${RESET[@]}"
    expect_box "$window" "${TEXT1[@]}" "First question?" "question after RESET"
    expect_box "$window" "${TEXT4[@]}" " 1 / 12" "counter after RESET"

    # A burst of keys as fast as a person can type: every press steps.
    xdotool key --delay 30 n n n n n n n n n n
    expect_box "$window" "${TEXT4[@]}" " 11 / 12" "counter after ten N presses"
    expect_box "$window" "${TEXT1[@]}" "Question 11?" "question after ten N presses"
    xdotool key a
    expect_box "$window" "${TEXT2[@]}" "Answer 11" "answer after A"
    # Reading the answer left the focus in its box, where Right moves the
    # caret; two Tabs on, on NEXT, Right steps on.
    xdotool key Right Tab Tab Right
    expect_box "$window" "${TEXT4[@]}" " 12 / 12" "counter after Right in a box, then on NEXT"

    # The author edits the question on show; F5 shows it in its place.
    sed -i 's/^Question 12?$/Question twelve?/' "$quiz/questions.txt"
    xdotool key F5
    expect_box "$window" "${TEXT1[@]}" "Question twelve?" "question after F5"
    expect_box "$window" "${TEXT4[@]}" " 12 / 12" "counter after F5"

    # Reading the counter left the focus in its box, where the menu keys
    # open the window's menu too, on its first entry: Down, Down and Enter
    # choose Shuffle, which starts the quiz again, and then switch it off.
    xdotool key shift+F10 Down Down Return
    expect_box "$window" "${TEXT4[@]}" " 0 / 12" "counter after Shuffle on, by Shift+F10"
    xdotool key n
    expect_box "$window" "${TEXT4[@]}" " 1 / 12" "counter after N, shuffled"
    xdotool key Menu Down Down Return
    expect_box "$window" "${TEXT4[@]}" " 0 / 12" "counter after Shuffle off, by the Menu key"
}
