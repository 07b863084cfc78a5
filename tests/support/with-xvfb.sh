#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, a free one that Xvfb
# picks (xvfb.sh), and ends the display after it. Exits with the command's
# status, or with 1 at once when Xvfb cannot start.
# Usage: with-xvfb.sh COMMAND [ARG ...]
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

folder=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

xvfb_start "$folder" || exit 1
status=0
"$@" || status=$?
exit "$status"
