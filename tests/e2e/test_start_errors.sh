#!/usr/bin/env bash
# Starting the program where it cannot open a display: one line on stderr
# that names the cause, exit status 1. No X server is needed.
source "$(dirname "$0")/lib.sh"
mkdir -p "$E2E_WORK/run"
cd "$E2E_WORK/run" || exit 1

env -u DISPLAY "$TONZEKA" >out.txt 2>err.txt
rc=$?
check "no DISPLAY: exit 1" test "$rc" -eq 1
check "no DISPLAY: the message names it" grep -q "no X display could be opened (DISPLAY is not set)" err.txt

# A display number nobody serves.
n=${E2E_DISPLAY_BASE:-90}
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
DISPLAY=":$n" "$TONZEKA" >out.txt 2>err.txt
rc=$?
check "display :$n not served: exit 1" test "$rc" -eq 1
check "display :$n not served: the message names it" \
  grep -qF "the X display \":$n\" could not be opened (check DISPLAY)" err.txt
e2e_finish
