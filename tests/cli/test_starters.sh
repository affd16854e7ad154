#!/usr/bin/env bash
# tnzrender --preset and --mutate: the pairs of record and sound they write,
# their names, seeds, settings and refusals.
source "$(dirname "$0")/lib.sh"

# field FILE OFFSET FORMAT: one little-endian field of a record.
field() { "$PYTHON" -c 'import struct, sys
d = open(sys.argv[1], "rb").read()
print(struct.unpack_from(sys.argv[3], d, int(sys.argv[2]))[0])' "$1" "$2" "$3"; }
frames_of() { field "$1" 8 '<I'; }

# --- One preset: KIND.tnz and KIND.wav here, 16 bits 44100 Hz by default ------
run --preset explosion -s 11
check "a preset exits 0" [ "$rc" -eq 0 ]
check "it writes explosion.tnz and explosion.wav" test -s explosion.tnz -a -s explosion.wav
check "the record is 112 bytes of TNZ1" [ "$(head -c4 explosion.tnz)$(stat -c %s explosion.tnz)" = "TNZ1112" ]
frames=$(frames_of explosion.tnz)
check "the sound has the record's settings and length, read by all" wav_is explosion.wav 44100 16 "$frames"
run -s 11 -o again.wav explosion.tnz
check "the WAV is what '-s SEED NAME.tnz' renders from the record" cmp -s again.wav explosion.wav
expect "an explosion lasts 0.4 to 2 s ($frames frames)" '[ "$frames" -ge 17640 ] && [ "$frames" -le 88200 ]'

run --preset blip -b 8 -r 11025 -s 3
check "-b and -r set the preset's settings" wav_is blip.wav 11025 8 "$(($(frames_of blip.tnz) + $(frames_of blip.tnz) % 2))"
run --preset jump -r 22050 -l 1.5 -s 3
check "-l sets the preset's length" [ "$(frames_of jump.tnz)" -eq 33075 ]

# --- Seeds: the same command gives the same bytes, another seed other sounds ----
mkdir a b c
run --preset hit --count 3 -s 42 -o a && run --preset hit --count 3 -s 42 -o b &&
  run --preset hit --count 3 -s 43 -o c
check "--count 3 names hit-001 to hit-003, a record and a sound each" \
  [ "$(ls a | tr '\n' ' ')" = "hit-001.tnz hit-001.wav hit-002.tnz hit-002.wav hit-003.tnz hit-003.wav " ]
check "the same seed writes the same bytes" diff -r a b
for f in a/*.tnz; do
  expect "another seed, another $(basename "$f")" "! cmp -s $f c/$(basename "$f")"
done
expect "the variants differ from one another" '! cmp -s a/hit-001.tnz a/hit-002.tnz && ! cmp -s a/hit-002.tnz a/hit-003.tnz'
for n in 1 2 3; do
  run -s 42 -o v.wav a/hit-00$n.tnz
  check "variant $n's WAV is what its record renders with the seed" cmp -s v.wav a/hit-00$n.wav
done

# Without -s the clock seeds the run, and stderr tells how to repeat it.
mkdir clock again
run --preset random --count 2 -o clock
seed=$(sed -n 's/^tnzrender: seed \([0-9]*\) (repeat with -s \1)$/\1/p' err.txt)
expect "the clock's seed is printed ($seed)" '[ "$rc" -eq 0 ] && [ -n "$seed" ]'
run --preset random --count 2 -o again -s "$seed"
check "repeating with that seed writes the same bytes" diff -r clock again
check "with -s no seed is printed" [ ! -s err.txt ]

# A count that needs four digits names with four.
mkdir many
run --preset blip --count 1000 -b 8 -r 11025 -s 1 -o many
expect "--count 1000 writes blip-0001 to blip-1000" \
  '[ "$rc" -eq 0 ] && [ "$(ls many | wc -l)" -eq 2000 ] && [ -s many/blip-0001.wav ] && [ -s many/blip-1000.tnz ]'

# --- Mutations ---------------------------------------------------------------------
mkdir -p sfx
cp a/hit-001.tnz sfx/boom.tnz
run --mutate -s 5 sfx/boom.tnz
check "a mutation exits 0" [ "$rc" -eq 0 ]
check "boom.tnz gives boom-mut.tnz and boom-mut.wav beside it" test -s sfx/boom-mut.tnz -a -s sfx/boom-mut.wav
expect "the mutation differs from its source" '! cmp -s sfx/boom.tnz sfx/boom-mut.tnz'
check "bit depth and frequency kept" \
  [ "$(field sfx/boom.tnz 4 '<b') $(field sfx/boom.tnz 6 '<H')" = "$(field sfx/boom-mut.tnz 4 '<b') $(field sfx/boom-mut.tnz 6 '<H')" ]
check "its WAV is what its record renders with the seed" \
  sh -c "'$TNZRENDER' -s 5 -o m.wav sfx/boom-mut.tnz && cmp -s m.wav sfx/boom-mut.wav"

run --mutate -s 5 -o single.wav sfx/boom.tnz
check "-o names the WAV; the record goes beside it as .tnz" test -s single.wav -a -s single.tnz
check "and it is the same mutation" cmp -s single.tnz sfx/boom-mut.tnz

mkdir banks
run --mutate --count 2 -s 9 -o banks sfx/boom.tnz missing.tnz a/hit-002.tnz
expect "a missing input fails alone (exit 1, one line)" \
  '[ "$rc" -eq 1 ] && [ "$(wc -l <err.txt)" -eq 1 ] && grep -q "^tnzrender: missing.tnz: No such file or directory$" err.txt'
check "the others are written" \
  [ "$(ls banks | tr '\n' ' ')" = "boom-mut-001.tnz boom-mut-001.wav boom-mut-002.tnz boom-mut-002.wav hit-002-mut-001.tnz hit-002-mut-001.wav hit-002-mut-002.tnz hit-002-mut-002.wav " ]

cp sfx/boom.tnz keep.tnz
run --mutate -s 5 -o sfx/boom.wav sfx/boom.tnz
expect "a record that would replace its input is refused" \
  '[ "$rc" -eq 1 ] && grep -q "^tnzrender: sfx/boom.tnz: the output sfx/boom.tnz would replace the input$" err.txt'
check "the input survives" cmp -s keep.tnz sfx/boom.tnz
mkdir -p x y dup && cp keep.tnz x/s.tnz && cp keep.tnz y/s.tnz
run --mutate -s 5 -o dup x/s.tnz y/s.tnz
expect "two inputs of one name: the second is refused" \
  '[ "$rc" -eq 1 ] && grep -q "^tnzrender: y/s.tnz: dup/s-mut.tnz was already written by an earlier input$" err.txt && [ -s dup/s-mut.wav ]'
run --mutate -s 5 x/s.tnz ./x/s.tnz
expect "one input under two spellings: its second pair is refused" \
  '[ "$rc" -eq 1 ] && grep -q "^tnzrender: ./x/s.tnz: ./x/s-mut.tnz was already written by an earlier input$" err.txt'
run --preset laser -s 1 -o no/such/folder.wav
expect "an output folder that does not exist fails" '[ "$rc" -eq 1 ] && grep -q "cannot write no/such/folder.tnz" err.txt'

# --- Usage errors ---------------------------------------------------------------------
usage_errors=(
  "--preset" "--preset coin" "--preset pickup boom.tnz" "--preset pickup --mutate"
  "--count 2 keep.tnz" "--mutate" "--preset blip --count 0" "--preset blip --count 1001"
  "--preset blip --count x" "--preset blip --count 2 -o notafolder.wav" "--preset blip -i"
  "--mutate -o notafolder.wav keep.tnz keep.tnz"
)
mkdir quiet && cd quiet || exit 1
for args in "${usage_errors[@]}"; do
  # shellcheck disable=SC2086  # the cases are word lists
  run $args
  check "usage error exits 2: '$args'" [ "$rc" -eq 2 ]
  check "usage line shown: '$args'" grep -qx 'usage: tnzrender \[options\] FILE.tnz...' err.txt
done
check "no usage error wrote anything" [ "$(ls | tr '\n' ' ')" = "err.txt out.txt " ]
run --preset coin
check "an unknown kind lists the kinds" \
  grep -q "unknown kind 'coin' for --preset (pickup, laser, explosion, powerup, hit, jump, blip or random)" err.txt
cd .. || exit 1

run --help
expect "--help describes --preset, --mutate and --count" \
  'grep -q -- "--preset KIND" out.txt && grep -q -- "--mutate" out.txt && grep -q -- "--count N" out.txt'

finish
