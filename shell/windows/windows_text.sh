#!/bin/sh
# windows_text.sh text SOURCE OUTPUT
# Writes the text file SOURCE with CR LF line ends, for Notepad and the
# consoles of DOS and Windows.
set -eu
source=$2
output=$3
sed 's/$/\r/' "$source" > "$output.tmp"
mv "$output.tmp" "$output"
