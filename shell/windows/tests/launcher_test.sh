#!/bin/sh
# launcher_test.sh LAUNCHER_SCRIPT
# The script that gives the command starting Windows programs under Wine,
# on machines that do and do not turn off address space randomisation,
# told apart by a stand-in for setarch: what the personality of a process
# it starts shows, or a refusal.  Where randomisation stays on, the script
# must fail and say why; otherwise it gives the command.
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case NAME STAND_IN_BODY EXPECTED_STATUS EXPECTED_TEXT
case_of() {
  mkdir -p "$work/$1"
  printf '#!/bin/sh\n%s\n' "$2" > "$work/$1/setarch"
  chmod +x "$work/$1/setarch"
  said=$(PATH="$work/$1:$PATH" sh "$script" 2>&1)
  status=$?
  case $said in
    *"$4"*) matched=yes ;;
    *) matched=no ;;
  esac
  if [ "$status" -eq "$3" ] && [ "$matched" = yes ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1: exit $status, said: $said"
    failures=$((failures + 1))
  fi
}

case_of randomisation_turned_off 'echo 00040000' 0 "setarch x86_64 -R wine"
case_of other_flags_besides 'echo 08440000' 0 "setarch x86_64 -R wine"
case_of randomisation_left_on 'echo 00000000' 1 "refuses to start a process without address space randomisation"
case_of personality_refused 'echo "setarch: failed to set personality" >&2; exit 1' 1 "refuses"
[ "$failures" -eq 0 ]
