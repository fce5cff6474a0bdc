#!/usr/bin/env bash
# trial_mail_test.sh GLYPHPACK GLYPHUNPACK WORK
# Packed text mailed as a user mails it, through a real mail server and a
# real mail client: an exim4 daemon of the test's own, listening on
# 127.0.0.1 only, with its spool, log and mailboxes in a temporary folder,
# and mutt sending to it over SMTP.  Each mail goes to a mailbox of its own
# (the recipient's local part names it).  What arrives is read the ways a
# user reads it: the mailbox file as it is (headers, transfer encodings and
# all), the message as mutt shows it (piped out decoded, in a tmux pane,
# since mutt's screen needs a terminal), an attachment saved from mutt, a
# reply that quotes the message, a mailbox cut short.  glyphunpack must
# give the file back exact, or refuse with its message, exit status 1 and
# nothing written: never a wrong file with exit status 0.
set -euo pipefail
for tool in exim4 mutt tmux timeout; do
  command -v "$tool" > /dev/null 2>&1 ||
    { echo "SKIPPED: $tool is not installed: the mail trials need exim4, mutt and tmux."; exit 77; }
done
pack=$(realpath "$1") unpack=$(realpath "$2")
work=$(realpath -m "$3")
rm -rf "$work" && mkdir -p "$work" && cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ---- The server ----
# Its state lives in a folder that the delivering user can reach: exim
# never delivers as root, so as root the mailboxes belong to nobody.
state=$(mktemp -d "${TMPDIR:-/tmp}/glyph_mail_trial.XXXXXX")
chmod 755 "$state"
mkdir "$state/spool" "$state/log" "$state/mail"
socket=$work/tmux.socket
stop() {
  [ -f "$state/exim.pid" ] && kill "$(cat "$state/exim.pid")" 2> /dev/null
  tmux -f /dev/null -S "$socket" kill-server > /dev/null 2>&1
  rm -rf "$state"
}
trap stop EXIT
if [ "$(id -u)" = 0 ]; then
  delivery_user=nobody
  chown nobody "$state/mail"
else
  delivery_user=$(id -un)
fi

