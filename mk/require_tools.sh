#!/bin/sh
# require_tools.sh WHAT INSTALLER NEED=PACKAGE...
# Stops a build before it starts when something it needs is missing, with
# the Debian packages that bring what is missing, so that a fresh machine
# gets one clear message instead of a compiler's or CMake's.  Each NEED is
# a command, looked for on PATH, or an absolute path, which may hold a *
# where a version number stands.  WHAT says what is being built;
# INSTALLER is the script that installs all of it (CI's step), named too.
# Exits 1 after the message when something is missing.
set -u
what=$1
installer=$2
shift 2

# exists PATH...: the pattern matched a file (an unmatched one stays as
# written, and so does not exist).
exists() {
  [ -e "$1" ]
}

packages=
for pair in "$@"; do
  need=${pair%%=*}
  package=${pair#*=}
  case $need in
    /*) exists $need && continue ;;
    *) command -v "$need" > /dev/null 2>&1 && continue ;;
  esac
  case " $packages " in
    *" $package "*) ;;
    *) packages="$packages $package" ;;
  esac
done
[ -z "$packages" ] && exit 0

echo "$what cannot start: it needs what these Debian packages install:$packages" >&2
echo "Install them with: sudo apt-get install$packages" >&2
echo "(or, as root, bash $installer, which installs them and runs the tests)" >&2
exit 1
