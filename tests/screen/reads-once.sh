#!/usr/bin/env bash
# A quiz is read once: each of its two files is opened for reading TIMES
# times by COMMAND, under strace. The screen test that starts a quiz, asks
# for its check, reloads it and asks again opens each twice (start and
# reload), since the check works on what was read for the deck and Check
# Quiz reads nothing; `pellucor --web-page` opens each once, and carries
# the very bytes it checked.
# Usage: reads-once.sh TIMES COMMAND [ARGUMENT...]
set -euo pipefail
times=$1
shift
log=$(mktemp)
# LeakSanitizer cannot work under strace; the leak check is the other tests'.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
trap 'rm -f "$log"' EXIT
strace -f -qq -e trace=open,openat -o "$log" "$@" >/dev/null
failed=0
for name in questions.txt answers.txt; do
    reads=$(grep -c "/$name\", O_RDONLY" "$log" || true)
    if [[ $reads != "$times" ]]; then
        echo "$name was opened for reading $reads times, not $times:"
        grep "/$name\"" "$log"
        failed=1
    fi
done
echo "reads: $((1 - failed)) passed, $failed failed"
exit "$failed"
