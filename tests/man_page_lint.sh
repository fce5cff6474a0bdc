#!/bin/sh
# man_page_lint.sh TOOL PAGE
# Formats the manual page PAGE with TOOL (groff, mandoc or man) and fails on
# any warning; with groff and man it also fails when a line of the page, as
# shown on an 80-column terminal, is wider than the terminal.  Exits 77
# (skipped) when TOOL is not installed.
set -u
tool=$1
page=$2
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "SKIPPED: $tool is not installed: the page is not checked with it."
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $tool in
  groff)
    groff -man -ww -z "$page" > "$work/messages" 2>&1
    status=$?
    groff -man -ww -Tutf8 -P-cbou "$page" > "$work/shown" 2>/dev/null ;;
  mandoc)
    mandoc -Tlint "$page" > "$work/messages" 2>&1
    status=$? ;;
  man)
    MANWIDTH=80 man --warnings=w -l "$page" > "$work/shown" 2> "$work/messages"
    status=$? ;;
  *)
    echo "unknown tool: $tool" >&2
    exit 2 ;;
esac

failed=0
if [ "$status" -ne 0 ] || [ -s "$work/messages" ]; then
  echo "$tool reports on $page (exit status $status):"
  cat "$work/messages"
  failed=1
fi
if [ -f "$work/shown" ]; then
  if [ ! -s "$work/shown" ]; then
    echo "$tool shows nothing for $page"
    failed=1
  fi
  widest=$(LC_ALL=C.UTF-8 wc -L < "$work/shown")
  if [ "$widest" -gt 80 ]; then
    echo "$tool shows lines of $widest columns:"
    LC_ALL=C.UTF-8 awk 'length($0) > 80' "$work/shown"
    failed=1
  fi
fi
[ "$failed" -eq 0 ] && echo "$tool formats $page without a warning."
exit "$failed"
