#!/usr/bin/env bash
# dosbox_full_disk.sh COM_FOLDER LINUX_BINGLYPH LINUX_GLYPHBIN WORK_FOLDER
#
# BINGLYPH.COM and GLYPHBIN.COM in DOSBox writing to disks that fill up
# part-way through the conversion and to disks full from the start, on the
# handle path (DOS 5) and the file control block path (`ver set 1 0`); and
# to empty 16 KiB disks that the file overfills by 4 to 4,000 bytes, which
# DOSBox keeps in its host's buffer and loses at the close, reporting every
# write as done, under DOS 5, 3.30, 2 and 1.  DOSBox's own `mount
# -freesize` only changes the free space it reports, so each disk is a
# small tmpfs, mounted in a mount namespace of the test's own (it needs
# root; without it the test is skipped with exit status 77).
# A run must end with "Can't write output file!", exit status 1 (0 under
# DOS 1, which has none), an echo that is the start of the Linux echo (all
# of it where the loss shows only at the close), and an output that is the
# start of the Linux output.
# The same disks also take the console's text instead (standard output
# redirected there, the output on a disk with room): the output must be
# whole, the console's file the start of the Linux console (after what it
# held, where the console is appended to it with >>), and the exit
# status 1 on the handle path, where the short write or the file's end is
# seen, as on Linux; Display Output under DOS 1 reports nothing.
# GLYPHUNP.COM unpacks onto the same kinds of disk (under every version):
# the run must end with "Can't write output file!", exit status 1 (0
# under DOS 1), and leave the disk as it was, without the file or its
# temporary.
set -u

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIPPED: a disk that fills up is a tmpfs, and mounting one needs root"
  exit 77
fi
if [[ -z ${GLYPH_PRIVATE_MOUNTS:-} ]]; then
  GLYPH_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi

com=$(realpath "$1")
linux_binglyph=$(realpath "$2")
linux_glyphbin=$(realpath "$3")
work=$(realpath -m "$4")

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work/drive/IO" "$work/linux"
cp "$com/BINGLYPH.COM" "$com/GLYPHBIN.COM" "$com/GLYPHUNP.COM" "$work/drive/"
linux_glyphpack=$(dirname "$linux_binglyph")/glyphpack
[[ -x $linux_glyphpack ]] || { echo "$linux_glyphpack is missing: make test-dos builds it" >&2; exit 2; }
# Bytes whose glyph text (80000 characters) and glyph text whose bytes
# (75000) are larger than the 64 KiB disk that fills part-way.
head -c 60000 /dev/urandom > "$work/drive/DATA.BIN"
head -c 75000 /dev/urandom > "$work/linux/raw"
"$linux_binglyph" "$work/linux/raw" "$work/drive/GLYPHS.TXT" > /dev/null
# The expected files of an input: Linux's output and console.
expect() { # program input expected_prefix
  local linux_program=$linux_binglyph
  [[ $1 == glyphbin ]] && linux_program=$linux_glyphbin
  "$linux_program" "$work/drive/$2" "$3.out" > "$3.con"
}
expect binglyph DATA.BIN "$work/linux/binglyph"
expect glyphbin GLYPHS.TXT "$work/linux/glyphbin"

# Packed text of files larger than the disk that fills part-way and than
# an empty 16 KiB disk (by 1,616 bytes, within what DOSBox keeps in its
# host's buffer).
for size in 70000 18000; do
  head -c "$size" /dev/urandom > "$work/linux/U$size.BIN"
  (cd "$work/linux" && "$linux_glyphpack" "U$size.BIN" "$work/drive/U$size.TXT" > /dev/null)
done

