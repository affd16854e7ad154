#!/usr/bin/env bash
# Shared helpers for the tnzrender tests: a private folder, parameter-file
# fixtures, checks, and independent WAV readers (soxi/sox, Python's wave).
set -uo pipefail

: "${TNZ_SOURCE:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
: "${TNZ_BUILD:=$TNZ_SOURCE/build}"
TNZRENDER="$TNZ_BUILD/cli/tnzrender"
[ -x "$TNZRENDER" ] || { echo "no tnzrender at $TNZRENDER" >&2; exit 1; }

# Debian's interpreter starts in a tenth of the time of a version manager's
# shim, which matters for the many small calls below.
PYTHON=python3
[ -x /usr/bin/python3 ] && PYTHON=/usr/bin/python3

CLI_WORK=$(mktemp -d /tmp/tnz-cli.XXXXXX)
CLI_FAILS=0
cli_cleanup() { if [ "$CLI_FAILS" -eq 0 ]; then rm -rf "$CLI_WORK"; fi; }
trap cli_cleanup EXIT
cd "$CLI_WORK" || exit 1

fail() { echo "FAIL: $*" >&2; CLI_FAILS=$((CLI_FAILS + 1)); }
ok() { echo "ok: $*"; }
check() { local d="$1"; shift; if "$@"; then ok "$d"; else fail "$d"; fi; }
# expect DESCRIPTION 'CONDITION': for conditions joined with && or !.
expect() { if eval "$2"; then ok "$1"; else fail "$1"; fi; }
finish() {
  if [ "$CLI_FAILS" -ne 0 ]; then echo "$CLI_FAILS check(s) failed; files kept in $CLI_WORK" >&2; exit 1; fi
  echo "all checks passed"
}

# tnz OUT.tnz [field=value ...]: the default record with changes.
tnz() { "$PYTHON" "$TNZ_SOURCE/tests/cli/tnz_fixture.py" "$@"; }

# run ARGS...: runs tnzrender, keeping its status in $rc, stdout in out.txt
# and stderr in err.txt.
run() { "$TNZRENDER" "$@" >out.txt 2>err.txt; rc=$?; }

# wav_is FILE RATE BITS FRAMES: soxi, sox and Python's wave module each read
# a mono file with that rate, sample size and number of frames.
wav_is() {
  local f="$1" rate="$2" bits="$3" frames="$4" got
  got="$(soxi -c "$f") $(soxi -r "$f") $(soxi -b "$f") $(soxi -s "$f")"
  [ "$got" = "1 $rate $bits $frames" ] || { echo "soxi $f: $got" >&2; return 1; }
  got=$(sox -V1 "$f" -t raw - | wc -c)
  [ "$got" -eq $((frames * bits / 8)) ] || { echo "sox $f: $got data bytes" >&2; return 1; }
  got=$("$PYTHON" -c 'import sys, wave
w = wave.open(sys.argv[1])
print(w.getnchannels(), w.getframerate(), 8 * w.getsampwidth(), w.getnframes(), w.getcomptype())' "$f")
  [ "$got" = "1 $rate $bits $frames NONE" ] || { echo "wave $f: $got" >&2; return 1; }
}
