#!/bin/bash
# Builds the Debian package from a configured and built tree, unpacks it into
# a scratch directory (nothing is installed on the system) and checks it the
# way a user meets it: the file layout, the desktop integration files, the
# package's dependencies, and the installed program started through its
# command link from an unrelated directory, finding its quiz and its sounds
# beside itself.
#
# usage: install-deb.sh BUILD_DIR SOURCE_DIR [CPACK]
# Exit status 77 (skip) only when cpack or dpkg-deb is missing.

source "$(dirname "$0")/../support/desktop.sh"
scratch=$TMP

build=$(realpath -e "$1")
source=$(realpath -e "$2")
cpack=${3:-cpack}

skip() { echo "SKIP: $*"; exit 77; }

command -v "$cpack" >/dev/null || skip "cpack not found"
command -v dpkg-deb >/dev/null || skip "dpkg-deb not found"
for tool in dpkg-shlibdeps dpkg-query desktop-file-validate appstreamcli Xvfb xdotool xprop \
            strace readelf file perl timeout dbus-run-session lintian; do
    command -v "$tool" >/dev/null || fail "$tool is needed"
done
perl -MX11::Protocol -e 1 2>/dev/null || fail "perl's X11::Protocol is needed (libx11-protocol-perl)"
[[ -f $build/CPackConfig.cmake ]] || fail "$build has no CPackConfig.cmake (configured without the window?)"

# --- The package ------------------------------------------------------------