# Runs onto an empty 16 KiB disk whose file there (the output, or the
# console's text) is meant to be 16,388 to 20,384 bytes: DOSBox keeps the
# bytes past the full disk in its host's buffer, up to 4 KiB, and reports
# every write as done.  Program, what goes to the disk (the console's
# text appended too, with >>, to a file of 4 KiB there), and the size of
# the input (for GLYPHBIN, of the bytes whose glyph text is the input).
brim_runs=(
  "binglyph output 12291" "binglyph output 13500" "binglyph output 15288"
  "glyphbin output 16389" "glyphbin output 18000" "glyphbin output 20382"
  "binglyph console 11880" "binglyph console 13000" "binglyph console 14750"
  "glyphbin console 11900" "glyphbin console 13000" "glyphbin console 14700"
  "binglyph append 9400" "glyphbin append 9400"
)
head -c 4096 /dev/urandom > "$work/linux/appended_to"
for run in "${brim_runs[@]}"; do
  read -r program target size <<< "$run"
  head -c "$size" /dev/urandom > "$work/linux/raw"
  input=B$size.BIN
  if [[ $program == glyphbin ]]; then
    input=G$size.TXT
    "$linux_binglyph" "$work/linux/raw" "$work/drive/$input" > /dev/null
  else
    cp "$work/linux/raw" "$work/drive/$input"
  fi
  expect "$program" "$input" "$work/linux/$program$size"
  # What meets the disk must be of the sizes this is about.
  if [[ $target == output ]]; then
    meant=$(stat -c %s "$work/linux/$program$size.out")
  else
    meant=$(stat -c %s "$work/linux/$program$size.con")
    [[ $target == append ]] && meant=$((meant + 4096))
  fi
  if [[ $meant -lt 16388 || $meant -gt 20384 ]]; then
    echo "$program of $size bytes would write $meant bytes to the disk" >&2
    exit 2
  fi
done

# One DOSBox start a version, each run on a tmpfs of its own as a drive of
# its own: D: to Y:.
drives=(D E F G H I J K L M N O P Q R S T U V W X Y)
declare -A version_command=([5]= [3]='ver set 3 30' [2]='ver set 2 0' [1]='ver set 1 0')
runs=()
n=0
add_disk() { # size
  disk=$work/disk$n
  mkdir -p "$disk"
  if ! mount -t tmpfs -o "size=$1,mode=0777" glyph_dos_test "$disk"; then
    echo "SKIPPED: a tmpfs cannot be mounted here"
    exit 77
  fi
}
add_run() { # version fullness program target input expected
  local version=$1 fullness=$2 program=$3 target=$4 input=$5 expected=$6
  local drive=${drives[session_runs]} io="C:\\IO\\R$n"
  local output="$drive:OUT.DAT" console="$io.CON" redirection='>'
  # A name without a path, which DOS 1 takes too: C:\ is the current
  # directory.
  [[ $target != output && $target != unpack ]] && output="C:R$n.OUT" console="$drive:CONSOLE.TXT"
  [[ $target == append ]] && redirection='>>'
  {
    printf 'C:\\%s.COM C:%s %s %s %s\r\n' "${program^^}" "$input" "$output" "$redirection" "$console"
    printf 'IF ERRORLEVEL 1 ECHO 1 >> %s.ST\r\n' "$io"
    printf 'IF NOT ERRORLEVEL 1 ECHO 0 >> %s.ST\r\n' "$io"
  } >> "$batch"
  echo "mount $drive \"$work/disk$n\"" >> "$conf"
  runs+=("$n $version $fullness $program $target $expected")
  n=$((n + 1))
  session_runs=$((session_runs + 1))
}
# A DOSBox start of its own for a batch of runs under one version.
start_session() { # name version
  batch=$work/drive/$1.BAT conf=$work/dosbox$1.conf session_runs=0 session=$1
  printf '%s\r\n' "${version_command[$2]}" > "$batch"
  printf '[cpu]\ncycles=max\n[autoexec]\nmount c "%s"\n' "$work/drive" > "$conf"
}
run_session() {
  printf 'c:\nCALL C:\\%s.BAT\nexit\n' "$session" >> "$conf"
  SDL_VIDEODRIVER=dummy timeout 600 dosbox -conf "$conf" -exit > "$work/dosbox$session.log" 2>&1 ||
    fail "DOSBox ended with status $? (see $work/dosbox$session.log)"
}
for version in 5 3 2 1; do
  start_session "V$version" "$version"
  if [[ $version == 5 || $version == 1 ]]; then
    for fullness in part full; do
      for target in output console; do
      for program in binglyph glyphbin; do
        size=64k
        [[ $fullness == full ]] && size=16k
        add_disk "$size"
        # A disk full from the start: a filler takes every page.
        [[ $fullness == full ]] && dd if=/dev/zero of="$disk/FILLER" bs=4096 2> /dev/null
        input=DATA.BIN
        [[ $program == glyphbin ]] && input=GLYPHS.TXT
        add_run "$version" "$fullness" "$program" "$target" "$input" "$work/linux/$program"
      done
      done
    done
  fi
  for run in "${brim_runs[@]}"; do
    read -r program target size <<< "$run"
    add_disk 16k
    [[ $target == append ]] && cp "$work/linux/appended_to" "$disk/CONSOLE.TXT"
    input=B$size.BIN
    [[ $program == glyphbin ]] && input=G$size.TXT
    add_run "$version" brim "$program" "$target" "$input" "$work/linux/$program$size"
  done
  run_session
