# Sourced by the whole-process benchmarks of each platform, once build and
# rounds are set.  Each round is one hyperfine run of every command, its
# times in roundN.csv of the current folder.

# bench_folder PREFIX: makes a fresh folder in /dev/shm (the build folder
# where there is none) and prints its path.
bench_folder() {
  place=/dev/shm
  [ -d "$place" ] && [ -w "$place" ] || place=$build
  mktemp -d "$place/$1.XXXXXX"
}

# field NAME COLUMN: that column of NAME's row, one line per round.
field() {
  for round in $(seq "$rounds"); do
    awk -F, -v name="$1" -v column="$2" '$1 == name { print $column }' "round$round.csv"
  done
}

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }

# ratio A B COLUMN: the median over rounds of A's value over B's.
ratio() {
  for round in $(seq "$rounds"); do
    awk -F, -v a="$1" -v b="$2" -v column="$3" \
      '$1 == a { x = $column } $1 == b { y = $column } END { print x / y }' "round$round.csv"
  done | median
}

# print_medians WIDTH NAME...: the median wall, user and system time of each
# command over the rounds, one row a command.
print_medians() {
  width=$1
  shift
  printf "%-${width}s %8s %8s %8s\n" command wall user system
  for name; do
    printf "%-${width}s %8s %8s %8s\n" "$name" "$(field "$name" 2 | median)" \
      "$(field "$name" 5 | median)" "$(field "$name" 6 | median)"
  done
}
