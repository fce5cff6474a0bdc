#!/usr/bin/env bash
# dosbox_full_disk.sh COM_FOLDER LINUX_BINGLYPH LINUX_GLYPHBIN WORK_FOLDER
#
# BINGLYPH.COM and GLYPHBIN.COM in DOSBox writing to disks that fill up
# part-way through the conversion and to disks full from the start, on the
# handle path (DOS 5) and the file control block path (`ver set 1 0`).
# DOSBox's own `mount -freesize` only changes the free space it reports, so
# each disk is a small tmpfs, mounted in a mount namespace of the test's own
# (it needs root; without it the test is skipped with exit status 77).
# A run must end with "Can't write output file!", exit status 1 (0 under
# DOS 1, which has none), an echo that is the start of the Linux echo, and
# an output that is the start of the Linux output.
# The same disks also take the console's text instead (standard output
# redirected there, the output on a disk with room): the output must be
# whole, the console's file the start of the Linux console, and the exit
# status 1 on the handle path, where the short write is seen, as on Linux;
# Display Output under DOS 1 reports nothing.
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
cp "$com/BINGLYPH.COM" "$com/GLYPHBIN.COM" "$work/drive/"
# Bytes whose glyph text (80000 characters) and glyph text whose bytes
# (75000) are larger than the 64 KiB disk that fills part-way.
head -c 60000 /dev/urandom > "$work/drive/DATA.BIN"
head -c 75000 /dev/urandom > "$work/linux/raw"
"$linux_binglyph" "$work/linux/raw" "$work/drive/GLYPHS.TXT" > /dev/null
for program in binglyph glyphbin; do
  input=DATA.BIN
  [[ $program == glyphbin ]] && input=GLYPHS.TXT
  linux_program=$linux_binglyph
  [[ $program == glyphbin ]] && linux_program=$linux_glyphbin
  "$linux_program" "$work/drive/$input" "$work/linux/$program.out" > "$work/linux/$program.con"
done

# One tmpfs a run, as a drive of its own: D: to S:.
drives=(D E F G H I J K L M N O P Q R S)
runs=()
n=0
batch=$work/drive/RUNS.BAT
: > "$batch"
for version in 5 1; do
  [[ $version == 1 ]] && printf 'ver set 1 0\r\n' >> "$batch"
  for fullness in part full; do
    for target in output console; do
    for program in binglyph glyphbin; do
      drive=${drives[n]}
      disk=$work/disk$n
      mkdir -p "$disk"
      size=64k
      [[ $fullness == full ]] && size=16k
      if ! mount -t tmpfs -o "size=$size,mode=0777" glyph_dos_test "$disk"; then
        echo "SKIPPED: a tmpfs cannot be mounted here"
        exit 77
      fi
      # A disk full from the start: a filler takes every page.
      [[ $fullness == full ]] && dd if=/dev/zero of="$disk/FILLER" bs=4096 2> /dev/null
      input=DATA.BIN
      [[ $program == glyphbin ]] && input=GLYPHS.TXT
      io="C:\\IO\\R$n"
      output="$drive:OUT.DAT" console="$io.CON"
      # A name without a path, which DOS 1 takes too: C:\ is the current
      # directory.
      [[ $target == console ]] && output="C:R$n.OUT" console="$drive:CONSOLE.TXT"
      {
        printf 'C:\\%s.COM C:%s %s > %s\r\n' "${program^^}" "$input" "$output" "$console"
        printf 'IF ERRORLEVEL 1 ECHO 1 >> %s.ST\r\n' "$io"
        printf 'IF NOT ERRORLEVEL 1 ECHO 0 >> %s.ST\r\n' "$io"
      } >> "$batch"
      runs+=("$n $version $fullness $program $drive $target")
      n=$((n + 1))
    done
    done
  done
done

{
  echo "[cpu]"
  echo "cycles=max"
  echo "[autoexec]"
  echo "mount c \"$work/drive\""
  for run in "${runs[@]}"; do
    read -r n version fullness program drive target <<< "$run"
    echo "mount $drive \"$work/disk$n\""
  done
  echo "c:"
  echo "CALL C:\\RUNS.BAT"
  echo "exit"
} > "$work/dosbox.conf"

SDL_VIDEODRIVER=dummy timeout 600 dosbox -conf "$work/dosbox.conf" -exit > "$work/dosbox.log" 2>&1 ||
  fail "DOSBox ended with status $? (see $work/dosbox.log)"

message=$'Can\'t write output file!\r\n'
# A run whose console went to the disk: the console's file is the start
# of the Linux console, the output is whole.
check_console_run() { # n version fullness program drive
  local n=$1 version=$2 fullness=$3 program=$4 drive=$5
  local what="DOS $version, $program with its console on a disk that is $fullness"
  local console=$work/disk$n/CONSOLE.TXT output=$work/drive/R$n.OUT
  local expected_console=$work/linux/$program.con expected_output=$work/linux/$program.out
  local size linux_size
  size=$(stat -c %s "$console" 2> /dev/null || echo 0)
  linux_size=$(stat -c %s "$expected_console")
  cmp -s -n "$size" "$console" "$expected_console" && [[ $size -lt $linux_size ]] ||
    fail "$what: the console ($size bytes) is not the start of the Linux console"
  [[ $fullness == full && $size -ne 0 ]] && fail "$what: $size bytes reached a full disk"
  [[ $fullness == filling && $size -eq 0 ]] && fail "$what: nothing reached a disk with room"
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

for run in "${runs[@]}"; do
  read -r n version fullness program drive target <<< "$run"
  if [[ $target == console ]]; then
    check_console_run "$n" "$version" "$([[ $fullness == full ]] && echo full || echo filling)" \
      "$program" "$drive"
    continue
  fi
  what="DOS $version, $program to a disk that is $([[ $fullness == full ]] && echo full || echo filling)"
  console=$(tr -d '\0' < "$work/drive/IO/R$n.CON"; echo x)
  console=${console%x}
  expected=$(tr -d '\0' < "$work/linux/$program.con"; echo x)
  expected=${expected%x}
  banner=${expected%%$'\r\n'*}$'\r\n'
  if [[ $console != "$banner"*"$message" ]]; then
    fail "$what: the console does not go from the banner to \"Can't write output file!\""
  else
    # The echo, line ends taken out, is the start of the Linux echo.
    echo_text=${console#"$banner"}
    echo_text=${echo_text%"$message"}
    echo_text=${echo_text//$'\r\n'/}
    linux_echo=${expected#"$banner"}
    linux_echo=${linux_echo//$'\r\n'/}
    [[ $linux_echo == "$echo_text"* && ${#echo_text} -lt ${#linux_echo} ]] ||
      fail "$what: the echo is not the start of the Linux echo"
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
  linux_size=$(stat -c %s "$work/linux/$program.out")
  cmp -s -n "$size" "$output" "$work/linux/$program.out" && [[ $size -lt $linux_size ]] ||
    fail "$what: the output ($size bytes) is not the start of the Linux output"
  if [[ $fullness == full && $size -ne 0 ]]; then
    fail "$what: $size bytes reached a full disk"
  fi
  if [[ $fullness == part && $size -eq 0 ]]; then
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