# A port nobody listens on: the local ports in /proc/net/tcp are in hex.
listening=$(awk 'NR > 1 && $4 == "0A" { split($2, a, ":"); print a[2] }' /proc/net/tcp |
            while read -r hex; do echo $((16#$hex)); done)
port=
for candidate in $(seq $((20000 + $$ % 20000)) $((20200 + $$ % 20000))); do
  grep -qx "$candidate" <<< "$listening" || { port=$candidate; break; }
done

cat > "$state/exim.conf" <<EOF
primary_hostname = trial.localhost
local_interfaces = 127.0.0.1
daemon_smtp_ports = $port
daemon_startup_retries = 0
spool_directory = $state/spool
log_file_path = $state/log/%slog
pid_file_path = $state/exim.pid
exim_user = $(id -un)
exim_group = $(id -gn)
queue_only = true
tls_advertise_hosts =
keep_environment =
host_lookup =
rfc1413_hosts =
acl_smtp_rcpt = loopback_only

begin acl
loopback_only:
  accept hosts = 127.0.0.1
  deny

begin routers
mailbox:
  driver = accept
  domains = trial.localhost
  local_parts = dsearch;$state/mail
  transport = mailbox

begin transports
mailbox:
  driver = appendfile
  file = $state/mail/\$local_part_data
  user = $delivery_user

begin retry
* * F,1m,1m
EOF
exim_() { timeout 30 exim4 -C "$state/exim.conf" "$@"; }
exim_ -bd ||
  { echo "FAIL: the mail server did not start: $(cat "$state"/log/* 2> /dev/null)"; exit 1; }

# ---- The client ----
# mutt with a configuration of its own: SMTP to the server, nothing kept
# of what it sends, no questions, messages piped decoded, replies that
# quote the message.
export HOME=$work/home
mkdir -p "$HOME"
cat > "$HOME/muttrc" <<EOF
set smtp_url = "smtp://127.0.0.1:$port/" ssl_starttls = no ssl_force_tls = no
set from = "bob@trial.localhost" realname = "Bob" use_from = yes
set copy = no record = "" folder = "$HOME" postponed = "$HOME/postponed" recall = no
set move = no wait_key = no confirmcreate = no confirmappend = no
set pipe_decode = yes
set include = yes fast_reply = yes editor = "$HOME/reply_editor.sh"
EOF
# The reply as a user writes it: a line on top of the quoted message.
printf '#!/bin/sh\nsed -i "1i Thanks, it came through." "$1"\n' > "$HOME/reply_editor.sh"
chmod +x "$HOME/reply_editor.sh"
# What a file whose name ends in .gpk is: an unknown binary type, for which
# mutt picks quoted-printable, line ends encoded and lines joined.
echo "application/octet-stream gpk" > "$HOME/.mime.types"
mutt_() { timeout 30 mutt -n -F "$HOME/muttrc" "$@"; }

# mailbox NAME: a mailbox the server delivers to, NAME@trial.localhost.
mailbox() {
  : > "$state/mail/$1"
  [ "$(id -u)" = 0 ] && chown nobody "$state/mail/$1"
  return 0
}

# deliver: the server delivers what it queued, before the command returns.
deliver() {
  exim_ -qff
}

# in_mutt NAME MAILBOX KEYS [COMMAND]: opens MAILBOX read-only in mutt in a
# tmux pane of the test's own, as Alice, to whom Bob sent the mails, runs
# the mutt COMMAND, pushes KEYS and waits for mutt to quit.  A setting is
# given as COMMAND rather than typed at mutt's prompt among the keys: the
# fewer keys go through prompts, the fewer can land in the wrong one.
TERM=${TERM:-xterm} timeout 20 tmux -f /dev/null -S "$socket" new-session -d -s trial -x 120 -y 40 'sleep 3600'
in_mutt() {
  local name=$1 box=$2 keys=$3 command=${4:-}
  timeout 20 tmux -f /dev/null -S "$socket" new-window -d -t trial: -n "$name" \
    "$(printf '%q ' mutt -n -F "$HOME/muttrc" -R -f "$box" \
      -e 'set from = "alice@trial.localhost" realname = "Alice"' -e "$command" -e "push '$keys'"); tmux wait-for -S '$name'"
  timeout 60 tmux -f /dev/null -S "$socket" wait-for "$name" || {
    fail "$name: mutt did not quit; its screen:"
    timeout 20 tmux -f /dev/null -S "$socket" capture-pane -p -t "trial:$name" | grep -v '^ *$' || true
    timeout 20 tmux -f /dev/null -S "$socket" kill-window -t "trial:$name" || true
  }
}

# ---- The files, and what is sent ----
head -c 102400 /dev/urandom > random.bin
: > empty.bin
odd_name=$'notes from Zo\xc3\xab \xe9t\xe9.txt'
printf 'Meeting at noon.\nBring the drawings.\n' > "$odd_name"
head -c 3000 /dev/urandom > photo.jpg
# A name long enough that the packed text splits it over several lines.
long_name="$(printf 'holiday %.0s' $(seq 1 22))photos.tar"
head -c 5000 /dev/urandom > "$long_name"
for file in random.bin empty.bin "$odd_name" photo.jpg "$long_name"; do
  "$pack" "$file" > "$file.packed" 2> /dev/null
done
cp random.bin.packed random.txt
cp photo.jpg.packed photo.gpk
printf 'Hello Bob,\n\nhere is the file.\n' > greeting.txt
printf '\320\237\321\200\320\270\320\262\320\265\321\202! \320\222\320\276\321\202 \321\204\320\260\320\271\320\273.\n\n' > greeting_utf8.txt

# Each mail: its mailbox | what mutt is given (the body from standard
# input, the subject, attachments, options).
export -f mutt_
export odd_name long_name pack
while IFS='|' read -r box how; do
  [ -n "$box" ] || continue
  mailbox "$box"
  bash -c "$how" || fail "sending to $box: mutt exit $?"
done <<'CASES'
body|"$pack" random.bin 2> /dev/null | mutt_ -s 'the file' -- body@trial.localhost
empty|mutt_ -s 'nothing' -- empty@trial.localhost < empty.bin.packed
signed|{ cat greeting.txt; echo; cat "$odd_name.packed"; printf -- '-- \nBob\n'; } | mutt_ -s 'notes' -- signed@trial.localhost
attached|mutt_ -s 'attached' -a random.txt -- attached@trial.localhost < greeting.txt
encoded|mutt_ -s 'encoded' -a photo.gpk -- encoded@trial.localhost < greeting.txt
utf8|cat greeting_utf8.txt photo.jpg.packed | mutt_ -e 'set allow_8bit = no' -s 'utf8' -- utf8@trial.localhost
unpacked|mutt_ -s 'the photo itself' -a photo.jpg -- unpacked@trial.localhost < greeting.txt
long|mutt_ -s 'photos' -- long@trial.localhost < "$long_name.packed"
flowed|mutt_ -e 'set text_flowed = yes' -e 'set from = "carol@trial.localhost" realname = "Carol"' -s 'flowed' -- flowed@trial.localhost < photo.jpg.packed
CASES
[ "$failures" = 0 ] || { echo "$failures mails not sent: nothing to read"; exit 1; }
deliver
# Alice replies to the first mail, quoting it; the reply goes to Bob.
mailbox bob
in_mutt reply "$state/mail/body" '<reply><send-message><quit>'
# Alice replies to Carol's mail in flowed text too, which quotes with ">"
# and no blank.
mailbox carol
in_mutt reply_flowed "$state/mail/flowed" '<reply><send-message><quit>' 'set text_flowed = yes'
deliver
cp "$state"/mail/* "$work/"
for box in "$state"/mail/*; do
  echo "mailbox $(basename "$box"): $(grep -c '^From ' "$box") mail, transfer encodings:" \
       "$(grep -i '^Content-Transfer-Encoding:' "$box" | cut -d' ' -f2 | tr '\n' ' ')"
done

# ---- Reading what came ----
# show MAILBOX FILE: the mail as mutt shows it, piped out decoded.
show() {
  in_mutt "show_$1" "$work/$1" "<pipe-message>cat > $work/$2<enter><quit>"
}
# decode_save MAILBOX FILE: the mail saved decoded by mutt into the mailbox
# FILE, with the parts that mutt cannot show as text left out.
decode_save() {
  in_mutt "decode_$1" "$work/$1" "<decode-save><kill-line>$work/$2<enter><quit>"
}
# save_attachment MAILBOX NUMBER FILE: the attachment NUMBER saved from mutt.
save_attachment() {
  in_mutt "save_$1" "$work/$1" "<view-attachments>$2<enter><save-entry><kill-line>$work/$3<enter><exit><quit>"
}
show body body.shown
show signed signed.shown
show utf8 utf8.shown
show bob reply.shown
show long long.shown
show flowed flowed.shown
show carol reply_flowed.shown
save_attachment attached 2 attached.saved
save_attachment encoded 2 encoded.saved
decode_save encoded encoded.decoded
decode_save utf8 utf8.decoded
head -n $(($(wc -l < body) / 2)) body > body.cut
head -c $(($(stat -c %s body) / 2)) body > body.cut_in_line
cat body bob > thread

# Each reading: its name | the text given to glyphunpack | what must come
# of it: exact:FILE, the one file it must write, exactly (% stands for the
# odd name, @ for the long one), or the message of its refusal.
while IFS='|' read -r name text expect; do
  [ -n "$name" ] || continue
  folder=read_$name
  rm -rf "$folder" && mkdir "$folder"
  status=0
  (cd "$folder" && timeout 60 "$unpack" "$work/$text" > "$work/$folder.log" 2>&1) || status=$?
  echo "$name: exit $status: $(grep -av '^GLYPHUNPACK' "$folder.log" | tr '\n' ' ')"
  case $expect in
    exact:*)
      [ "$status" = 0 ] || fail "$name: exit $status"
      file=${expect#exact:}
      file=${file//%/$odd_name}
      file=${file//@/$long_name}
      cmp -s "$file" "$folder/$file" || fail "$name: $file did not come back exact"
      [ "$(ls -A "$folder")" = "$file" ] || fail "$name: wrote $(ls -A "$folder" | tr '\n' ' ')" ;;
    *)
      [ "$status" = 1 ] || fail "$name: exit $status"
      grep -aqF -- "$expect" "$folder.log" || fail "$name: no \"$expect\" in: $(cat "$folder.log")"
      [ -z "$(ls -A "$folder")" ] || fail "$name: refused, yet wrote $(ls -A "$folder" | tr '\n' ' ')" ;;
  esac
done <<'CASES'
body, mailbox file|body|exact:random.bin
body, as shown|body.shown|exact:random.bin
no bytes, mailbox file|empty|exact:empty.bin
greeting and signature, mailbox file|signed|exact:%
greeting and signature, as shown|signed.shown|exact:%
attached, mailbox file|attached|exact:random.bin
attached, saved|attached.saved|exact:random.bin
quoted-printable attachment, mailbox file|encoded|looks like a mail body in quoted-printable
quoted-printable attachment, saved|encoded.saved|exact:photo.jpg
quoted-printable attachment, decode-saved|encoded.decoded|No packed block found!
quoted-printable body, mailbox file|utf8|exact:photo.jpg
quoted-printable body, decode-saved|utf8.decoded|exact:photo.jpg
quoted-printable body, as shown|utf8.shown|exact:photo.jpg
the file itself in base64, mailbox file|unpacked|looks like a mail body in base64
reply, mailbox file|bob|exact:random.bin
long name, mailbox file|long|exact:@
long name, as shown|long.shown|exact:@
flowed, mailbox file|flowed|exact:photo.jpg
flowed, as shown|flowed.shown|exact:photo.jpg
flowed reply, mailbox file|carol|exact:photo.jpg
flowed reply, as shown|reply_flowed.shown|exact:photo.jpg
reply, as shown|reply.shown|exact:random.bin
mail and reply|thread|exact:random.bin
mailbox cut short|body.cut|Block cut short
mailbox cut within a line|body.cut_in_line|is damaged!
CASES
grep -q 'Already unpacked, skipped random.bin' read_mail\ and\ reply.log ||
  fail "mail and reply: the quoted copy was not reported as skipped"

[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
echo "all mail trials passed"
