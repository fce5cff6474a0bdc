#!/bin/sh
# Prints the command that starts a Windows program under Wine, for
# GLYPH_TEST_LAUNCHER and the scripts; fails, saying why, where that
# command cannot be had.
#
# Debian's wine64 is loaded at a fixed address and has no preloader to
# reserve the low pages it needs, so with the address space randomised the
# kernel now and then puts the heap over the page of the shared user data:
# that start fails before the program runs ("failed to map the shared user
# data: c0000018", exit status 1, no console text).  Without randomisation
# the heap sits low and every start finds the page free.  A machine that
# refuses to turn randomisation off for a process cannot run the tests
# reliably, so there the tests do not run at all.
set -eu
launcher="setarch x86_64 -R wine"
personality=$(setarch x86_64 -R cat /proc/self/personality 2>/dev/null) || personality=0
# ADDR_NO_RANDOMIZE is bit 0x0040000 of a process's personality.
if [ $((0x$personality & 0x0040000)) -eq 0 ]; then
  echo "This machine refuses to start a process without address space randomisation" \
       "(setarch x86_64 -R); Wine's start-up would then fail now and then, so the" \
       "Windows programs are not run." >&2
  exit 1
fi
echo "$launcher"
