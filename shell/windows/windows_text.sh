#!/bin/sh
# windows_text.sh text|manual SOURCE OUTPUT
# Writes SOURCE as plain text with CR LF line ends: a text file as it is, a
# manual page formatted as ASCII without bold or underlining.
set -eu
kind=$1
source=$2
output=$3
if [ "$kind" = manual ]; then
  GROFF_NO_SGR=1 groff -t -man -Tascii -P-bcou "$source" | sed 's/$/\r/' > "$output.tmp"
else
  sed 's/$/\r/' "$source" > "$output.tmp"
fi
mv "$output.tmp" "$output"
