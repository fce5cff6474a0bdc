# Sourced by the DOS benchmarks, once work is set.
# timed_dosbox CPU_SETTINGS FOLDER BATCH_LINES...: the seconds of one DOSBox
# start, with no window, that runs the batch lines in FOLDER of $work,
# which it mounts as C:; CPU_SETTINGS are the lines of its [cpu] section
# (printf escapes allowed).
timed_dosbox() {
  local cpu=$1 folder=$2
  shift 2
  printf '%s\r\n' "$@" > "$work/RUN.BAT"
  printf "[cpu]\n$cpu\n[autoexec]\nmount c \"%s\"\nc:\nCD %s\nCALL C:\\\\RUN.BAT\nexit\n" \
    "$work" "$folder" > "$work/dosbox.conf"
  local start end
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=dummy dosbox -conf "$work/dosbox.conf" -exit > /dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
