#!/usr/bin/env bash
# Installs what is missing, builds Pellucor and starts it on its sample quiz.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/tools/install-deps.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DBUILD_TESTING=OFF -DPELLUCOR_BENCH=OFF >/dev/null
cmake --build "$root/build" --target pellucor
exec "$root/build/window/pellucor"
