#!/usr/bin/env bash
# A blind user takes the quiz: the screen reader Orca runs on an
# accessibility bus of its own beside the program on a virtual display. With
# the focus on NEXT, N and A are pressed, and Orca must say the first
# question, then its answer; Tab to the counter, and Orca must say it once.
# Skipped (77) where Orca or the accessibility bus is not installed.
# Usage: orca.sh PATH/TO/pellucor
set -euo pipefail
program=$1
source "$(dirname "$0")/orca-session.sh"
start_orca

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
