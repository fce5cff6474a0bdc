# The Windows artefact of a release: glyph-converters-VERSION-win64.zip,
# the programs, MANUAL.txt and LICENSE.txt.  Sourced by mk/release.sh,
# .ci/release.sh and tests/release_reproducible_test.sh; what the
# functions may use is said in mk/release.sh.

release_tools() {
  command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64)
}

release_artefacts() {
  echo "$name-win64.zip"
}

release_build() {
  local build=$work/windows
  step "Windows"
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/shell/windows/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release > "$build.log"
  cmake --build "$build" --parallel "$jobs" >> "$build.log"
  (cd "$build" && cpack -G ZIP --config CPackConfig.cmake -B "$build/packages") >> "$build.log"
  repack_zip "$build/packages/$name-win64.zip"
  cp "$build/packages/$name-win64.zip" "$release/"
}
