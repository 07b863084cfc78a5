#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine lacks to build and
# run Pellucor ("run", the default), or also to run every test ("test"),
# including the Windows build under Wine and the web page in Chromium,
# Firefox ESR and WebKit; or only what the web page needs to be built ("web").
# For "test" it also installs, with npm from package-lock.json, the
# puppeteer-core that drives Firefox (tests/web), and no browser of its own.
# Uses sudo when not run as root; does nothing when all is there.
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libcanberra-dev libcli11-dev
    libcanberra-pulse sound-theme-freedesktop fonts-liberation fonts-dejavu-core
)
test_packages=(
    googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xdotool xclip x11-utils imagemagick pulseaudio pulseaudio-utils
    hyperfine dpkg-dev file desktop-file-utils appstream lintian strace libx11-protocol-perl jq time
    orca at-spi2-core dbus-daemon procps
    g++-mingw-w64-x86-64-posix wine wine64 nsis unzip xauth clang-format clang-tidy
    emscripten chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver
)

web_packages=(cmake ninja-build emscripten)

root=$(cd "$(dirname "$0")/.." && pwd)

# puppeteer-core for the page's test, as tests/web/package-lock.json pins it,
# once for each version of that file; never a browser download.
npm_packages() {
    local web=$root/tests/web stamp=$root/tests/web/node_modules/.installed-lock.json
    cmp -s "$web/package-lock.json" "$stamp" 2>/dev/null && return
    echo "Installing the page test's npm packages (tests/web/package-lock.json)"
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$web" --no-audit --no-fund --loglevel=error
    cp "$web/package-lock.json" "$stamp"
}

case ${1:-run} in
test)
    wanted=("${run_packages[@]}" "${test_packages[@]}")
    # Node.js and npm: the machine's own when it has them, else Debian's.
    command -v npm >/dev/null || wanted+=(nodejs npm)
    ;;
web) wanted=("${web_packages[@]}") ;;
*) wanted=("${run_packages[@]}") ;;
esac

# Debian's packages that are not installed yet.
debian_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return

    local as_root=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || {
            echo "Missing Debian packages; install them as root (there is no sudo here):" >&2
            echo "    apt-get install ${missing[*]}" >&2
            exit 1
        }
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

debian_packages "${wanted[@]}"
[[ ${1:-run} == test ]] && npm_packages
exit 0
