#!/bin/sh
# Starts a test program under Wine: the command line is Wine's, then the program's.
# Now and then, with many programs started side by side, Wine gives up before the program runs:
# it fails with not a word of output, which a test program never does (GoogleTest prints its
# banner or its list first). Such a start is tried again, and said; a program that printed
# anything is never run twice.
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
trap 'exit 143' TERM INT
for attempt in 1 2 3; do
  "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
    break
  fi
  echo "wine_start: Wine ended with status $status before the program ran (start $attempt)" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
