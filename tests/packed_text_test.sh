#!/usr/bin/env bash
# packed_text_test.sh GLYPHPACK GLYPHUNPACK GLYPHBIN PACKED_RENAME WORK
# glyphpack and glyphunpack end to end: packed text through the manglings
# of mail, chat and terminals comes back exact; every fault is refused with
# its message, exit status 1 and the folder as it was; hostile recorded
# names become plain names in the current folder; and the last words of a
# block's data lines, joined, are glyph text that glyphbin decodes.
# The programs tested are those that GLYPH_TEST_GLYPHPACK,
# GLYPH_TEST_GLYPHUNPACK and GLYPH_TEST_GLYPHBIN name where set, else the
# arguments; GLYPH_TEST_LAUNCHER, when set, starts them (those of another
# CPU, or WASI's under Node), through small scripts that stand for them.
# packed_rename is a tool of this build: the launcher starts it too when
# the programs tested are this build's own (a build for another CPU), and
# it runs directly when any comes from another build (WASI's), and through
# GLYPH_TEST_TOOL_LAUNCHER where that is set (empty: a tool of this
# machine, which hands any bytes on as a name).  Files are named to the
# programs by absolute paths, which every platform reaches.  A platform
# whose names follow other rules gives its table of them in a bash file
# that GLYPH_TEST_PACKED_NAMES names (it sets name_cases, as below), and
# the stops that reach its programs in GLYPH_TEST_STOP_SIGNALS.
set -euo pipefail
work=$5
rm -rf "$work" && mkdir -p "$work"
elsewhere=
for given in 1:GLYPH_TEST_GLYPHPACK 2:GLYPH_TEST_GLYPHUNPACK 3:GLYPH_TEST_GLYPHBIN; do
  index=${given%%:*} variable=${given#*:}
  if [ -n "${!variable:-}" ] && [ "$(realpath "${!variable}")" != "$(realpath "${!index}")" ]; then
    elsewhere=yes
  fi
done
for program in 1:glyphpack:GLYPH_TEST_GLYPHPACK 2:glyphunpack:GLYPH_TEST_GLYPHUNPACK \
               3:glyphbin:GLYPH_TEST_GLYPHBIN 4:packed_rename:; do
  index=${program%%:*} rest=${program#*:}
  name=${rest%%:*} variable=${rest#*:}
  path=${!index} launcher=${GLYPH_TEST_LAUNCHER:-}
  if [ -n "$variable" ] && [ -n "${!variable:-}" ]; then
    path=${!variable}
  elif [ -n "$elsewhere" ]; then
    launcher=
  fi
  [ "$name" != packed_rename ] || launcher=${GLYPH_TEST_TOOL_LAUNCHER-$launcher}
  printf '#!/bin/sh\nexec %s %s "$@"\n' "$launcher" "$(realpath "$path")" > "$work/run_$name"
  chmod +x "$work/run_$name"
done
pack=$work/run_glyphpack unpack=$work/run_glyphunpack glyphbin=$work/run_glyphbin rename=$work/run_packed_rename
work=$work/cases
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

head -c 1000 /dev/urandom > source.bin
"$pack" source.bin > packed.txt 2> pack.err
ls_of() { (cd "$1" && ls -A | LC_ALL=C sort | while read -r f; do printf '%s %s\n' "$f" "$(sha256sum < "$f")"; done); }

# ---- Round trips: each mangling is a filter over the packed text ----
while IFS='|' read -r name filter; do
  [ -n "$name" ] || continue
  rm -rf trip && mkdir trip
  bash -c "$filter" < packed.txt > trip/mail.txt
  if ! (cd trip && "$unpack" mail.txt > out.txt 2>&1); then
    fail "round trip $name: exit $? $(tail -1 trip/out.txt)"
  elif ! cmp -s trip/source.bin source.bin; then
    fail "round trip $name: file differs"
  fi
done <<'CASES'
plain|cat
quoted|sed 's/^/> /'
quoted twice|sed 's/^/> > /'
quote glued|sed 's/^/>/'
quote glued twice|sed 's/^/>>/'
nickname|sed 's/^/<bob> /'
glyph word prefix|sed 's/^/ABC /'
time stamp|sed 's/^/[12:04:33] <alice> /'
greeting and signature|{ echo 'Hello, here is the file'; echo 'On Sun, Dec 20 2026, Bob wrote:'; cat; echo '-- '; echo 'Bob'; }
mail headers|{ printf 'From: bob@example.org\nSubject: the file\nContent-Type: text/plain\n\n'; cat; }
CR LF|sed 's/$/\r/'
lone CR|tr '\n' '\r'
trailing blanks|sed 's/$/   /'
flowed blank lines|sed 'G'
wrapped at the blank|awk '{ i = index($0, " "); if (length($0) > 60) { print "> " substr($0, 1, i - 1); print "> " substr($0, i + 1) } else print "> " $0 }'
header wrapped|awk '/^#/ { n = split($0, w, " "); for (i = 1; i < n; i++) printf "%s%s", (i > 1 ? " " : ""), w[i]; print ""; print w[n]; next } { print }'
foreign lines between|awk 'NR % 3 == 0 { print "some chat ?@ABC" } { print }'
CASES

# ---- Random damage: the file comes back exact, or nothing is written ----
# Each seed deletes, repeats, swaps or changes lines of the packed text
# at random (awk's generator, seeded, so every run damages alike).
for seed in $(seq 1 60); do
  rm -rf random && mkdir random
  awk -v seed="$seed" 'BEGIN { srand(seed) } { line[NR] = $0 } END {
      kind = seed % 4; a = 1 + int(rand() * NR); b = 1 + int(rand() * NR)
      for (i = 1; i <= NR; i++) {
        text = line[i]
        if (kind == 0 && i == a) continue
        if (kind == 2 && i == a) text = line[b]
        if (kind == 2 && i == b) text = line[a]
        if (kind == 3 && i == a) {
          at = 1 + int(rand() * length(text))
          text = substr(text, 1, at - 1) sprintf("%c", 63 + int(rand() * 64)) substr(text, at + 1)
        }
        print text
        if (kind == 1 && i == a) print text
      } }' packed.txt > random/mail.txt
  status=0
  (cd random && "$unpack" mail.txt > ../out.txt 2>&1) || status=$?
  if [ "$status" = 0 ]; then
    cmp -s random/source.bin source.bin || fail "random damage $seed: exit 0 with a wrong file"
  else
    [ "$(ls -A random)" = mail.txt ] || fail "random damage $seed: exit $status, left $(ls -A random | tr '\n' ' ')"
  fi
done

# ---- Several blocks, and a quoted reply that repeats the block ----
head -c 77 /dev/urandom > second.bin
"$pack" second.bin > second.txt 2>/dev/null
rm -rf many && mkdir many
{ echo intro; cat packed.txt; echo between; cat second.txt; sed 's/^/> /' packed.txt; } > many/mail.txt
(cd many && "$unpack" mail.txt > out.txt 2>&1) || fail "several blocks: exit $?"
cmp -s many/source.bin source.bin && cmp -s many/second.bin second.bin || fail "several blocks: files differ"
grep -q 'Already unpacked, skipped source.bin' many/out.txt || fail "quoted reply: not reported as skipped"

# ---- Refusals: message, exit 1, folder unchanged ----
# A damaged line has one glyph replaced by another: A, or B where the
# glyph was A already, since the data are random and a damage that
# changes nothing would be no damage.
while IFS='|' read -r name filter message; do
  [ -n "$name" ] || continue
  rm -rf refuse && mkdir refuse
  bash -c "$filter" < packed.txt > refuse/mail.txt
  before=$(ls_of refuse)
  status=0
  (cd refuse && "$unpack" mail.txt > ../out.txt 2>&1) || status=$?
  after=$(ls_of refuse)
  [ "$status" = 1 ] || fail "refusal $name: exit $status"
  grep -qF -- "$message" out.txt || fail "refusal $name: no \"$message\" in: $(tail -2 out.txt)"
  [ "$before" = "$after" ] || fail "refusal $name: folder changed"
done <<'CASES'
no block|echo 'just some text'|No packed block found!
base64 body|base64|looks like a mail body in base64
line missing|sed '5d'|Line 5 of the block (line 5 of the text) is missing!
line repeated|sed '5p'|Line 5 of the block (line 6 of the text) comes again or out of order!
line moved|sed '5{h;d};6G'|Line 5 of the block (line 5 of the text) is missing!
line damaged|sed '5{s/./\n&/12;s/\nA/B/;s/\n./A/}'|Line 5 of the block (line 5 of the text) is damaged!
last data line damaged|sed '/^#glyphpack end/{x;s/./\n&/8;s/\nA/B/;s/\n./A/;p;x;d};$!{x;1d}'|is damaged!
no end|sed '/#glyphpack end/,$d'|Block cut short
end line missing|sed '/#glyphpack end/d'|missing!
size changed|sed 's/#glyphpack end 1000 .*/#glyphpack end 999 xxxxx/'|missing!
glyphs short|sed '/#glyphpack end/{x;d};x;1d'|
cut after a line|head -n 8|Block cut short: the text ends before its end line!
cut within a line|head -c 700|Line 11 of the block (line 11 of the text) is damaged!
CASES

# ---- Names: what a recorded name becomes ----
# Each row: the recorded name and the file made of it (none: refused),
# both as printf's %b reads them.
printf 'some data\n' > plain.bin
"$pack" plain.bin > plain.txt 2>/dev/null
long=$(printf 'a%.0s' $(seq 296)).txt
short=$(printf 'a%.0s' $(seq 251)).txt
name_cases='../x|x
/etc/x|x
C:\\x|x
.profile|profile
..|
/|
a*b|a_b
a?b|a_b
CON|CON
NUL.TXT|NUL.TXT
\377\376.bin|\377\376.bin
a b%c|a b%c
'"$long|$short"
[ -z "${GLYPH_TEST_PACKED_NAMES:-}" ] || . "$GLYPH_TEST_PACKED_NAMES"
while IFS='|' read -r recorded made; do
  rm -rf names && mkdir names
  "$rename" "$(printf '%b' "$recorded")" < plain.txt > names/mail.txt
  status=0
  (cd names && "$unpack" mail.txt > ../out.txt 2>&1) || status=$?
  if [ -z "$made" ]; then
    [ "$status" = 1 ] && grep -q 'reduces to nothing' out.txt || fail "name $recorded: not refused"
    [ "$(ls -A names)" = mail.txt ] || fail "name $recorded: left $(ls -A names)"
    continue
  fi
  made=$(printf '%b' "$made")
  [ "$status" = 0 ] || fail "name $recorded: exit $status $(tail -1 out.txt)"
  [ "$(ls -A names | grep -av '^mail.txt$')" = "$made" ] || fail "name $recorded: made $(ls -A names)"
  cmp -s "names/$made" plain.bin || fail "name $recorded: content"
done <<< "$name_cases"

# An existing file is never replaced.
rm -rf exists && mkdir exists && echo keep > exists/source.bin
cp packed.txt exists/mail.txt
before=$(ls_of exists)
status=0; (cd exists && "$unpack" mail.txt > ../out.txt 2>&1) || status=$?
[ "$status" = 1 ] && grep -q 'source.bin exists already!' out.txt || fail "existing file: not refused"
[ "$before" = "$(ls_of exists)" ] || fail "existing file: folder changed"
# Nor is an OUTPUT that exists; and a text of two files with OUTPUT is
# refused before anything is written.
status=0; (cd exists && "$unpack" mail.txt source.bin > ../out.txt 2>&1) || status=$?
[ "$status" = 1 ] && grep -q 'exists already' out.txt || fail "existing output: not refused"
cat packed.txt second.txt > exists/two.txt
before=$(ls_of exists)
status=0; (cd exists && "$unpack" two.txt new.bin > ../out.txt 2>&1) || status=$?
[ "$status" = 1 ] && grep -q 'more than one file' out.txt || fail "two files to one output: not refused"
[ "$before" = "$(ls_of exists)" ] || fail "two files to one output: folder changed"
(cd exists && "$unpack" mail.txt new.bin > ../out.txt 2>&1) || fail "output named: exit $?"
cmp -s exists/new.bin source.bin || fail "output named: content"

# ---- Sizes 0 to 300: round trip, and the recovery by hand ----
rm -rf sizes && mkdir sizes && cd sizes
sizes=$PWD
for size in $(seq 0 300); do
  head -c "$size" /dev/urandom > "f$size"
  "$pack" "f$size" > "p$size.txt" 2>/dev/null
  mkdir "u$size"
  (cd "u$size" && "$unpack" "$sizes/p$size.txt" > /dev/null 2>&1) || fail "size $size: exit $?"
  cmp -s "f$size" "u$size/f$size" || fail "size $size: differs"
  awk 'length($0) > 72 { bad = 1 } END { exit bad }' "p$size.txt" || fail "size $size: line over 72"
  sed -n '/#glyphpack begin /,/#glyphpack end /p' "p$size.txt" | sed '1d;$d' |
    LC_ALL=C awk '$NF ~ /^[?-~]+$/ { printf "%s", $NF }' | "$glyphbin" CON: "r$size" > /dev/null 2>&1
  truncate -s "<$size" "r$size"
  cmp -s "f$size" "r$size" || fail "size $size: recovery by hand differs"
done
cd ..

# The recovery by hand also takes a block whose lines a mail client broke.
awk '{ i = index($0, " "); if (length($0) > 60) { print "> " substr($0, 1, i - 1); print "> " substr($0, i + 1) } else print "> " $0 }' \
  packed.txt > wrapped.txt
sed -n '/#glyphpack begin /,/#glyphpack end /p' wrapped.txt | sed '1d;$d' |
  LC_ALL=C awk '$NF ~ /^[?-~]+$/ { printf "%s", $NF }' | "$glyphbin" CON: recovered.bin > /dev/null 2>&1
truncate -s "<1000" recovered.bin
cmp -s recovered.bin source.bin || fail "recovery by hand of broken lines differs"

# ---- Same-file refusals of glyphpack ----
cp source.bin self.bin
status=0; "$pack" self.bin >> self.bin 2> out.txt || status=$?
[ "$status" = 1 ] && grep -q 'File descriptors must be different!' out.txt || fail "glyphpack into its input: not refused"
cmp -s self.bin source.bin || fail "glyphpack into its input: input changed"
status=0; "$pack" self.bin self.bin > out.txt 2>&1 || status=$?
[ "$status" = 1 ] || fail "glyphpack FILE FILE: exit $status"
cmp -s self.bin source.bin || fail "glyphpack FILE FILE: input changed"
status=0; "$pack" > out.txt 2>&1 || status=$?
[ "$status" = 1 ] && grep -q 'Usage: glyphpack' out.txt || fail "glyphpack without FILE: exit $status"
# The packed text alone on standard output, the rest on standard error.
"$pack" source.bin 2> err.txt | cmp -s - packed.txt || fail "glyphpack: standard output is not the packed text"
grep -q '^Packed source.bin: 1000 bytes, SHA-256 ' err.txt || fail "glyphpack: no summary on standard error"

# ---- A full disk while unpacking ----
if [ "$(id -u)" = 0 ] && command -v unshare > /dev/null; then
  head -c 300000 /dev/urandom > big.bin
  "$pack" big.bin > big.txt 2>/dev/null
  mkdir -p small
  status=0
  # A launcher's server (found through TMPDIR) is started anew inside the
  # namespace, where it sees the mount.
  mkdir -p launcher_tmp
  TMPDIR=$PWD/launcher_tmp unshare -m bash -c "mount -t tmpfs -o size=128k glyph_test small && cd small &&
    '$unpack' '$PWD/big.txt' > ../out.txt 2>&1; echo \$? > ../status; ls -A > ../left; cd .. && umount small" || status=$?
  if [ "$status" = 0 ]; then
    [ "$(cat status)" = 1 ] && grep -q "Can't write output file!" out.txt || fail "full disk: $(cat status) $(tail -1 out.txt)"
    [ ! -s left ] || fail "full disk: left $(cat left)"
  else
    echo "full disk: no tmpfs could be mounted, case skipped"
  fi
fi

# ---- A file system that takes no hard links ----
# A FAT image through FUSE (fusefat, with mtools to make it): where the
# link that refuses an existing target is refused itself, the file still
# takes its name whole, and an existing one is still never replaced.
if command -v fusefat > /dev/null && command -v mformat > /dev/null && command -v fusermount > /dev/null; then
  rm -rf fat && mkdir -p fat/files
  mformat -C -t 80 -h 2 -s 36 -i fat/image :: && fusefat -o rw+ fat/image fat/files > /dev/null 2>&1 &&
    mounted=yes || mounted=
  if [ -n "$mounted" ]; then
    texts=$PWD
    status=0; (cd fat/files && "$unpack" "$texts/packed.txt" > ../out.txt 2>&1) || status=$?
    [ "$status" = 0 ] || fail "no hard links: exit $status $(tail -1 fat/out.txt)"
    cmp -s fat/files/source.bin source.bin || fail "no hard links: file differs"
    status=0; (cd fat/files && "$unpack" "$texts/second.txt" source.bin > ../out.txt 2>&1) || status=$?
    [ "$status" = 1 ] && grep -q 'exists already' fat/out.txt || fail "no hard links: existing output: $status"
    cmp -s fat/files/source.bin source.bin || fail "no hard links: existing file changed"
    [ "$(ls -A fat/files)" = source.bin ] || fail "no hard links: left $(ls -A fat/files | tr '\n' ' ')"
    fusermount -u fat/files
  else
    echo "no hard links: no FAT image could be mounted, case skipped"
  fi
else
  echo "no hard links: fusefat, mtools or fusermount missing, case skipped"
fi

# ---- Stopped while unpacking: the temporary goes with the run ----
# glyphunpack reads half a block from a pipe that stays open; once its
# temporary is there, each stop signal ends it and removes the temporary,
# wherever OUTPUT puts it (each row: the signal and OUTPUT, none, or one
# in a folder, named relative or absolute: @ for the test's folder).
# With job control the background run does not start with SIGINT ignored.
set -m
while read -r signal output; do
  case " ${GLYPH_TEST_STOP_SIGNALS:-TERM INT HUP} " in *" $signal "*) ;; *) continue ;; esac
  rm -rf stopped && mkdir -p stopped/sub && mkfifo stopped/pipe
  output=${output//@/$PWD/stopped}
  (cd stopped && exec "$unpack" pipe $output > ../out.txt 2>&1) &
  runner=$!
  exec 7> stopped/pipe
  head -n 10 packed.txt >&7
  temporaries() { find stopped -name '.glyphunpack-*' | grep -q .; }
  for _ in $(seq 500); do
    temporaries && break
    sleep 0.01
  done
  temporaries || fail "SIG$signal $output: no temporary while unpacking"
  kill -s "$signal" "$runner"
  status=0; wait "$runner" || status=$?
  exec 7>&-
  [ "$status" = 1 ] || fail "SIG$signal $output: exit $status"
  left=$(cd stopped && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
  [ "$left" = "./pipe ./sub " ] || fail "SIG$signal $output: left $left"
done <<'CASES'
TERM
INT
HUP
TERM sub/out.bin
INT @/sub/out.bin
CASES
set +m

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "all cases passed"
