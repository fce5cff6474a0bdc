#!/bin/sh
# run_cases_test.sh RUN_CASES
# The case-list runner (run_cases.sh, given as RUN_CASES) on a made-up
# build folder of four tests: each case is a list and whether the run must
# pass.  A line that matches no test fails the run, as does a selected test
# that fails; a left-out test is not run.
set -u
run_cases=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/build"
cat > "$work/build/CTestTestfile.cmake" <<'TESTS'
add_test(alpha_one "true")
add_test(alpha_two "true")
add_test(beta_one "true")
add_test(beta_broken "false")
TESTS
failures=0

# case NAME pass|fail LINE...
case_of() {
  name=$1 expected=$2
  shift 2
  printf '%s\n' "# a case list" "$@" > "$work/$name.txt"
  if bash "$run_cases" "$work/build" "$work/$name.txt" 2 > "$work/said" 2>&1; then
    got=pass
  else
    got=fail
  fi
  if [ "$got" = "$expected" ]; then
    echo "ok: $name ($got)"
  else
    echo "FAIL: $name: expected $expected, got $got:"; cat "$work/said"
    failures=$((failures + 1))
  fi
}

case_of every_line_matches pass "run ^alpha_" "run ^beta_one$"
case_of broken_test_left_out pass "run ^beta_" "leave-out broken"
case_of broken_test_selected fail "run ^beta_"
case_of run_line_matches_nothing fail "run ^alpha_" "run ^gamma_"
case_of leave_out_matches_nothing fail "run ^alpha_" "leave-out ^alpha_three$"
case_of no_run_line fail "leave-out ^alpha_"
[ "$failures" -eq 0 ]
