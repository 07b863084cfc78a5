#!/usr/bin/env bash
# Each room includes only what it may. The quiz core includes no window
# toolkit, and a system header only in systemfile.cpp, its one seam to the
# system; the checker and the screen include neither a toolkit nor a system
# header, so all three build wherever the standard library does; the
# system's text includes a system header only in its Windows seam, wide.cpp.
# Every arrow points one way: the windows (Qt, Win32, the web page) onto the
# shell and the screen, the shell onto the screen and the system's text, the
# screen onto the checker, the core and the sounds, the checker and the
# system's text onto the core; no room includes a room that depends on it.
# Usage: rooms-stay-plain.sh SOURCE_DIR
set -euo pipefail
cd "$1"
toolkit='Q[A-Za-z]*|gtk|glib|X11/'
system='windows|windowsx|winuser|unistd|fcntl|sys/|canberra|emscripten'
include='^\s*#\s*include\s*[<"]'
found=$(grep -nE "$include($toolkit)" quiz/*.h quiz/*.cpp || true)
found+=$(grep -nE "$include($system)" quiz/*.h quiz/*.cpp | grep -v '^quiz/systemfile\.cpp:' || true)
found+=$(grep -nE "$include($toolkit|$system)" check/*.h check/*.cpp screen/*.h screen/*.cpp || true)
found+=$(grep -nE "$include($toolkit)" shell/*.h shell/*.cpp || true)
found+=$(grep -nE "$include($toolkit|$system)" systext/*.h || true)
found+=$(grep -nE "$include($toolkit)" systext/*.cpp || true)
found+=$(grep -nE "$include(check|sound|screen|shell|window|win32|web)/" systext/*.h systext/*.cpp || true)
found+=$(grep -nE "$include(check|sound|screen|shell|systext|window|win32|web)/" quiz/*.h quiz/*.cpp || true)
found+=$(grep -nE "$include(sound|screen|shell|systext|window|win32|web)/" check/*.h check/*.cpp || true)
found+=$(grep -nE "$include(check|screen|shell|window|win32|web)/" sound/*.h sound/*.cpp || true)
found+=$(grep -nE "$include(shell|systext|window|win32|web)/" screen/*.h screen/*.cpp || true)
found+=$(grep -nE "$include(window|win32|web)/" shell/*.h shell/*.cpp || true)
if [[ -n $found ]]; then
    echo "A header that its room must do without:"
    echo "$found"
    echo "rooms: 0 passed, 1 failed"
    exit 1
fi
echo "rooms: 1 passed, 0 failed"
