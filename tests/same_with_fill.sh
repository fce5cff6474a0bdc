#!/bin/sh
# same_with_fill.sh ORIGINAL RETURNED
# Succeeds when RETURNED holds the bytes of ORIGINAL followed by just the zero
# bytes that round its length up to a multiple of three.
original=$1
returned=$2
size=$(wc -c < "$original")
fill=$(( (3 - size % 3) % 3 ))
if [ "$(wc -c < "$returned")" -eq $((size + fill)) ] &&
   cmp -s -n "$size" "$original" "$returned" &&
   [ "$(tail -c "$fill" "$returned" | tr -d '\000' | wc -c)" -eq 0 ]; then
  echo "The bytes came back: $size bytes of data and $fill zero bytes of fill."
  exit 0
fi
echo "$returned is not $original followed by $fill zero bytes." >&2
exit 1
