# Sourced by the CI scripts: install_missing PACKAGE... installs the given
# Debian packages in one apt-get run, and does nothing when none is given.
# No service a package brings is started (the mail server that the mail
# trials install would otherwise stay on port 25 after CI): for the time of
# the install, a policy-rc.d refuses every start, unless the machine has a
# policy of its own.
install_missing() {
  [ $# -gt 0 ] || return 0
  echo "Installing: $*"
  export DEBIAN_FRONTEND=noninteractive
  local policy=/usr/sbin/policy-rc.d own_policy=no status=0
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\n# No service starts while CI installs packages.\nexit 101\n' > "$policy"
    chmod 755 "$policy"
    own_policy=yes
  fi
  { apt-get update -q && apt-get install -y -q --no-install-recommends "$@" </dev/null; } || status=$?
  [ "$own_policy" = no ] || rm -f "$policy"
  return "$status"
}
