# Sourced by the CI scripts: install_missing PACKAGE... installs the given
# Debian packages in one apt-get run, and does nothing when none is given.
install_missing() {
  [ $# -gt 0 ] || return 0
  echo "Installing: $*"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "$@" </dev/null
}