echo "== cpack -G DEB"
if ! (cd "$scratch" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out") \
        >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    fail "cpack could not make the package"
fi
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected exactly one .deb, got: ${debs[*]}"
deb=${debs[0]}
echo "made $(basename "$deb")"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
prefix=$root/usr
program_dir=$prefix/lib/pellucor

# --- Layout -----------------------------------------------------------------

echo "== layout"
# Everything the package holds, and nothing else: a stray install rule
# elsewhere in the project (a static library, headers) would end up in here.
unexpected=$(find "$root" ! -type d -printf '%P\n' | grep -v -E \
    -e '^usr/bin/pellucor(-check)?$' \
    -e '^usr/lib/pellucor/(pellucor|pellucor-canberra\.so|questions\.txt|answers\.txt|LASER\.WAV|DRUMROLL\.WAV|CHIMES\.WAV|pellucor\.html)$' \
    -e '^usr/share/applications/pellucor\.desktop$' \
    -e '^usr/share/metainfo/[^/]+\.metainfo\.xml$' \
    -e '^usr/share/icons/hicolor/([0-9]+x[0-9]+/apps/pellucor\.png|scalable/apps/pellucor\.svg)$' \
    -e '^usr/share/doc/pellucor/(copyright|changelog\.gz)$' \
    -e '^usr/share/man/man1/pellucor(-check)?\.1\.gz$' \
    || true)
[[ -z $unexpected ]] || fail "the package holds unexpected files:"$'\n'"$unexpected"

[[ -f $program_dir/pellucor && -x $program_dir/pellucor ]] || fail "no executable lib/pellucor/pellucor"
"$prefix/bin/pellucor-check" "$program_dir" >/dev/null \
    || fail "pellucor-check finds fault with the installed sample quiz"
file -b "$program_dir/pellucor" | grep -q '^ELF .* executable' \
    || fail "lib/pellucor/pellucor is not an ELF executable: $(file -b "$program_dir/pellucor")"
if readelf -d "$program_dir/pellucor" | grep -E '\((RPATH|RUNPATH)\)'; then
    fail "the installed program carries a run path"
fi
# libcanberra is loaded with the first cue, through the module beside the program.
if readelf -d "$program_dir/pellucor" | grep -F 'libcanberra'; then
    fail "the installed program links libcanberra at start-up"
fi

# The data beside the program is the project's, byte for byte.
for pair in questions.txt:data/questions.txt answers.txt:data/answers.txt \
            LASER.WAV:data/sounds/LASER.WAV DRUMROLL.WAV:data/sounds/DRUMROLL.WAV \
            CHIMES.WAV:data/sounds/CHIMES.WAV; do
    installed=$program_dir/${pair%%:*}
    [[ -f $installed ]] || fail "lib/pellucor/${pair%%:*} is missing"
    cmp -s "$installed" "$source/${pair#*:}" || fail "lib/pellucor/${pair%%:*} differs from ${pair#*:}"
done

# The web page beside the program, where the build made one (with
# Emscripten): the installed command writes a teacher's page from it, with
# no display.
if [[ -f $build/web/web/pellucor.html ]]; then
    cmp -s "$program_dir/pellucor.html" "$build/web/web/pellucor.html" \
        || fail "lib/pellucor/pellucor.html is not the page the build made"
    env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/pellucor" --web-page "$scratch/sample.html" \
        || fail "the installed pellucor --web-page failed"
    grep -q 'id="pellucor-quiz"' "$scratch/sample.html" || fail "the page written holds no quiz"
fi

link=$prefix/bin/pellucor
[[ -L $link ]] || fail "bin/pellucor is not a symbolic link"
target=$(readlink "$link")
[[ $target != /* ]] || fail "bin/pellucor points to an absolute path ($target); it must be relative"
resolved=$(realpath -e "$link" 2>/dev/null) || fail "bin/pellucor -> $target does not resolve"
[[ $resolved == "$(realpath -e "$program_dir/pellucor")" ]] \
    || fail "bin/pellucor resolves to $resolved, not lib/pellucor/pellucor"

# --- Desktop file and icons -------------------------------------------------

echo "== manual pages"
for page in pellucor pellucor-check; do
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1" \
        || fail "share/man/man1/$page.1.gz is not the manual page of $page"
done

echo "== desktop file"
desktop=$prefix/share/applications/pellucor.desktop
[[ -f $desktop ]] || fail "share/applications/pellucor.desktop is missing"
desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 || true
if [[ -s $scratch/desktop.log ]]; then
    cat "$scratch/desktop.log"
    fail "desktop-file-validate found problems"
fi
desktop_value() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
exec_command=$(desktop_value Exec | cut -d ' ' -f 1)
[[ -n $exec_command && -x $prefix/bin/$exec_command ]] \
    || fail "Exec=$exec_command is not a command the package installs in bin/"
icon=$(desktop_value Icon)
[[ -n $icon ]] || fail "the desktop file names no Icon"
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] \
    || fail "no scalable hicolor icon named $icon"
sizes=0
for png in "$prefix"/share/icons/hicolor/*x*/apps/"$icon".png; do
    [[ -f $png ]] || continue
    dir=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "^PNG image data, ${dir/x/ x }," \
        || fail "icon $dir/apps/$icon.png is not a ${dir} PNG: $(file -b "$png")"
    sizes=$((sizes + 1))
done
[[ -f $prefix/share/icons/hicolor/48x48/apps/$icon.png ]] || fail "no 48x48 hicolor icon named $icon"
echo "$sizes sized icons and a scalable one"

# --- Metainfo ---------------------------------------------------------------

echo "== metainfo"
metainfos=("$prefix"/share/metainfo/*.metainfo.xml)
[[ ${#metainfos[@]} -eq 1 && -f ${metainfos[0]} ]] || fail "expected exactly one metainfo file"
metainfo=${metainfos[0]}
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate found problems"
# The whole tree: the launchable desktop file and the icon must be there too.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree found problems"
grep -q '<launchable type="desktop-id">pellucor\.desktop</launchable>' "$metainfo" \
    || fail "the metainfo does not launch pellucor.desktop"

# --- Control fields ---------------------------------------------------------

echo "== control fields"
dpkg-deb -I "$deb" control
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == pellucor ]] || fail "Package is '$(field Package)', not pellucor"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] \
    || fail "Architecture is '$(field Architecture)', not $(dpkg --print-architecture)"
newest_release=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 \
    | sed 's/.*version="\([^"]*\)"/\1/')
[[ $newest_release == "$(field Version)" ]] \
    || fail "the metainfo's newest release is '$newest_release' but the package is $(field Version)"

changelog_version=$(zcat "$prefix/share/doc/pellucor/changelog.gz" | sed -n '1s/^pellucor (\([^)]*\)).*/\1/p')
[[ $changelog_version == "$(field Version)" ]] \
    || fail "the changelog's newest entry is '$changelog_version' but the package is $(field Version)"

depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libcanberra0 libcanberra-pulse qt6-qpa-plugins; do
    grep -q -E "(^|[ ,|])$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Every dependency must be a real package: each group must be met by what is
# installed here (the program is run against exactly these below).
installed_version() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null) || return 1
    [[ $status == ii* ]] || return 1
    dpkg-query -W -f='${Version}' "$1"
}
met() { # one alternative: "name" or "name (op version)"
    local name op version have
    read -r name op version <<<"${1//[()]/ }"
    have=$(installed_version "${name%%:*}") || return 1
    [[ -z $op ]] || dpkg --compare-versions "$have" "$op" "$version"
}
IFS=',' read -r -a groups <<<"$depends"
for group in "${groups[@]}"; do
    IFS='|' read -r -a alternatives <<<"$group"
    ok=no
    for alternative in "${alternatives[@]}"; do
        alternative=$(sed 's/^ *//; s/ *$//' <<<"$alternative")
        if met "$alternative"; then ok=yes; break; fi
    done
    [[ $ok == yes ]] || fail "dependency '${group# }' is not met by any installed package"
done

# --- Debian's checks -------------------------------------------------------

echo "== lintian"
# Errors and warnings fail; info and pedantic tags are not shown.
lintian_status=0
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
# Run as root, lintian says it would rather not be: nothing about the package.
sed -i '/running with root privileges/d' "$scratch/lintian.log"
if [[ $lintian_status -ne 0 || -s $scratch/lintian.log ]]; then
    cat "$scratch/lintian.log"
    fail "lintian found fault with the package"
fi

# --- The installed program --------------------------------------------------

echo "== running bin/pellucor"
elsewhere=$scratch/elsewhere   # an empty working directory without quiz or sounds
runtime=$XDG_RUNTIME_DIR # private and 0700, made for this test
home=$scratch/home
mkdir -p "$elsewhere" "$home"

start_xvfb

# A clean desktop session: no QT_QPA_PLATFORM (so the xcb plugin of the
# system), no library or plugin paths into the build, a private runtime
# directory, a session bus of its own as every desktop has (dbus-run-session
# ends it when the program ends), and a sound server address that does not
# exist, so that nothing is played. strace records every file the program
# looks up; it follows the program's threads, never the bus or what the bus
# starts.
(cd "$elsewhere" && exec env -i \
    PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$runtime" PULSE_SERVER="unix:$runtime/no-sound-server" \
    dbus-run-session -- \
    timeout -k 10 120 strace -f -qq -o "$scratch/trace" -e trace=%file "$prefix/bin/pellucor") \
    >"$scratch/program.log" 2>&1 &
program_pid=$!
cleanup_pids+=("$program_pid")

show_program_log() {
    echo "--- program output"; cat "$scratch/program.log"
}

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Pellucor$' | head -n 1) || true
[[ -n $window ]] || { show_program_log; fail "no window titled Pellucor appeared"; }
# An error report at start-up carries the same title; it is a dialog.
window_type=$(xprop -id "$window" _NET_WM_WINDOW_TYPE)
[[ $window_type != *_NET_WM_WINDOW_TYPE_DIALOG* ]] \
    || { show_program_log; fail "the Pellucor window is not the main window ($window_type): a start-up error?"; }
# Desktops tie a window to its desktop file by the window's class.
wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == *'"pellucor"'* ]] \
    || fail "window class $wm_class does not match pellucor.desktop"

# NEXT, then the window manager's close request. The X server hands both to
# the program in this order, so when it has exited the trace holds the cue
# look-up of NEXT.
xdotool mousemove --sync --window "$window" $((272 + 56)) $((280 + 16)) click 1
if ! perl -MX11::Protocol -e '
    my $x = X11::Protocol->new;
    my $window = $ARGV[0];
    $x->SendEvent($window, 0, 0, $x->pack_event(
        name => "ClientMessage", window => $window, type => $x->atom("WM_PROTOCOLS"),
        format => 32, data => pack("L5", $x->atom("WM_DELETE_WINDOW"), 0, 0, 0, 0)));
    $x->GetInputFocus;   # a round trip: the request has reached the server
' "$window"; then
    kill -0 "$program_pid" 2>/dev/null && fail "could not ask the program to close"
fi

status=0
wait "$program_pid" || status=$?
if [[ $status -ne 0 ]]; then
    show_program_log
    [[ $status -eq 124 ]] && fail "the program did not end after the close request"
    fail "the program ended with status $status after the close request"
fi

real_program_dir=$(realpath -e "$program_dir")
opened() { # path: a successful open or look-up of the file
    grep -F "\"$1\"" "$scratch/trace" | grep -q -v -E '= -1 '
}
for name in questions.txt answers.txt; do
    opened "$real_program_dir/$name" \
        || { show_program_log; fail "the program did not open lib/pellucor/$name"; }
done
opened "$real_program_dir/LASER.WAV" \
    || { show_program_log; fail "NEXT did not find LASER.WAV in lib/pellucor (was the click on NEXT?)"; }
opened "$real_program_dir/pellucor-canberra.so" \
    || { show_program_log; fail "NEXT did not load the sound module from lib/pellucor"; }
if grep -F -e "\"$build/" -e "\"$source/" "$scratch/trace" >"$scratch/leaks"; then
    head "$scratch/leaks"
    fail "the installed program reached into the build or source tree"
fi

echo "PASS: $(basename "$deb") installs a working Pellucor"
