# The Linux artefacts of a release: for each CPU, a .deb and a .tar.gz,
# the tarball's programs linked statically, with a README of its own and
# LICENSE:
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
  # release_check runs the tarballs' ARM and IBM Z programs under qemu
  # and reads the programs' headers.
  command -v qemu-aarch64 >/dev/null 2>&1 || missing+=(qemu-user)
  command -v readelf >/dev/null 2>&1 || missing+=(binutils)
}

release_artefacts() {
  local pair
  for pair in "${release_cpus[@]}"; do
    echo "glyph-converters_${version}_${pair%%:*}.deb"
    echo "$name-Linux-${pair%%:*}.tar.gz"
  done
}

# The .deb holds programs that use the system's C library, as Debian wants
# them; the tarball, for any Linux, programs linked statically, which run
# whatever C library the system has.  So each CPU has two builds.
# release_linux_build FOLDER TOOLCHAIN GENERATOR [OPTION...]: configures,
# builds and packages the programs in FOLDER.
release_linux_build() {
  local build=$1 toolchain=$2 generator=$3
  shift 3
  local options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@")
  [[ -n $toolchain ]] && options+=(-DCMAKE_TOOLCHAIN_FILE="$source/shell/posix/toolchain-$toolchain.cmake")
  cmake -S "$source" -B "$build" "${options[@]}" > "$build.log"
  cmake --build "$build" --parallel "$jobs" --target glyph_programs >> "$build.log"
  (cd "$build" && cpack -G "$generator" --config CPackConfig.cmake -B "$build/packages") >> "$build.log"
}

release_build() {
  local pair arch toolchain deb tarball artefact
  for pair in "${release_cpus[@]}"; do
    arch=${pair%%:*} toolchain=${pair#*:}
    step "Linux $arch"
    release_linux_build "$work/linux-$arch" "$toolchain" DEB
    release_linux_build "$work/linux-$arch-static" "$toolchain" TGZ -DGLYPH_STATIC_PROGRAMS=ON
    deb=$work/linux-$arch/packages/glyph-converters_${version}_$arch.deb
    tarball=$work/linux-$arch-static/packages/$name-Linux-$arch.tar.gz
    for artefact in "$deb" "$tarball"; do
      [[ -f $artefact ]] || { echo "cpack made no $artefact (see its build's log)" >&2; exit 1; }
    done
    repack_tar "$tarball"
    cp "$deb" "$tarball" "$release/"
  done
}

# release_run_alone EMULATOR FOLDER SCRATCH: a round trip of 300 bytes
# through the binglyph and glyphbin in FOLDER with no library at hand:
# under EMULATOR with an empty folder of SCRATCH as the root of the
# emulated system, or, with no emulator, chrooted into FOLDER as root
# (else run as they are).
release_run_alone() {
  local emulator=$1 folder=$2 empty=$3/empty
  head -c 300 /dev/urandom > "$folder/data"
  if [[ -n $emulator ]]; then
    mkdir -p "$empty"
    (cd "$folder" && $emulator -L "$empty" ./binglyph data data.txt &&
       $emulator -L "$empty" ./glyphbin data.txt data.back) > /dev/null
  elif [[ $(id -u) -eq 0 ]]; then
    chroot "$folder" /binglyph /data /data.txt > /dev/null && chroot "$folder" /glyphbin /data.txt /data.back > /dev/null
  else
    (cd "$folder" && ./binglyph data data.txt && ./glyphbin data.txt data.back) > /dev/null
  fi && cmp -s "$folder/data" "$folder/data.back"
}

# release_check RELEASE SCRATCH SOURCE: each CPU's packages: the .deb says
# its architecture, and its programs and the tarball's are built for that
# CPU and stripped; the tarball holds SOURCE's LICENSE and a README that
# names only files it holds and says how the programs are linked, and its
# programs are linked statically and run where no library is: in a folder
# of their own as the root (chroot, as root; else as they are) or under
# qemu with an empty folder as the root of the emulated system.  The
# guide's command for Linux accepts a folder with only some of the files,
# and refuses one that was changed on its way.
release_check() {
  local one=$1 scratch=$2 tree=$3 pair arch deb program top check
  local -A machine=([amd64]=x86-64 [arm64]=aarch64 [s390x]=S/390 [i386]=80386)
  local -A emulator=([amd64]= [arm64]=qemu-aarch64 [s390x]=qemu-s390x [i386]=)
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
      file -b "$program" 2>/dev/null | grep -q "not stripped" && fail "$program is not stripped"
    done
    top=$scratch/tar-$arch/$name-Linux-$arch
    cmp -s "$tree/LICENSE" "$top/LICENSE" || fail "the $arch tarball does not hold LICENSE"
    bash "$tree/tests/readme_paths.sh" "$top" "$top/README" ||
      fail "the $arch tarball's README names files that it does not hold"
    grep -q "statically" "$top/README" || fail "the $arch tarball's README does not say how its programs are linked"
    mkdir -p "$scratch/alone-$arch"
    for path in "$top"/bin/*; do
      [[ -L $path ]] && continue
      program=$(basename "$path")
      readelf -lW "$path" 2>&1 | grep -q 'INTERP' &&
        fail "the $arch tarball's $program asks for a program interpreter"
      readelf -dW "$path" 2>&1 | grep -q 'NEEDED' &&
        fail "the $arch tarball's $program needs shared libraries"
      cp "$path" "$scratch/alone-$arch/"
    done
    release_run_alone "${emulator[$arch]}" "$scratch/alone-$arch" "$scratch" ||
      fail "the $arch tarball's programs do not carry data there and back with no library at hand"
  done

  check=$(sed -n 's/^    \(sha256sum .*\)\r$/\1/p' "$one/README.txt")
  mkdir -p "$scratch/downloaded"
  cp "$one/SHA256SUMS" "$one/$name-Linux-amd64.tar.gz" "$scratch/downloaded/"
  if [[ -z $check ]]; then
    fail "the guide README.txt gives no sha256sum command"
  else
    (cd "$scratch/downloaded" && eval "$check") > /dev/null 2>&1 ||
      fail "the guide's \"$check\" refuses a folder with one file of the release"
    printf 'x' >> "$scratch/downloaded/$name-Linux-amd64.tar.gz"
    (cd "$scratch/downloaded" && eval "$check") > /dev/null 2>&1 &&
      fail "the guide's \"$check\" accepts a file that was changed"
  fi
}
