#!/usr/bin/env bash
# How tnzrender puts its output in place: names of any legal length, links,
# standard streams, files with several names, a file size limit; and that no
# temporary file is left behind by any of them.
source "$(dirname "$0")/lib.sh"

tnz default.tnz
"$TNZRENDER" -s 1 -o expected.wav default.tnz || fail "reference render"
# only NAME...: the folder holds exactly these names (no temporary file).
only() { [ "$(ls -A "$1" | sort | tr '\n' ' ')" = "$2" ]; }

# --- Long names -----------------------------------------------------------------
mkdir long
for n in 249 255; do
  name="long/$(printf 'n%.0s' $(seq $((n - 4)))).wav"
  run -s 1 -o "$name" default.tnz
  expect "a new $n-byte name is written" '[ "$rc" -eq 0 ] && cmp -s "$name" expected.wav'
  run -s 1 -o "$name" default.tnz
  expect "an existing $n-byte name is replaced" '[ "$rc" -eq 0 ] && cmp -s "$name" expected.wav'
done
check "nothing else in the folder" [ "$(ls -A long | wc -l)" -eq 2 ]

# --- Links ------------------------------------------------------------------------
mkdir links && echo "old" >links/victim.wav
ln -s victim.wav links/link.wav
ln -s made.wav links/dangling.wav
run -s 1 -o links/link.wav default.tnz
expect "a link is written through and stays a link" \
  '[ "$rc" -eq 0 ] && [ -L links/link.wav ] && cmp -s links/victim.wav expected.wav'
run -s 1 -o links/dangling.wav default.tnz
expect "a dangling link gets its target created" \
  '[ "$rc" -eq 0 ] && [ -L links/dangling.wav ] && cmp -s links/made.wav expected.wav'
check "no temporary file beside the links" only links "dangling.wav link.wav made.wav victim.wav "

# In a sticky world-writable folder (as /tmp), a link another user planted
# must not redirect the output. Only root can make a link owned by another
# user, so only a root run (as in CI) tries it.
if [ "$(id -u)" -eq 0 ]; then
  mkdir shared && chmod 1777 shared && chown 4322:4322 shared
  echo "outside" >outside.wav
  ln -s ../outside.wav shared/planted.wav && chown -h 4321:4321 shared/planted.wav
  run -s 1 -o shared/planted.wav default.tnz
  expect "a stranger's link in a shared folder is refused with its reason" \
    '[ "$rc" -eq 1 ] && grep -qx "tnzrender: default.tnz: cannot write shared/planted.wav: not followed: a symbolic link another user owns in a shared folder" err.txt'
  expect "the file outside and the link are untouched" \
    '[ "$(cat outside.wav)" = outside ] && [ -L shared/planted.wav ] && only shared "planted.wav "'
  chown -h 4322:4322 shared/planted.wav
  run -s 1 -o shared/planted.wav default.tnz
  expect "the folder owner's link is followed" '[ "$rc" -eq 0 ] && cmp -s outside.wav expected.wav'
else
  echo "skip: links owned by another user (needs root)"
fi

# --- Standard streams, pipes, devices -----------------------------------------------
printf 'earlier line\n' >log.txt
"$TNZRENDER" -s 1 -o /dev/stdout default.tnz >>log.txt 2>err.txt
rc=$?
{ printf 'earlier line\n'; cat expected.wav; } >log.expected
expect "-o /dev/stdout appends to a log, keeping its lines" '[ "$rc" -eq 0 ] && cmp -s log.txt log.expected'
printf 'earlier line\n' >log.txt
"$TNZRENDER" -s 1 -o /proc/self/fd/3 default.tnz 3>>log.txt 2>err.txt
rc=$?
expect "-o /proc/self/fd/3 writes into descriptor 3" '[ "$rc" -eq 0 ] && cmp -s log.txt log.expected'
"$TNZRENDER" -s 1 -o /dev/stdout default.tnz 2>err.txt | cat >piped.wav
rc=${PIPESTATUS[0]}
expect "-o /dev/stdout into a pipe" '[ "$rc" -eq 0 ] && cmp -s piped.wav expected.wav'
mkfifo fifo.wav
timeout 20 cat fifo.wav >from-fifo.wav &
reader=$!
run -s 1 -o fifo.wav default.tnz
wait "$reader"
expect "a named pipe is written into, not replaced" \
  '[ "$rc" -eq 0 ] && [ -p fifo.wav ] && cmp -s from-fifo.wav expected.wav'
run -s 1 -o /dev/null default.tnz
expect "a device is written into" '[ "$rc" -eq 0 ] && [ -c /dev/null ]'

# --- Files with several names ---------------------------------------------------------
mkdir hard && echo "old" >hard/one.wav && ln hard/one.wav hard/two.wav
run -s 1 -o hard/two.wav default.tnz
expect "both names of a file see the new contents" \
  '[ "$rc" -eq 0 ] && cmp -s hard/one.wav expected.wav && [ hard/one.wav -ef hard/two.wav ]'
check "no temporary file beside them" only hard "one.wav two.wav "

# --- A file size limit ------------------------------------------------------------------
mkdir limit && echo "old" >limit/kept.wav
(ulimit -f 1 && exec "$TNZRENDER" -s 1 -o limit/kept.wav default.tnz) >out.txt 2>err.txt
rc=$?
expect "a file over the size limit fails with its reason, exit 1" \
  '[ "$rc" -eq 1 ] && grep -qx "tnzrender: default.tnz: cannot write limit/kept.wav: File too large" err.txt'
expect "the old file stays and nothing is left beside it" \
  '[ "$(cat limit/kept.wav)" = old ] && only limit "kept.wav "'

finish