done
# GLYPHUNP: one start for all versions, a drive a run.
start_session UNPACK 5
for version in 5 3 2 1; do
  echo "${version_command[$version]:-ver set 5 0}" | sed 's/$/\r/' >> "$batch"
  for fullness in part full brim; do
    size=64k input=U70000.TXT
    [[ $fullness != part ]] && size=16k
    [[ $fullness == brim ]] && input=U18000.TXT
    add_disk "$size"
    [[ $fullness == full ]] && dd if=/dev/zero of="$disk/FILLER" bs=4096 2> /dev/null
    add_run "$version" "$fullness" glyphunp unpack "$input" "$work/linux/$input"
  done
done
run_session

message=$'Can\'t write output file!\r\n'
# How full the disk of a run is, as the messages say it.
disk_kind() { # fullness file_meant_for_it
  case $1 in
    part) echo "that fills up" ;;
    full) echo "full from the start" ;;
    brim) echo "of 16 KiB that its $(stat -c %s "$2") bytes overfill" ;;
  esac
}

# A run whose console went to the disk: the console's file is the start
# of the Linux console (after the 4 KiB it held, where it was appended to),
# the output is whole.
check_console_run() { # n version fullness program expected target
  local n=$1 version=$2 fullness=$3 program=$4 expected=$5 target=$6
  local what="DOS $version, $program with its console on a disk $(disk_kind "$fullness" "$expected.con")"
  local console=$work/disk$n/CONSOLE.TXT output=$work/drive/R$n.OUT
  local expected_console=$expected.con expected_output=$expected.out
  local size linux_size
  if [[ $target == append ]]; then
    what="$what, appended to 4 KiB"
    cmp -s -n 4096 "$console" "$work/linux/appended_to" ||
      fail "$what: the 4 KiB the console's file held are not as they were"
    tail -c +4097 "$console" > "$work/appended$n"
    console=$work/appended$n
  fi
  size=$(stat -c %s "$console" 2> /dev/null || echo 0)
  linux_size=$(stat -c %s "$expected_console")
  cmp -s -n "$size" "$console" "$expected_console" && [[ $size -lt $linux_size ]] ||
    fail "$what: the console ($size bytes) is not the start of the Linux console"
  [[ $fullness == full && $size -ne 0 ]] && fail "$what: $size bytes reached a full disk"
  [[ $fullness != full && $size -eq 0 ]] && fail "$what: nothing reached a disk with room"
  linux_size=$(stat -c %s "$expected_output")
  size=$(stat -c %s "$output" 2> /dev/null || echo 0)
  # DOS 1 writes whole records, the last one filled up with code 26.
  local whole=$linux_size
  [[ $version == 1 ]] && whole=$(( (linux_size + 127) / 128 * 128 ))
  cmp -s -n "$linux_size" "$output" "$expected_output" && [[ $size -eq $whole ]] ||
    fail "$what: the output ($size bytes) is not the whole Linux output"
  local expected_status=1 got_status
  [[ $version == 1 ]] && expected_status=0
  got_status=$(tr -d '\r' < "$work/drive/IO/R$n.ST" 2> /dev/null | sort | tail -1)
  [[ $got_status == "$expected_status" ]] ||
    fail "$what: exit status '$got_status', expected $expected_status"
}

