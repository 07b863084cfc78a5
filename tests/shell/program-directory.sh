#!/usr/bin/env bash
# Runs the program-directory test from a copy of the test program in a folder
# whose name is not valid UTF-8 (a Latin-1 "é"), started through a symbolic
# link in another folder and from a third one as the current directory. Only
# the copy's own folder holds a file of the test program's name.
# Usage: program-directory.sh TEST_PROGRAM
set -euo pipefail
program=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
folder=$scratch/$'caf\xe9'
mkdir "$folder" "$scratch/links" "$scratch/elsewhere"
cp "$program" "$folder/"
ln -s "$folder/$(basename "$program")" "$scratch/links/pellucor-link"

cd "$scratch/elsewhere"
output=$("$scratch/links/pellucor-link" --gtest_filter='ProgramDirectory.*') \
    || { echo "$output"; exit 1; }
echo "$output"
grep -q '^\[  PASSED  \] 1 test' <<<"$output" || { echo "the test did not run" >&2; exit 1; }
