#!/usr/bin/env bash
# The quiz core includes no window toolkit, and the screen neither a toolkit
# nor a system header: both build wherever the standard library does.
# Usage: rooms-stay-plain.sh SOURCE_DIR
set -euo pipefail
cd "$1"
toolkit='Q[A-Za-z]*|gtk|glib|X11/'
system='windows|windowsx|winuser|unistd|sys/|canberra'
include='^\s*#\s*include\s*[<"]'
found=$(grep -nE "$include($toolkit)" quiz/*.h quiz/*.cpp || true)
found+=$(grep -nE "$include($toolkit|$system)" screen/*.h screen/*.cpp || true)
if [[ -n $found ]]; then
    echo "A header that quiz/ or screen/ must do without:"
    echo "$found"
    echo "rooms: 0 passed, 1 failed"
    exit 1
fi
echo "rooms: 1 passed, 0 failed"
