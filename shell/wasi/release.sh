# The WASI artefact of a release: glyph-converters-VERSION.html, the web
# page, one file that converts both ways offline.  Sourced by
# mk/release.sh, .ci/release.sh and tests/release_reproducible_test.sh;
# what the functions may use is said in mk/release.sh.

release_tools() {
  . "${source:-.}/shell/wasi/missing_toolchain.sh"
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
}

release_artefacts() {
  echo "$name.html"
}

release_build() {
  local build=$work/wasi
  step "web page"
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/shell/wasi/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release > "$build.log"
  cmake --build "$build" --parallel "$jobs" --target web_page >> "$build.log"
  cp "$build/$name.html" "$release/"
}
