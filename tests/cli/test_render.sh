#!/usr/bin/env bash
# tnzrender renders parameter files to WAV files that independent readers
# accept; a bad input fails alone; seeds, overrides and output paths.
source "$(dirname "$0")/lib.sh"

# --- A batch with bad inputs among good ones --------------------------------
tnz default.tnz
tnz wide.tnz bitrate=16 frequency=44100 length=22050
tnz even.tnz frequency=22050 length=22050
tnz other.tnz signature=TNZ2
tnz short.tnz truncate=60
# Every field out of range: renders from a validated copy.
tnz damaged.tnz bitrate=3 frequency=0 length=4000000000 basewave=200 function=99 filter=50 \
  deformspeed=0 deformlevel=90 wavecuttype=9 wcutfreq=60000 wcutlength=0 frevartype=-5 \
  zlinetype=77 zlinelevel=-128 envelope.vartype=9 envelope.varfreq=-3 envelope.varprop=500 \
  pitch.varfreq=30000 pitch.varprop=30000
mkdir out
run -s 1 -o out default.tnz other.tnz wide.tnz missing.tnz short.tnz even.tnz damaged.tnz
check "batch with bad inputs exits 1" [ "$rc" -eq 1 ]
check "one stderr line per bad input" [ "$(wc -l <err.txt)" -eq 3 ]
check "the other version is named" grep -q '^tnzrender: other.tnz: not a TNZ1 parameter file' err.txt
check "the missing file is named" grep -q '^tnzrender: missing.tnz: No such file or directory$' err.txt
check "the short file is named" grep -q '^tnzrender: short.tnz: not a TNZ1' err.txt
check "only the good inputs were rendered" [ "$(ls out | sort | tr '\n' ' ')" = "damaged.wav default.wav even.wav wide.wav " ]
# An odd 8-bit length gets the pad byte, which readers count as a frame.
check "8-bit 11025 Hz, odd length, read by all" wav_is out/default.wav 11025 8 11026
check "16-bit 44100 Hz read by all" wav_is out/wide.wav 44100 16 22050
check "8-bit even length read by all" wav_is out/even.wav 22050 8 22050
check "damaged record renders validated: 10 s at 11025 Hz" wav_is out/damaged.wav 11025 8 110250
# The default sound starts with the values 1 and 20 (bytes 129, 148).
check "default sound's first samples" [ "$(od -An -tu1 -j44 -N2 out/default.wav | xargs)" = "129 148" ]

# --- Output paths -------------------------------------------------------------
mkdir -p sub.v2 && cp default.tnz sub.v2/sound.tnz && cp default.tnz noext
run sub.v2/sound.tnz noext
check "default outputs exit 0" [ "$rc" -eq 0 ]
check "output beside the input, extension replaced" wav_is sub.v2/sound.wav 11025 8 11026
check "an input without extension gets .wav" wav_is noext.wav 11025 8 11026
run -o named.wav default.tnz
check "-o names the file for one input" wav_is named.wav 11025 8 11026
cp default.tnz same.tnz
run -o same.tnz same.tnz
check "an output that is its own input is refused" [ "$rc" -eq 1 ]
check "the input survives" cmp -s same.tnz default.tnz
mkdir -p a b dup && cp default.tnz a/x.tnz && cp wide.tnz b/x.tnz
run -o dup a/x.tnz b/x.tnz
expect "two inputs for one output: the second is refused" '[ "$rc" -eq 1 ] && grep -q "^tnzrender: b/x.tnz: dup/x.wav was already written" err.txt'
check "the first one's output stays" wav_is dup/x.wav 11025 8 11026
# The same output spelt two ways is still one file.
mkdir -p p && cp default.tnz p/x.tnz && cp wide.tnz p/x.old
run -s 1 p/x.tnz ./p/x.old
expect "one output under two spellings: the second is refused" \
  '[ "$rc" -eq 1 ] && grep -qx "tnzrender: ./p/x.old: ./p/x.wav was already written by an earlier input" err.txt'
check "the first one's output stays" wav_is p/x.wav 11025 8 11026
run -o /dev/full default.tnz
expect "a full disk fails with its reason" '[ "$rc" -eq 1 ] && grep -q "No space left on device" err.txt'
run -o no/such/folder.wav default.tnz
expect "a missing folder fails" '[ "$rc" -eq 1 ] && grep -q "cannot write no/such/folder.wav" err.txt'

# --- Overrides, then validation -----------------------------------------------
run -b 16 -r 22050 -l 0.5 -o ov.wav default.tnz
check "bits, rate and seconds override the record" wav_is ov.wav 22050 16 11025
run --bits=8 --rate=44100 --seconds=20 -o long.wav wide.tnz
check "a length over 10 s is limited to 10 s" wav_is long.wav 44100 8 441000
# Seconds become samples as in the settings dialog: truncated toward zero.
run -l 0.5 -o half.wav default.tnz
check "0.5 s at 11025 Hz is 5512 samples" wav_is half.wav 11025 8 5512
run -b 16 -r 22050 -l 0.31 -o part.wav default.tnz
check "0.31 s at 22050 Hz is 6835 samples" wav_is part.wav 22050 16 6835
run -l 0 -o tiny.wav default.tnz
check "a length under 0.1 s is raised to 0.1 s" wav_is tiny.wav 11025 8 1102

# --- Seeds ----------------------------------------------------------------------
tnz random.tnz basewave=2 length=4410
tnz random2.tnz basewave=2 function=14 length=3000
run -s 42 -o r1.wav random.tnz && run --seed 42 -o r2.wav random.tnz && run -s43 -o r3.wav random.tnz
check "a random sound read by all" wav_is r1.wav 11025 8 4410
check "the same seed renders the same bytes" cmp -s r1.wav r2.wav
expect "another seed renders other bytes" '! cmp -s r1.wav r3.wav'
mkdir batch && run -s 42 -o batch random2.tnz random.tnz
check "a file renders the same bytes in a batch" cmp -s r1.wav batch/random.wav

finish
