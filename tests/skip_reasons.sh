#!/bin/sh
# skip_reasons.sh BUILD...
# Prints why tests were skipped in the last CTest run of each build folder:
# GoogleTest's "Skipped" notes and the "SKIPPED:" lines of the scripts.
for build in "$@"; do
  log=$build/Testing/Temporary/LastTest.log
  [ -f "$log" ] || continue
  reasons=$( (grep -h -A1 -e ': Skipped$' "$log" | grep -v -e ': Skipped$' -e '^--$'
              grep -h '^SKIPPED: ' "$log") | sort | uniq -c)
  if [ -n "$reasons" ]; then
    echo "Tests skipped in $build, and why:"
    echo "$reasons"
  fi
done
exit 0
