#!/usr/bin/env bash
# Installs what the web page needs (Debian's emscripten, cmake and ninja),
# builds the page, and prints where it is: one file, pellucor.html, that
# opens in any browser, from anywhere, with nothing else installed.
#
# Usage: tools/web.sh [BUILD_DIR]     (default: <repository>/build-web)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")

"$root/tools/install-deps.sh" web

# emcc runs on node, which must find the JavaScript modules of Debian's
# package even when it is not Debian's own node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emscripten=$(dirname "$(readlink -f "$(command -v emcc)")")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_TOOLCHAIN_FILE="$emscripten/cmake/Modules/Platform/Emscripten.cmake" >/dev/null
cmake --build "$build" --target pellucor_page >&2
echo "$build/web/pellucor.html"
