#!/usr/bin/env bash
# Every C++ file of the project is as clang-format lays it out.
# Usage: format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "format ${#files[@]} files: 1 passed, 0 failed"
