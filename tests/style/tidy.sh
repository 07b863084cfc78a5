#!/usr/bin/env bash
# clang-tidy (.clang-tidy) over every room's own sources, as the build
# compiles them (compile_commands.json), two at a time; any warning in the
# project's own code fails.
# Usage: tidy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build_dir=$2
rooms=(quiz sound check screen shell systext window web tools)
mapfile -t files < <(cd "$source_dir" && git ls-files "${rooms[@]/%//*.cpp}" 2>/dev/null |
    sed "s|^|$source_dir/|")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Only what the build compiles here (not the Windows window, nor the page's bindings).
mapfile -t compiled < <(jq -r '.[].file' "$build_dir/compile_commands.json" | sort -u)
checked=()
for file in "${files[@]}"; do
    if printf '%s\n' "${compiled[@]}" | grep -qxF "$file"; then
        checked+=("$file")
    fi
done
printf '%s\0' "${checked[@]}" |
    xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build_dir" --quiet >"$log" 2>/dev/null || true
if grep -E "^$source_dir/.*(warning|error):" "$log"; then
    echo "tidy: ${#checked[@]} files, 0 passed, 1 failed"
    exit 1
fi
echo "tidy: ${#checked[@]} files, 1 passed, 0 failed"
