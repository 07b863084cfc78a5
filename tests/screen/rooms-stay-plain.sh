#!/usr/bin/env bash
# The quiz core includes no window toolkit, and a system header only in
# systemfile.cpp, its one seam to the system; the screen includes neither a
# toolkit nor a system header (but Windows' own, where only it can name the
# running program): both build wherever the standard library and the POSIX
# or Windows C runtime do. No
# room includes a room that depends on it: the core none, the sounds only
# the core, the screen no window (Qt, Win32 or the web page's).
# Usage: rooms-stay-plain.sh SOURCE_DIR
set -euo pipefail
cd "$1"
toolkit='Q[A-Za-z]*|gtk|glib|X11/'
system='windows|windowsx|winuser|unistd|fcntl|sys/|canberra'
include='^\s*#\s*include\s*[<"]'
found=$(grep -nE "$include($toolkit)" quiz/*.h quiz/*.cpp || true)
found+=$(grep -nE "$include($system)" quiz/*.h quiz/*.cpp | grep -v '^quiz/systemfile\.cpp:' || true)
# programdirectory.cpp is the screen's one seam to the system: on Windows
# only the system can name the running program.
found+=$(grep -nE "$include($toolkit|$system)" screen/*.h screen/*.cpp |
    grep -vE '^screen/programdirectory\.cpp:[0-9]+:#include <windows\.h>$' || true)
found+=$(grep -nE "$include(sound|screen|window|win32|web)/" quiz/*.h quiz/*.cpp || true)
found+=$(grep -nE "$include(screen|window|win32|web)/" sound/*.h sound/*.cpp || true)
found+=$(grep -nE "$include(window|win32|web)/" screen/*.h screen/*.cpp || true)
if [[ -n $found ]]; then
    echo "A header that its room must do without:"
    echo "$found"
    echo "rooms: 0 passed, 1 failed"
    exit 1
fi
echo "rooms: 1 passed, 0 failed"
