# The Linux artefacts of a release: for each CPU, a .deb and a .tar.gz of
# the same tree, with README and LICENSE:
#   glyph-converters_VERSION_ARCH.deb
#   glyph-converters-VERSION-Linux-ARCH.tar.gz
# for amd64 (the host's compiler), arm64, s390x and i386 (the toolchain
# files of this folder).  Sourced by mk/release.sh, .ci/release.sh and
# tests/release_reproducible_test.sh; what the functions may use is said
# in mk/release.sh.

# Each CPU as Debian names it, and the toolchain file that builds for it
# (none: the host's compiler).
release_cpus=(amd64: arm64:aarch64 s390x:s390x i386:i386)

release_tools() {
  command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
  command -v clang >/dev/null 2>&1 || missing+=(clang)
  dpkg -s g++-multilib >/dev/null 2>&1 || missing+=(g++-multilib)
  local target triple arch
  for target in aarch64-linux-gnu:arm64 s390x-linux-gnu:s390x; do
    triple=${target%:*} arch=${target#*:}
    command -v "$triple-ld" >/dev/null 2>&1 || missing+=("binutils-$triple")
    dpkg -s "libstdc++-12-dev-$arch-cross" >/dev/null 2>&1 || missing+=("libstdc++-12-dev-$arch-cross")
  done
}

release_artefacts() {
  local pair
  for pair in "${release_cpus[@]}"; do
    echo "glyph-converters_${version}_${pair%%:*}.deb"
    echo "$name-Linux-${pair%%:*}.tar.gz"
  done
}

release_build() {
  local pair arch toolchain build options deb tarball artefact
  for pair in "${release_cpus[@]}"; do
    arch=${pair%%:*} toolchain=${pair#*:}
    build=$work/linux-$arch
    step "Linux $arch"
    options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
    [[ -n $toolchain ]] && options+=(-DCMAKE_TOOLCHAIN_FILE="$source/shell/posix/toolchain-$toolchain.cmake")
    cmake -S "$source" -B "$build" "${options[@]}" > "$build.log"
    cmake --build "$build" --parallel "$jobs" --target binglyph glyphbin >> "$build.log"
    (cd "$build" && cpack -G "DEB;TGZ" --config CPackConfig.cmake -B "$build/packages") >> "$build.log"
    deb=$build/packages/glyph-converters_${version}_$arch.deb
    tarball=$build/packages/$name-Linux-$arch.tar.gz
    for artefact in "$deb" "$tarball"; do
      [[ -f $artefact ]] || { echo "cpack made no $(basename "$artefact") (see $build.log)" >&2; exit 1; }
    done
    repack_tar "$tarball"
    cp "$deb" "$tarball" "$release/"
  done
}

# release_check RELEASE SCRATCH SOURCE: each CPU's packages: the .deb says
# its architecture, and its programs and the tarball's are built for that
# CPU; the tarball holds SOURCE's README.md and LICENSE.
release_check() {
  local one=$1 scratch=$2 tree=$3 pair arch deb program text
  local -A machine=([amd64]=x86-64 [arm64]=aarch64 [s390x]=S/390 [i386]=80386)
  for pair in "${release_cpus[@]}"; do
    arch=${pair%%:*}
    deb=$one/glyph-converters_${version}_$arch.deb
    [[ $(dpkg-deb -f "$deb" Architecture 2>/dev/null) == "$arch" ]] ||
      fail "$(basename "$deb") is for '$(dpkg-deb -f "$deb" Architecture 2>/dev/null)'"
    mkdir -p "$scratch/deb-$arch" "$scratch/tar-$arch"
    dpkg-deb -x "$deb" "$scratch/deb-$arch" 2>/dev/null
    tar -xzf "$one/$name-Linux-$arch.tar.gz" -C "$scratch/tar-$arch" 2>/dev/null
    for program in "$scratch/deb-$arch/usr/bin/binglyph" "$scratch/tar-$arch/$name-Linux-$arch/bin/glyphbin"; do
      file -b "$program" 2>/dev/null | grep -q "${machine[$arch]}" ||
        fail "$program is not for $arch: $(file -b "$program" 2>/dev/null)"
    done
    for text in README.md LICENSE; do
      cmp -s "$tree/$text" "$scratch/tar-$arch/$name-Linux-$arch/$text" ||
        fail "the $arch tarball does not hold $text"
    done
  done
}
