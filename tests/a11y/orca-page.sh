#!/usr/bin/env bash
# A blind user takes the quiz in the web page: Firefox with the screen
# reader Orca, on a desktop of their own (orca-session.sh). Once the focus
# moves in the window (Tab), Orca hands it the keys, as the window is an
# application to it: N and A must be said as the question, then its answer.
# Ctrl+O opens the Open dialog, which Orca must read as it opens: its title
# and its words. Skipped (77) where Firefox, Orca or the accessibility bus
# is not installed.
# Usage: orca-page.sh PAGE
set -euo pipefail
page=$(realpath "$1")
command -v firefox-esr >/dev/null || { echo "SKIP: firefox-esr is not installed"; exit 77; }
source "$(dirname "$0")/orca-session.sh"
start_orca

# A profile of its own, with accessibility on and no first-run pages.
mkdir "$TMP/profile"
cat >"$TMP/profile/user.js" <<'PREFS'
user_pref("accessibility.force_disabled", 0);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
PREFS
GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --profile "$TMP/profile" "file://$page" \
    >"$TMP/firefox.log" 2>&1 &
cleanup_pids+=($!)
FIND_WINDOW_SECONDS=60 find_window "Pellucor — Mozilla Firefox" >/dev/null
expect_spoken "Finished loading Pellucor" "that the page was loaded" 60
xdotool windowfocus --sync "$(find_window "Pellucor — Mozilla Firefox")"
sleep 1.5 # Orca reads the page as it comes; a key is pressed when it is quiet

xdotool key Tab
expect_spoken "'Focus mode'" "that the keys go to the page"
xdotool key n
expect_spoken "'Question 1 of [0-9]*: " "the first question"
xdotool key a
expect_spoken "'Answer: " "the answer"
xdotool key ctrl+o
expect_spoken "'Open Quiz. A quiz is a folder" "the Open dialog's title and words"
spoken
echo "a11y: Orca said the question, its answer and the Open dialog in the page"
