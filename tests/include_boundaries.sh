#!/bin/sh
# include_boundaries.sh SOURCE BUILD
# Reads the dependency lists that the compiler wrote beside the objects of
# the build folder BUILD (the .d files of -MD: every file each object was
# compiled from, as the compiler resolved its includes) and fails on any
# that takes from a tier it may not.  The tiers of SOURCE, lowest first:
#   core       glyph/: the format, the echo, the windows, the line loop;
#   converter  encoder/ and decoder/, each its own, and beside them
#              checksum/ (SHA-256) and packing/ (the packed form's check
#              words and recorded names);
#   common     the files of shell/ that every platform shares;
#   family     shell/descriptors/: what the platforms on a POSIX-style C
#              library share;
#   platform   each folder of shell/ named in shell/platforms.txt;
#   program    programs/: the front end joined to a converter.
# The rules:
#   - core takes only core; a converter only core and its own folder.
#   - Above the converters, a file takes of them only their entry points
#     (encoder/encoder.h, decoder/decoder.h, checksum/sha256.h,
#     packing/packed_form.h).
#   - common takes no family or platform file but one platform's
#     platform_limits.h; family none but that; a platform takes no other
#     platform's file; no file of shell/ takes a program.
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
  # The tier of a path: "core", "converter encoder", "converter decoder",
  # "converter checksum", "common", "family", "platform NAME", "program"
  # or "other".
  function side(path,   inside, part) {
    if (index(path, root "/") != 1) return "other"
    inside = substr(path, length(root) + 2)
    split(inside, part, "/")
    if (part[1] == "glyph") return "core"
    if (part[1] == "encoder" || part[1] == "decoder" || part[1] == "checksum" || part[1] == "packing") return "converter " part[1]
    if (part[1] == "programs") return "program"
    if (part[1] != "shell") return "other"
    if (part[2] == "descriptors" && part[3] != "") return "family"
    if ((part[2] in platform) && part[3] != "") return "platform " part[2]
    return "common"
  }
  function is_entry_point(path) {
    return path == root "/encoder/encoder.h" || path == root "/decoder/decoder.h" ||
           path == root "/checksum/sha256.h" || path == root "/packing/packed_form.h"
  }
  function is_limits(path,   named) {
    named = path; sub(/.*\//, "", named)
    return named == "platform_limits.h"
  }
  # Why from may not take path (of tier to), or "" when it may.
  function refusal(from, to, path) {
    if (from == "other" || to == "other" || to == "core" || to == from) return ""
    if (from == "core") return "core takes only core"
    if (from ~ /^converter /) return "a converter takes only core and its own folder"
    if (to ~ /^converter /) return is_entry_point(path) ? "" : "takes a converter beyond its entry point"
    if (to == "program") return "takes a program"
    if (from == "program") {
      if (to !~ /^platform / || is_limits(path)) return ""
      return "a program takes of a platform only its platform_limits.h"
    }
    if (to == "common") return ""
    if (from ~ /^platform /) {
      if (to == "family") return ""
      return "a platform takes no other platform"
    }
    # common or family, taking family or a platform
    if (to == "family") return "common takes no family file"
    if (is_limits(path)) return ""
    return "shared code takes of a platform only its platform_limits.h"
  }
  function check(   i, from, to, why, limits_of) {
    if (count == 0) return
    from = side(word[1]); limits_of = ""
    for (i = 2; i <= count; i++) {
      to = side(word[i])
      why = refusal(from, to, word[i])
      if (why == "" && to ~ /^platform / && from !~ /^(platform |other$)/) {
        if (limits_of != "" && limits_of != to) why = "takes the files of two platforms"
        limits_of = to
      }
      if (why != "") {
        print "FAIL: " word[1] " (" from ") takes " word[i] " (" to "): " why; failures++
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
    print checked " dependency lists checked: every include takes from a tier below or its own"
  }
' $lists
