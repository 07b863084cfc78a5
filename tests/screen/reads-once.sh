#!/usr/bin/env bash
# A quiz is read once: opening it reads each of its two files once, and so
# does reloading it, since the check works on what was read for the deck and
# Check Quiz reads nothing. Counted under strace in the screen test that
# starts a quiz, asks for its check, reloads it and asks again.
# Usage: reads-once.sh SCREEN_TESTS
set -euo pipefail
log=$(mktemp)
# LeakSanitizer cannot work under strace; the leak check is the other tests'.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
trap 'rm -f "$log"' EXIT
strace -f -qq -e trace=open,openat -o "$log" \
    "$1" --gtest_filter=ScreenTest.CheckerFindingsReachCaptionAndReport >/dev/null
failed=0
for name in questions.txt answers.txt; do
    reads=$(grep -c "/$name\", O_RDONLY" "$log" || true)
    if [[ $reads != 2 ]]; then
        echo "$name was opened for reading $reads times, not twice (start and reload):"
        grep "/$name\"" "$log"
        failed=1
    fi
done
echo "reads: $((1 - failed)) passed, $failed failed"
exit "$failed"
