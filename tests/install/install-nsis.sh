#!/bin/bash
# Builds the Windows packages from a configured and built tree, checks the
# zip's contents, then installs the NSIS installer silently under Wine into a
# scratch folder, as a user without administrator rights would: the program
# and its uninstaller land there with a Start-menu entry of the user's own,
# the installed program starts and shows its quiz, and the uninstaller takes
# it all away again.
#
# usage: install-nsis.sh BUILD_DIR CPACK   (WINEPREFIX: a prefix for this test alone)

source "$(dirname "$0")/../support/desktop.sh"
build=$(realpath -e "$1")
cpack=${2:-cpack}
: "${WINEPREFIX:?set WINEPREFIX to a prefix for this test alone}"
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
# A program's first start in a new prefix takes Wine some 15 s.
FIND_WINDOW_SECONDS=60

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=pellucor-$version-win64
(cd "$build" && "$cpack" -G ZIP >/dev/null && "$cpack" -G NSIS >/dev/null) || fail "cpack failed"

listing=$(unzip -Z1 "$build/$name.zip" | sort | tr '\n' ' ')
expected="$name/ $name/CHIMES.WAV $name/DRUMROLL.WAV $name/LASER.WAV $name/LICENSE.txt $name/README.md $name/answers.txt $name/pellucor-check.exe $name/pellucor.exe $name/questions.txt "
# The web page, where the build made one (with Emscripten).
if [[ -f $build/web/web/pellucor.html ]]; then
    expected=${expected/" $name/pellucor.exe "/" $name/pellucor.exe $name/pellucor.html "}
fi
expected_dirless=${expected#"$name/ "}
[[ $listing == "$expected" || $listing == "$expected_dirless" ]] || fail "the zip holds: $listing"

# Wine's desktop of a prefix keeps the display its first program had.
start_xvfb
[[ -f $WINEPREFIX/system.reg ]] || wineboot -i >/dev/null 2>&1

# /D= comes last and unquoted; Wine would quote a folder with a blank in it.
folder='C:\PellucorTest\Pellucor'
unix_folder="$WINEPREFIX/drive_c/PellucorTest/Pellucor"
wine "$build/$name.exe" /S "/D=$folder" || fail "the installer failed"
for file in pellucor.exe pellucor-check.exe questions.txt answers.txt LASER.WAV Uninstall.exe; do
    [[ -f $unix_folder/$file ]] || fail "$file was not installed"
done
shortcut=$(find "$WINEPREFIX/drive_c/users" -name Pellucor.lnk -path '*Start Menu*' | head -n 1)
[[ -n $shortcut ]] || fail "no Start-menu entry in the user's own Start menu"

mkdir "$TMP/elsewhere"
(cd "$TMP/elsewhere" && exec wine "$unix_folder/pellucor.exe") &
pid=$!
cleanup_pids+=("$pid")
window=$(find_window Pellucor)
expect_box "$window" 200 336 " 0 / 120" "counter of the installed program's quiz"
kill "$pid"
wait "$pid" 2>/dev/null || true

# The uninstaller runs from a copy of itself and returns at once.
wine "$unix_folder/Uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 60); do
    [[ -e $unix_folder/pellucor.exe || -e $shortcut ]] || break
    sleep 0.5
done
[[ ! -e $unix_folder/pellucor.exe ]] || fail "the uninstaller left pellucor.exe"
[[ ! -e $shortcut ]] || fail "the uninstaller left the Start-menu entry"
echo "install (Windows, under Wine): zip, installer, installed program and uninstaller passed"
