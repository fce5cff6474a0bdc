#!/bin/sh
# include_boundaries.sh SOURCE BUILD
# Reads the dependency lists that the compiler wrote beside the objects of
# the build folder BUILD (the .d files of -MD: every file each object was
# compiled from, as the compiler resolved its includes) and fails on any
# that crosses a platform's boundary.  The platforms are the folders of
# SOURCE/shell named in shell/platforms.txt; shared code is the rest of
# shell/, encoder/, decoder/ and checksum/.
#   - A file of a platform's folder takes no file of another platform.
#   - A shared file takes one file of one platform only: its
#     platform_limits.h.
# Other files (tests, benchmarks, fuzz targets) may take what they test.
set -eu
source=$(cd "$1" && pwd -P)
build=$2
[ -d "$build" ] || { echo "FAIL: no build folder $build"; exit 1; }
platforms=$(awk '/^[^#]/ { print $1 }' "$source/shell/platforms.txt" | tr '\n' ' ')
lists=$(find "$build" -name '*.d' -path '*CMakeFiles*' | sort)
[ -n "$lists" ] || { echo "FAIL: $build holds no dependency lists (-MD) to check"; exit 1; }

# shellcheck disable=SC2086
awk -v root="$source" -v platforms="$platforms" '
  # The path with "." and ".." taken out.
  function tidy(path,   part, count, i, kept, out) {
    count = split(path, part, "/"); kept = 0
    for (i = 1; i <= count; i++) {
      if (part[i] == "" || part[i] == ".") continue
      if (part[i] == "..") { if (kept > 0) kept--; continue }
      keep[++kept] = part[i]
    }
    out = ""
    for (i = 1; i <= kept; i++) out = out "/" keep[i]
    return out
  }
  # "platform NAME", "shared" or "other".
  function side(path,   inside, part) {
    if (index(path, root "/") != 1) return "other"
    inside = substr(path, length(root) + 2)
    if (inside ~ /^(encoder|decoder|checksum)\//) return "shared"
    if (inside !~ /^shell\//) return "other"
    split(inside, part, "/")
    if ((part[2] in platform) && part[3] != "") return "platform " part[2]
    return "shared"
  }
  function check(   i, from, to, named, limits_of) {
    if (count == 0) return
    from = side(word[1]); limits_of = ""
    for (i = 2; i <= count; i++) {
      to = side(word[i])
      if (to !~ /^platform /) continue
      if (from ~ /^platform / && to != from) {
        print "FAIL: " word[1] " (" from ") takes " word[i] " (" to ")"; failures++
      } else if (from == "shared") {
        named = word[i]; sub(/.*\//, "", named)
        if (named != "platform_limits.h" || (limits_of != "" && limits_of != to)) {
          print "FAIL: shared " word[1] " takes " word[i] " (" to ")"; failures++
        }
        limits_of = to
      }
    }
    checked++
    count = 0
  }
  BEGIN { split(platforms, names, " "); for (n in names) platform[names[n]] = 1 }
  FNR == 1 { check(); sub(/^[^:]*: */, "") }
  {
    sub(/\\$/, "")
    for (i = 1; i <= NF; i++) word[++count] = tidy($i)
  }
  END {
    check()
    if (failures > 0) exit 1
    print checked " dependency lists checked: no include crosses a platform boundary"
  }
' $lists
