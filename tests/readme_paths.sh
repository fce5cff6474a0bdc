#!/bin/sh
# readme_paths.sh FOLDER README
# Every relative path that README names (a word with a slash, standing
# after a blank, a quote mark, a parenthesis or at the start of a line,
# such as bin/, share/man/man1/ or a link's docs/format.md) must exist in
# FOLDER or in the folder that holds FOLDER: a README shipped in a package
# points only to what the package holds.  Prints each path that is missing
# and exits 1 when there is one.
set -u
folder=$1
readme=$2
missing=0
for path in $(grep -oE "(^|[[:blank:]\`'(])[A-Za-z0-9_.-]+/[A-Za-z0-9_./-]*" "$readme" |
              sed "s/^[[:blank:]\`'(]//; s/[.,]*\$//" | sort -u); do
  if [ ! -e "$folder/$path" ] && [ ! -e "$(dirname "$folder")/$path" ]; then
    echo "$readme names $path, which $folder does not hold"
    missing=1
  fi
done
exit $missing