# A run of GLYPHUNP: the banner and the message, and the disk as it was.
check_unpack_run() { # n version fullness
  local n=$1 version=$2 fullness=$3
  local what="DOS $version, GLYPHUNP to a disk $(disk_kind "$fullness" /dev/null)"
  [[ $fullness == brim ]] && what="DOS $version, GLYPHUNP to an empty disk of 16 KiB that the file overfills"
  local console expected_status=1 got_status
  console=$(cat "$work/drive/IO/R$n.CON"; echo x)
  console=${console%x}
  [[ $console == "GLYPHUNPACK "*$'\r\n'"$message" && $console != *$'\r\n'*$'\r\n'*$'\r\n'* ]] ||
    fail "$what: the console is not the banner and \"Can't write output file!\""
  [[ $version == 1 ]] && expected_status=0
  got_status=$(tr -d '\r' < "$work/drive/IO/R$n.ST" 2> /dev/null | sort | tail -1)
  [[ $got_status == "$expected_status" ]] ||
    fail "$what: exit status '$got_status', expected $expected_status"
  local left
  left=$(cd "$work/disk$n" && ls -A | grep -v '^FILLER$' | tr '\n' ' ')
  [[ -z $left ]] || fail "$what: the disk holds $left"
}

for run in "${runs[@]}"; do
  read -r n version fullness program target expected_files <<< "$run"
  if [[ $target == unpack ]]; then
    check_unpack_run "$n" "$version" "$fullness"
    continue
  fi
  if [[ $target != output ]]; then
    check_console_run "$n" "$version" "$fullness" "$program" "$expected_files" "$target"
    continue
  fi
  what="DOS $version, $program to a disk $(disk_kind "$fullness" "$expected_files.out")"
  console=$(tr -d '\0' < "$work/drive/IO/R$n.CON"; echo x)
  console=${console%x}
  expected=$(tr -d '\0' < "$expected_files.con"; echo x)
  expected=${expected%x}
  banner=${expected%%$'\r\n'*}$'\r\n'
  if [[ $console != "$banner"*"$message" ]]; then
    fail "$what: the console does not go from the banner to \"Can't write output file!\""
  else
    # The echo, line ends taken out, is the start of the Linux echo; all
    # of it where every write seemed to succeed and the loss shows only
    # once the output is closed.
    echo_text=${console#"$banner"}
    echo_text=${echo_text%"$message"}
    echo_text=${echo_text//$'\r\n'/}
    linux_echo=${expected#"$banner"}
    linux_echo=${linux_echo//$'\r\n'/}
    if [[ $fullness == brim ]]; then
      [[ $echo_text == "$linux_echo" ]] || fail "$what: the echo is not the whole Linux echo"
    else
      [[ $linux_echo == "$echo_text"* && ${#echo_text} -lt ${#linux_echo} ]] ||
        fail "$what: the echo is not the start of the Linux echo"
    fi
  fi
  expected_status=1
  [[ $version == 1 ]] && expected_status=0
  got_status=$(tr -d '\r' < "$work/drive/IO/R$n.ST" 2> /dev/null | sort | tail -1)
  [[ $got_status == "$expected_status" ]] ||
    fail "$what: exit status '$got_status', expected $expected_status"
  output=$work/disk$n/OUT.DAT
  size=$(stat -c %s "$output" 2> /dev/null || echo missing)
  if [[ $size == missing ]]; then
    fail "$what: no output file"
    continue
  fi
  linux_size=$(stat -c %s "$expected_files.out")
  cmp -s -n "$size" "$output" "$expected_files.out" && [[ $size -lt $linux_size ]] ||
    fail "$what: the output ($size bytes) is not the start of the Linux output"
  if [[ $fullness == full && $size -ne 0 ]]; then
    fail "$what: $size bytes reached a full disk"
  fi
  if [[ $fullness != full && $size -eq 0 ]]; then
    fail "$what: nothing reached a disk with room"
  fi
  # DOS 1 writes whole records, and the fill of a last one never follows
  # a failed write.
  if [[ $version == 1 && $((size % 128)) -ne 0 ]]; then
    fail "$what: $size bytes are not whole records"
  fi
done
for ((i = 0; i < n; ++i)); do umount "$work/disk$i"; done

echo "${#runs[@]} runs onto full disks checked in DOSBox, $failures failures."
[[ $failures -eq 0 ]]
