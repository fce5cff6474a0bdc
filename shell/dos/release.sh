# The DOS artefacts of a release: glyph-converters-VERSION-dos.zip and the
# floppy image glyph-converters-VERSION-dos.img, both with the .COM files
# and README.TXT.  Sourced by mk/release.sh, .ci/release.sh and
# tests/release_reproducible_test.sh; what the functions may use is said
# in mk/release.sh.

release_tools() {
  dpkg -s g++-multilib >/dev/null 2>&1 || missing+=(g++-multilib)
  command -v mformat >/dev/null 2>&1 || missing+=(mtools)
}

release_artefacts() {
  echo "$name-dos.zip"
  echo "$name-dos.img"
}

release_build() {
  local build=$work/dos
  step "DOS"
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/shell/dos/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release > "$build.log"
  cmake --build "$build" --parallel "$jobs" --target package_dos >> "$build.log"
  cp "$build/$name-dos.zip" "$build/$name-dos.img" "$release/"
}
