#!/bin/sh
# platform_choice_test.sh CMAKE SOURCE
# How a build folder's platform is chosen, configured from made-up
# toolchain files that name a platform and nothing else (the host's
# compiler builds the project): each case is the platform the toolchain
# names (none: no toolchain file), the GLYPH_PLATFORM given (none: not
# given), and what CMake must do: configure for a platform, which its
# cache then holds, or stop with a message that holds the given words.  The platforms are those of SOURCE's
# shell/platforms.txt: the host's, and another.
set -u
cmake=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
host=$(awk '/^[^#]/ && $2 == "host" { print $1 }' "$source/shell/platforms.txt")
other=$(awk '/^[^#]/ && $2 != "host" { print $1; exit }' "$source/shell/platforms.txt")
[ -n "$host" ] && [ -n "$other" ] || { echo "FAIL: no host and other platform in platforms.txt"; exit 1; }
failures=0

# case_of NAME TOOLCHAIN_PLATFORM GLYPH_PLATFORM "configures: PLATFORM"|"stops: WORDS"
case_of() {
  name=$1 named=$2 given=$3 expected=$4
  build=$work/build-$name
  set --
  if [ "$named" != none ]; then
    printf 'set(GLYPH_TOOLCHAIN_PLATFORM %s)\n' "$named" > "$work/$name.cmake"
    set -- "$@" "-DCMAKE_TOOLCHAIN_FILE=$work/$name.cmake"
  fi
  [ "$given" = none ] || set -- "$@" "-DGLYPH_PLATFORM=$given"
  if "$cmake" -S "$source" -B "$build" -DBUILD_TESTING=OFF "$@" > "$work/said" 2>&1; then
    got="configures: $(sed -n 's/^GLYPH_PLATFORM:STRING=//p' "$build/CMakeCache.txt")"
  else
    got="stops: $(tr -s ' \n' '  ' < "$work/said")"
  fi
  case $expected in
    configures:*) [ "$got" = "$expected" ] && ok=yes || ok=no ;;
    *) case $got in "stops: "*"${expected#stops: }"*) ok=yes ;; *) ok=no ;; esac ;;
  esac
  if [ $ok = yes ]; then
    echo "ok: $name"
  else
    echo "FAIL: $name: expected \"$expected\", got \"${got%%: *}\":"; cat "$work/said"
    failures=$((failures + 1))
  fi
  rm -rf "$build"
}

case_of no_toolchain_is_the_host none none "configures: $host"
case_of toolchain_of_the_host "$host" none "configures: $host"
case_of toolchain_and_platform_agree "$host" "$host" "configures: $host"
case_of toolchain_and_platform_disagree "$host" "$other" \
  "stops: GLYPH_PLATFORM is $other, but the toolchain file $work/toolchain_and_platform_disagree.cmake builds for the platform $host"
case_of toolchain_names_no_platform_of_the_list no_such_platform none \
  "stops: The platform no_such_platform, chosen by the toolchain file"
case_of platform_given_is_not_of_the_list none no_such_platform \
  "stops: The platform no_such_platform, chosen by GLYPH_PLATFORM, is none of those"
case_of other_platform_without_its_toolchain none "$other" \
  "stops: The platform $other is not the host's: a build for it needs its toolchain file"

[ "$failures" -eq 0 ] || exit 1
echo "every choice of platform as expected"
