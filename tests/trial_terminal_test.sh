#!/usr/bin/env bash
# trial_terminal_test.sh GLYPHPACK GLYPHUNPACK BINGLYPH GLYPHBIN WORK
# Packed text pasted into a real terminal, as a user pastes it: each case
# starts glyphunpack without arguments in a pane of a tmux server of the
# test's own, pastes the text there (tmux turns each line end into a CR, and
# the terminal's canonical mode turns it back into a line end and keeps at
# most 4095 characters a line) and ends the input with Ctrl-D.  The file
# comes back exact, or the paste is refused with its message, exit status 1
# and nothing written.  A last case pastes glyph text on a single long line
# into glyphbin, to show what canonical mode does to plain glyph text.
set -euo pipefail
for tool in tmux timeout; do
  command -v "$tool" > /dev/null 2>&1 || { echo "SKIPPED: $tool is not installed: no terminal to paste into."; exit 77; }
done
pack=$(realpath "$1") unpack=$(realpath "$2") binglyph=$(realpath "$3") glyphbin=$(realpath "$4")
work=$(realpath -m "$5")
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Every tmux step has a time limit, so that a pane that never sees the end of
# its input fails the case instead of hanging the test.  The server is the
# test's own (its socket in WORK), without the user's configuration.
socket=$work/tmux.socket
tmux_() { timeout 20 tmux -f /dev/null -S "$socket" "$@"; }
trap 'tmux -f /dev/null -S "$socket" kill-server > /dev/null 2>&1 || true' EXIT
TERM=${TERM:-xterm} tmux_ new-session -d -s trial -x 100 -y 30 'sleep 3600'

# paste_into NAME FOLDER TEXT KEYS COMMAND...: runs COMMAND in a new pane in
# FOLDER, pastes TEXT into it, types KEYS and waits for COMMAND to end; its
# output lands in NAME.log and its exit status in NAME.status.
paste_into() {
  local name=$1 folder=$2 text=$3 keys=$4
  shift 4
  tmux_ new-window -d -t trial: -n "$name" -c "$folder" \
    "$(printf '%q ' "$@") > '$work/$name.log' 2>&1; echo \$? > '$work/$name.status'; tmux wait-for -S '$name'"
  tmux_ load-buffer -b "$name" "$text"
  tmux_ paste-buffer -d -b "$name" -t "trial:$name"
  # shellcheck disable=SC2086 # KEYS are separate keys
  tmux_ send-keys -t "trial:$name" $keys
  if ! timeout 60 tmux -f /dev/null -S "$socket" wait-for "$name"; then
    tmux_ kill-window -t "trial:$name" || true
    echo timeout > "$name.status"
  fi
}

# The files: random bytes of about 100 KiB, none at all, and a small file
# whose name holds blanks, UTF-8 and a byte that is not valid UTF-8.
head -c 102400 /dev/urandom > random.bin
: > empty.bin
odd_name=$'notes from Zo\xc3\xab \xe9t\xe9.txt'
printf 'Meeting at noon.\nBring the drawings.\n' > "$odd_name"
for file in random.bin empty.bin "$odd_name"; do
  "$pack" "$file" > "$file.packed" 2> /dev/null
done

# Each case: name | the file packed | the filter that makes the pasted text
# from its packed text | the keys typed after the paste | what comes of it
# (exact, or the message of the refusal).
n=0
while IFS='|' read -r name file filter keys expect; do
  [ -n "$name" ] || continue
  n=$((n + 1))
  case_name=case$n
  rm -rf "$case_name" && mkdir "$case_name"
  bash -c "$filter" < "$file.packed" > "$case_name.paste"
  paste_into "$case_name" "$work/$case_name" "$work/$case_name.paste" "$keys" "$unpack"
  status=$(cat "$case_name.status")
  echo "$name: exit $status: $(grep -av '^GLYPHUNPACK' "$case_name.log" | tr '\n' ' ')"
  if [ "$expect" = exact ]; then
    [ "$status" = 0 ] || fail "$name: exit $status"
    cmp -s "$file" "$case_name/$file" || fail "$name: $file did not come back exact"
    [ "$(ls -A "$case_name")" = "$file" ] || fail "$name: left $(ls -A "$case_name" | tr '\n' ' ')"
  else
    [ "$status" = 1 ] || fail "$name: exit $status"
    grep -aqF -- "$expect" "$case_name.log" || fail "$name: no \"$expect\" in: $(cat "$case_name.log")"
    [ -z "$(ls -A "$case_name")" ] || fail "$name: refused, yet left $(ls -A "$case_name" | tr '\n' ' ')"
  fi
done <<CASES
100 KiB|random.bin|cat|C-d|exact
no bytes|empty.bin|cat|C-d|exact
odd name|$odd_name|cat|C-d|exact
greeting and signature|random.bin|{ echo 'Hello, here is the file:'; echo; cat; echo '-- '; echo 'Bob'; }|C-d|exact
cut after a line|random.bin|head -n 500|C-d|Block cut short
cut within a line|random.bin|head -c 20000|C-d C-d|is damaged!
CASES

# Plain glyph text on one line of 8000 glyphs, pasted into glyphbin reading
# the terminal (CON:): canonical mode keeps only the line's first 4095
# characters and its line end, and glyphbin, which cannot know, writes
# what they hold, exit status 0.  That is the cut that packed text exists
# to catch: the case checks that the file came through as the first 4095
# glyphs and a line end decode, which is what the documents say of plain
# glyph text in a terminal.
head -c 6000 /dev/urandom > line.bin
"$binglyph" line.bin line.glyphs > /dev/null
{ tr -d '\r\n' < line.glyphs; echo; } > line.paste
{ head -c 4095 line.paste; echo; } > line.kept
"$glyphbin" line.kept line.expected > /dev/null
mkdir line
paste_into line "$work/line" "$work/line.paste" C-d "$glyphbin" CON: line.out
echo "glyphbin, one line of $(($(stat -c %s line.paste) - 1)) glyphs: exit $(cat line.status)," \
     "wrote $(stat -c %s line/line.out 2>/dev/null || echo no) bytes of 6000"
cmp -s line.expected line/line.out ||
  fail "glyphbin, one long line: the file is not what the line's first 4095 glyphs and a line end decode to"
[ "$(cat line.status)" = 0 ] || fail "glyphbin, one long line: exit $(cat line.status)"

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "all terminal trials passed"
